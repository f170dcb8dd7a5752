#include "ct01.h"

#include <cmath>
#include <vector>

#include "automation/variant.h"
#include "general.h"
#include "validaciondeclarante.h"

using automation::Variant;

namespace {

constexpr const char* kInsertar =
    "INSERT INTO T01_DECLARANTES (T01_DNI,T01_NOMBRE,T01_VIA,T01_DOMICILIO,T01_NUMERO,T01_LETRA,"
    "T01_ESCALERA,T01_PISO,T01_MANO,T01_CODPROV,T01_CODPOS,T01_CODMUN,T01_NOMMUN,T01_TELEFONO,T01_NUM430,"
    "T01_NUM480) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)";
constexpr const char* kModificar =
    "UPDATE T01_DECLARANTES SET T01_DNI=?1,T01_NOMBRE=?2,T01_VIA=?3,T01_DOMICILIO=?4,T01_NUMERO=?5,"
    "T01_LETRA=?6,T01_ESCALERA=?7,T01_PISO=?8,T01_MANO=?9,T01_CODPROV=?10,T01_CODPOS=?11,T01_CODMUN=?12,"
    "T01_NOMMUN=?13,T01_TELEFONO=?14,T01_NUM430=?15,T01_NUM480=?16 WHERE T01_CSCO=?17";

// The number that a code's digits form, as the whole number the numeric
// column keeps (0 for an empty text).
Variant NumeroDeCodigo(const std::string& digitos) { return Variant(std::nearbyint(ValorNumerico(digitos))); }

int32_t Contar(std::string_view sql, const std::vector<Variant>& params) {
  dao::Recordset rs = gConexion().openRecordset(sql, params);
  return rs.eof() ? 0 : rs.field(0).toLong();
}

}  // namespace

bool cT01::Existe() {
  if (KeyT01_CSCO < 1) return false;
  return Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO = ?1 AND T01_DNI = ?2",
                {Variant(KeyT01_CSCO), Variant(datT01_DNI)}) > 0;
}

bool cT01::DniDuplicado() {
  if (datT01_DNI.empty()) return false;
  return Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO <> ?1 AND T01_DNI = ?2",
                {Variant(KeyT01_CSCO), Variant(datT01_DNI)}) > 0;
}

bool cT01::Insertar() {
  if (datT01_DNI.empty()) return false;
  gConexion().execute(
      kInsertar, {Variant(datT01_DNI), Variant(datT01_NOMBRE), Variant(datT01_VIA), Variant(datT01_DOMICILIO),
                  Variant(datT01_NUMERO), Variant(datT01_LETRA), Variant(datT01_ESCALERA),
                  Variant(datT01_PISO), Variant(datT01_MANO), NumeroDeCodigo(datT01_CODPROV),
                  NumeroDeCodigo(datT01_CODPOS), NumeroDeCodigo(datT01_CODMUN), Variant(datT01_NOMMUN),
                  NumeroDeCodigo(telefono_), Variant(datT01_NUM430), Variant(datT01_NUM480)});
  KeyT01_CSCO = gConexion().lastInsertId();
  return true;
}

bool cT01::Modificar() {
  if (KeyT01_CSCO < 1) return false;
  gConexion().execute(
      kModificar,
      {Variant(datT01_DNI), Variant(datT01_NOMBRE), Variant(datT01_VIA), Variant(datT01_DOMICILIO),
       Variant(datT01_NUMERO), Variant(datT01_LETRA), Variant(datT01_ESCALERA), Variant(datT01_PISO),
       Variant(datT01_MANO), NumeroDeCodigo(datT01_CODPROV), NumeroDeCodigo(datT01_CODPOS),
       NumeroDeCodigo(datT01_CODMUN), Variant(datT01_NOMMUN), NumeroDeCodigo(telefono_),
       Variant(datT01_NUM430), Variant(datT01_NUM480), Variant(KeyT01_CSCO)});
  return true;
}

