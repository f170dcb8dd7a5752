#include "shell/cactonline.h"

#include "shell/servidor.h"

namespace {

automation::ObjectPtr DatosGeneral(BaseDeDatos base = BaseDeDatos::Usuario) {
  return ObjetoServidor(ClaseServidor::DatosGeneral, base);
}

}  // namespace

QString cActOnline::ObtenerURLAct() {
  URLAct = QString::fromStdString(DatosGeneral(BaseDeDatos::Referencia)->call("URLAct").toString());
  return URLAct;
}

void cActOnline::GuardarActOnline() {
  automation::Variant valor(ActOnline);
  DatosGeneral()->call("GuardarActOnline", valor);
}

void cActOnline::LeerActOnline() { ActOnline = DatosGeneral()->call("ObtenerActOnline").toInteger(); }

cActOnline& gActOnline() {
  static cActOnline instance;
  return instance;
}
