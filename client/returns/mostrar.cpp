// The returns folder's show functions and hand-over entries (ground/ventanas.h).
#include <exception>
#include <functional>

#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "ground/ventanas.h"
#include "returns/cdecresumen.h"
#include "returns/frmdatos430.h"
#include "returns/frmdatos480a.h"
#include "returns/frmdatos480b.h"
#include "returns/frmdatos480c.h"
#include "returns/frmdecresumen.h"

namespace {

// Opens an entry window of a return with `abrir`. When its load fails the
// failure is told and the returns window comes back on the same return, so
// the entry window is never shown on another return's values.
void AbrirDeclaracionOVolver(const std::function<void()>& abrir) {
  try {
    abrir();
  } catch (const std::exception& e) {
    forms::ReportError(e);
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
  }
}

}  // namespace

void EntrarEnResumen(int32_t csco, const QString& dni, const QString& nombre) {
  cDecResumen& resumen = gDecResumen();
  resumen.ENTRADA = EntradaResumen::Alta;
  resumen.CSCO = csco;
  resumen.DNI = dni;
  resumen.NOMBRE = nombre;
}

void VolverAResumen() {
  gDecResumen().ENTRADA = EntradaResumen::Vuelta;
  gDecResumen().CSDE = 0;
}

void VolverAResumen(int32_t csco, const QString& dni, const QString& nombre) {
  VolverAResumen();
  cDecResumen& resumen = gDecResumen();
  resumen.CSCO = csco;
  resumen.DNI = dni;
  resumen.NOMBRE = nombre;
}

void ResumenSinDeclaracion() { gDecResumen().CSDE = 0; }

void MostrarFrmDecResumen() { forms::OpenDataWindow<FrmDecResumen>(forms::Placement::TopLeft); }

void MostrarFrmDatos430() {
  AbrirDeclaracionOVolver([] { forms::OpenDataWindow<FrmDatos430>(forms::Placement::TopLeft); });
}

void MostrarFrmDatos480a() {
  AbrirDeclaracionOVolver([] { forms::OpenDataWindow<FrmDatos480a>(forms::Placement::TopLeft); });
}

void MostrarFrmDatos480b() { forms::OpenDataWindow<FrmDatos480b>(forms::Placement::TopLeft); }

void MostrarFrmDatos480c() { forms::OpenDataWindow<FrmDatos480c>(forms::Placement::TopLeft); }
