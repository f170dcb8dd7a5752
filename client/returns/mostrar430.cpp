#include "returns/mostrar430.h"

#include <exception>

#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "returns/frmdatos430.h"
#include "returns/mostrarresumen.h"

void MostrarFrmDatos430() {
  try {
    forms::OpenDataWindow<FrmDatos430>(forms::Placement::TopLeft);
  } catch (const std::exception& e) {
    // Never shown on another return's values: the failure is told and the
    // returns window comes back on the same return.
    forms::ReportError(e);
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
  }
}
