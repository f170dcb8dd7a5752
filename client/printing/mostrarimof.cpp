#include "printing/mostrarimof.h"

#include "returns/cdecresumen.h"
#include "returns/mostrarresumen.h"

bool MostrarFrmImOf() {
  // No print dialog yet: back to the returns window as its Cancel would.
  gDecResumen().ENTRADA = EntradaResumen::Vuelta;
  MostrarFrmDecResumen();
  return false;
}
