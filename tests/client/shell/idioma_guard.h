// Puts the client's language globals back after a test that changes them.
#pragma once

#include <QString>

#include "shell/general.h"

class IdiomaGuard {
 public:
  IdiomaGuard() : idioma_(gIdioma), fecidioma_(gFecha().fecidioma), mdbMod_(gMdbMod), mdbLec_(gMdbLec) {}
  ~IdiomaGuard() {
    gIdioma = idioma_;
    gFecha().fecidioma = fecidioma_;
    gMdbMod = mdbMod_;
    gMdbLec = mdbLec_;
  }
  IdiomaGuard(const IdiomaGuard&) = delete;
  IdiomaGuard& operator=(const IdiomaGuard&) = delete;

  // The Spanish (0) or Basque (10000) offset, with the date form to match.
  static void Usar(int16_t idioma) {
    gIdioma = idioma;
    gFecha().fecidioma = idioma == 0 ? QStringLiteral("C") : QStringLiteral("E");
  }

 private:
  int16_t idioma_;
  QString fecidioma_;
  QString mdbMod_;
  QString mdbLec_;
};
