/*
 * Opens the returns window at the top left, and reopens it when an entry window fails to load.
 */
#include "returns/mostrarresumen.h"

#include <exception>

#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "returns/frmdecresumen.h"

void MostrarFrmDecResumen() { forms::OpenDataWindow<FrmDecResumen>(forms::Placement::TopLeft); }

void AbrirDeclaracionOVolver(const std::function<void()>& abrir) {
  try {
    abrir();
  } catch (const std::exception& e) {
    forms::ReportError(e);
    // CSDE is left as it was, so the reopened list selects the failed return.
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
  }
}
