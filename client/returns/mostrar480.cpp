#include "returns/mostrar480.h"

#include <exception>

#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "returns/frmdatos480a.h"
#include "returns/frmdatos480b.h"
#include "returns/frmdatos480c.h"
#include "returns/mostrarresumen.h"

void MostrarFrmDatos480a() {
  try {
    forms::OpenDataWindow<FrmDatos480a>(forms::Placement::TopLeft);
  } catch (const std::exception& e) {
    // Never shown on another return's values: the failure is told and the
    // returns window comes back on the same return.
    forms::ReportError(e);
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
  }
}

void MostrarFrmDatos480b() { forms::OpenDataWindow<FrmDatos480b>(forms::Placement::TopLeft); }

void MostrarFrmDatos480c() { forms::OpenDataWindow<FrmDatos480c>(forms::Placement::TopLeft); }
