/*
 * Holds the client's single update state and moves its update-at-start setting to and from the
 * user database through the data server. The update address is read from the reference database.
 * CambiarActOnline sets the setting and stores it, and puts the old value back if storing throws.
 */
#include "shell/cactonline.h"

#include "ground/globales.h"
#include "ground/servidor.h"

QString cActOnline::ObtenerURLAct() {
  URLAct = QString::fromStdString(
      ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)->call("URLAct").toString());
  return URLAct;
}

void cActOnline::GuardarActOnline() {
  automation::Variant valor(ActOnline);
  ObjetoServidor(ClaseServidor::DatosGeneral)->call("GuardarActOnline", valor);
}

void cActOnline::CambiarActOnline(bool comprobarAlInicio) {
  const int16_t anterior = ActOnline;
  ActOnline = comprobarAlInicio ? EstadoActualizacion::ComprobarAlInicio : EstadoActualizacion::NoComprobar;
  try {
    GuardarActOnline();
  } catch (...) {
    // If storing fails, ActOnline keeps its old value before the error is rethrown.
    ActOnline = anterior;
    throw;
  }
}

void cActOnline::LeerActOnline() {
  ActOnline = ObjetoServidor(ClaseServidor::DatosGeneral)->call("ObtenerActOnline").toInteger();
}

cActOnline& gActOnline() {
  static cActOnline instance;
  return instance;
}

namespace {

// On a restart, the shared state is replaced by a default-constructed one, so ActOnline returns to
// 0 and every text is empty.
const bool kReinicio = RegistrarReinicio([] { gActOnline() = cActOnline{}; });

}  // namespace
