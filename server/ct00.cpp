/*
 * Keeps the two settings of T00_GENERAL through the thread's main handle: each Guardar writes its
 * property into every row, and each Obtener reads the first row returned, with a default.
 */
#include "ct00.h"

#include "automation/variant.h"
#include "general.h"

using automation::Variant;

void cT00::GuardarActOnline() {
  gConexion().execute("UPDATE T00_GENERAL SET T00_ActOnline = ?1", {Variant(ActOnline)});
}

int16_t cT00::ObtenerActOnline() {
  dao::Recordset rs = gConexion().openRecordset("select T00_ActOnline from T00_GENERAL");
  // A null value stands for a missing setting, as a missing row does.
  if (rs.eof() || rs.field(0).isNull()) return 0;
  // Trimmed before conversion, so blanks stored around the number are dropped.
  return Variant(Recortar(rs.field(0).toString())).toInteger();
}

std::string cT00::ObtenerIdioma() {
  dao::Recordset rs = gConexion().openRecordset("select T00_Idioma from T00_GENERAL");
  if (rs.eof() || rs.field(0).isNull()) return "C";
  return Recortar(rs.field(0).toString());
}

void cT00::GuardarIdioma() {
  gConexion().execute("UPDATE T00_GENERAL SET T00_Idioma = ?1", {Variant(Idioma)});
}
