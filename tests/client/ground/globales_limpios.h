// Every global of the client as the program starts with it, before a test and
// again after it, so that no test sees what another left behind.
#pragma once

#include <cstdint>

#include "ground/cfecha.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "support/testsupport.h"

class GlobalesLimpios {
 public:
  GlobalesLimpios() { ReiniciarGlobales(); }
  ~GlobalesLimpios() { ReiniciarGlobales(); }
  GlobalesLimpios(const GlobalesLimpios&) = delete;
  GlobalesLimpios& operator=(const GlobalesLimpios&) = delete;
};

// The Spanish (0) or Basque (10000) offset, with the date form to match.
inline void UsarIdioma(int16_t idioma) {
  gIdioma = idioma;
  gFecha().fecidioma = idioma == 0 ? QStringLiteral("C") : QStringLiteral("E");
}

// The client's database paths on fresh copies of the databases, as the
// start-up sets them for a program folder.
inline void UsarTablas(const testsupport::Tablas& tablas) {
  gMdbMod = QString::fromStdString(tablas.mod());
  gMdbLec = QString::fromStdString(tablas.lec());
  gRutaTablas = QString::fromStdString(tablas.folder()) + u'/';
}