bool cT01::Seleccionar() {
  dao::Recordset rs =
      gConexion().openRecordset("SELECT * FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(KeyT01_CSCO)});
  if (rs.eof()) {
    *this = cT01();
    return false;
  }
  // Read into a fresh row first, so that a failed read leaves this one whole.
  cT01 fila;
  fila.KeyT01_CSCO = rs.field("T01_CSCO").toLong();
  fila.datT01_DNI = rs.field("T01_DNI").toString();
  fila.datT01_NOMBRE = rs.field("T01_NOMBRE").toString();
  fila.datT01_VIA = rs.field("T01_VIA").toString();
  fila.datT01_DOMICILIO = rs.field("T01_DOMICILIO").toString();
  fila.datT01_NUMERO = rs.field("T01_NUMERO").toLong();
  fila.datT01_LETRA = rs.field("T01_LETRA").toString();
  fila.datT01_ESCALERA = rs.field("T01_ESCALERA").toString();
  fila.datT01_PISO = rs.field("T01_PISO").toString();
  fila.datT01_MANO = rs.field("T01_MANO").toString();
  fila.datT01_CODPROV = rs.field("T01_CODPROV").toString();
  fila.datT01_CODPOS = rs.field("T01_CODPOS").toString();
  fila.datT01_CODMUN = rs.field("T01_CODMUN").toString();
  fila.datT01_NOMMUN = rs.field("T01_NOMMUN").toString();
  fila.telefono_ = rs.field("T01_TELEFONO").toString();
  fila.datT01_NUM430 = rs.field("T01_NUM430").toDouble();
  fila.datT01_NUM480 = rs.field("T01_NUM480").toDouble();
  *this = std::move(fila);
  return true;
}

bool cT01::Borrar() {
  if (KeyT01_CSCO < 1) return false;
  gConexion().execute("DELETE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(KeyT01_CSCO)});
  return true;
}

bool cT01::ExisteDeclaranteAlta() {
  if (datT01_DNI.empty()) return false;
  return Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_DNI = ?1", {Variant(datT01_DNI)}) > 0;
}

int32_t cT01::ExisteDeclaranteAltaCSCO() {
  if (datT01_DNI.empty()) return 0;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT T01_CSCO FROM T01_DECLARANTES WHERE T01_DNI = ?1 ORDER BY T01_CSCO", {Variant(datT01_DNI)});
  return rs.eof() ? 0 : rs.field(0).toLong();
}

std::string cT01::SQLBusqueda(int16_t iorder, bool bexportar) {
  std::string sql = bexportar ? "Select * From T01_DECLARANTES Where T01_CSCO >= 1 "
                              : "Select T01_CSCO,T01_DNI,T01_NOMBRE,T01_CODPROV,T01_CODMUN,T01_NOMMUN,"
                                "T01_NUM430,T01_NUM480 From T01_DECLARANTES Where T01_CSCO >= 1 ";
  sql += " Order by ";
  if (iorder == 1)
    sql += "T01_DNI";
  else if (iorder == 2)
    sql += std::string("T01_NOMBRE COLLATE ") + dao::SpanishCollation;
  return sql;
}

int16_t cT01::ValidarDatosDeclarante() {
  using namespace validaciondeclarante;
  constexpr double kProvinciaPropia = 20;
  if (!NifCifAceptado(datT01_DNI)) return 1;
  if (datT01_NOMBRE.empty()) return 2;
  if (datT01_DOMICILIO.empty()) return 3;
  if (ValorNumerico(datT01_CODPROV) == 0) return 4;
  // An empty postal code is reported as such before its form is looked at.
  if (ValorNumerico(datT01_CODPOS) == 0) return 8;
  if (Izquierda(datT01_CODPOS, 2) != datT01_CODPROV) return 5;
  if (Longitud(datT01_CODPOS) != 5) return 6;
  if (Derecha(datT01_CODPOS, 3) == "000") return 7;
  // Only the home province's municipalities are coded; elsewhere the name is given.
  if (ValorNumerico(datT01_CODPROV) == kProvinciaPropia) {
    if (ValorNumerico(datT01_CODMUN) == 0) return 9;
  } else if (datT01_NOMMUN.empty()) {
    return 10;
  }
  const std::string telefono = datT01_TELEFONO();
  if (!telefono.empty() && Longitud(telefono) != 9) return 11;
  if (!telefono.empty() && ValorNumerico(telefono) == 0) return 12;
  return 0;
}
