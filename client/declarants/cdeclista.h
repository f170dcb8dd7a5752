// The state of the declarant list window that outlives it: which declarant
// is highlighted, how many are listed, what the list is for and its order.
#pragma once

#include <QString>
#include <cstdint>

#include "declarants/ordenlista.h"

// Codes of MODO (ModoListaDeclarantes): "C" open the chosen declarant, "E"
// delete it. The main window writes it before it shows the list.
namespace ModoListaDeclarantes {
inline const QString Abrir = QStringLiteral("C");
inline const QString Eliminar = QStringLiteral("E");
}  // namespace ModoListaDeclarantes

class cDecLista {
 public:
  int32_t CSCO = 0;         // the highlighted declarant; 0 none (the first row)
  int32_t NUMDECLASEL = 0;  // declarants listed
  QString MODO;             // ModoListaDeclarantes
  uint8_t ORDEN = 0;        // OrdenLista
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cDecLista& gDecLista();
