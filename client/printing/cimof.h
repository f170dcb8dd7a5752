// The print options: which return the returns window asks to print, and what
// the print options dialog chose (copies, official form or draft, the
// presentation date the signature lines show). Nothing is stored.
#pragma once

#include <QString>
#include <cstdint>

// Codes of TIPOIMP (TipoImpresion): the official form, once per ticked copy,
// or one draft.
namespace TipoImpresion {
inline const QString Oficial = QStringLiteral("O");
inline const QString Borrador = QStringLiteral("B");
}  // namespace TipoImpresion

class cImOf {
 public:
  int32_t FECHAPRE = 0;  // presentation date yyyymmdd; 0 before the first run
  int32_t CSDE = 0;      // the return to print
  int32_t CSCO = 0;      // its declarant
  QString MODELO;        // "430" or "480"
  QString COPIAADM;      // "X": print the administration's copy
  QString COPIAINT;      // "X": print the declarant's copy
  QString TIPOIMP;       // TipoImpresion
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cImOf& gImOf();
