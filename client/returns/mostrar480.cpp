#include "returns/mostrar480.h"

#include "returns/cdecresumen.h"
#include "returns/mostrarresumen.h"

void MostrarFrmDatos480a() {
  // No entry screens yet: back to the returns window on the same return.
  gDecResumen().ENTRADA = EntradaResumen::Vuelta;
  MostrarFrmDecResumen();
}
