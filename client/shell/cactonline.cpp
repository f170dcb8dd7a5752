#include "shell/cactonline.h"

#include "automation/object.h"
#include "shell/general.h"

namespace {

automation::ObjectPtr DatosGeneral(const QString& mdb) {
  automation::ObjectPtr datos = automation::CreateObject("SvrZelv.cDatosGeneral");
  datos->put("mdbname", mdb.toStdString());
  return datos;
}

}  // namespace

QString cActOnline::ObtenerURLAct() {
  URLAct = QString::fromStdString(DatosGeneral(gMdbLec)->call("URLAct").toString());
  return URLAct;
}

void cActOnline::GuardarActOnline() {
  automation::Variant valor(ActOnline);
  DatosGeneral(gMdbMod)->call("GuardarActOnline", valor);
}

void cActOnline::LeerActOnline() { ActOnline = DatosGeneral(gMdbMod)->call("ObtenerActOnline").toInteger(); }

cActOnline& gActOnline() {
  static cActOnline instance;
  return instance;
}
