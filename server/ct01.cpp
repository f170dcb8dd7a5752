#include "ct01.h"

#include <cmath>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "general.h"
#include "validaciondeclarante.h"

using automation::Variant;

const std::array<cT01::Columna, RegDeclarante::kCampos> cT01::kColumnas = {{
    {"T01_CSCO", TipoT01::Clave, &cT01::KeyT01_CSCO, nullptr, nullptr},
    {"T01_DNI", TipoT01::Texto, nullptr, &cT01::datT01_DNI, nullptr},
    {"T01_NOMBRE", TipoT01::Texto, nullptr, &cT01::datT01_NOMBRE, nullptr},
    {"T01_VIA", TipoT01::Texto, nullptr, &cT01::datT01_VIA, nullptr},
    {"T01_DOMICILIO", TipoT01::Texto, nullptr, &cT01::datT01_DOMICILIO, nullptr},
    {"T01_NUMERO", TipoT01::Entero, &cT01::datT01_NUMERO, nullptr, nullptr},
    {"T01_LETRA", TipoT01::Texto, nullptr, &cT01::datT01_LETRA, nullptr},
    {"T01_ESCALERA", TipoT01::Texto, nullptr, &cT01::datT01_ESCALERA, nullptr},
    {"T01_PISO", TipoT01::Texto, nullptr, &cT01::datT01_PISO, nullptr},
    {"T01_MANO", TipoT01::Texto, nullptr, &cT01::datT01_MANO, nullptr},
    {"T01_CODPROV", TipoT01::Codigo, nullptr, &cT01::datT01_CODPROV, nullptr},
    {"T01_CODPOS", TipoT01::Codigo, nullptr, &cT01::datT01_CODPOS, nullptr},
    {"T01_CODMUN", TipoT01::Codigo, nullptr, &cT01::datT01_CODMUN, nullptr},
    {"T01_NOMMUN", TipoT01::Texto, nullptr, &cT01::datT01_NOMMUN, nullptr},
    {"T01_TELEFONO", TipoT01::Telefono, nullptr, &cT01::telefono_, nullptr},
    {"T01_NUM430", TipoT01::Contador, nullptr, nullptr, &cT01::datT01_NUM430},
    {"T01_NUM480", TipoT01::Contador, nullptr, nullptr, &cT01::datT01_NUM480},
}};

namespace {

// The columns after the key, which the database gives.
constexpr size_t kPrimerDato = RegDeclarante::CSCO + 1;

// The names of the columns from `desde` to the last, in table order, joined by commas.
std::string Columnas(size_t desde) {
  std::string columnas;
  for (size_t k = desde; k < cT01::kColumnas.size(); ++k) {
    if (k > desde) columnas += ',';
    columnas += cT01::kColumnas[k].nombre;
  }
  return columnas;
}

// "INSERT INTO T01_DECLARANTES (<columns but the key>) VALUES (?1,...,?16)"
const std::string& SqlInsertar() {
  static const std::string sql = [] {
    // Appended piece by piece: a literal joined to a temporary string with
    // "+" makes GCC 12 warn, when it optimises, of an overlap that cannot be.
    std::string valores;
    for (size_t k = kPrimerDato; k < cT01::kColumnas.size(); ++k) {
      if (k > kPrimerDato) valores += ',';
      valores += '?';
      valores += std::to_string(k);
    }
    std::string insertar = "INSERT INTO T01_DECLARANTES (";
    insertar += Columnas(kPrimerDato);
    insertar += ") VALUES (";
    insertar += valores;
    insertar += ')';
    return insertar;
  }();
  return sql;
}

// "UPDATE T01_DECLARANTES SET <column>=?k,... WHERE T01_CSCO=?17"
const std::string& SqlModificar() {
  static const std::string sql = [] {
    std::string s = "UPDATE T01_DECLARANTES SET ";
    for (size_t k = kPrimerDato; k < cT01::kColumnas.size(); ++k) {
      if (k > kPrimerDato) s += ",";
      s += std::string(cT01::kColumnas[k].nombre) + "=?" + std::to_string(k);
    }
    return s + " WHERE " + cT01::kColumnas[RegDeclarante::CSCO].nombre + "=?" +
           std::to_string(cT01::kColumnas.size());
  }();
  return sql;
}

// "SELECT <every column> FROM T01_DECLARANTES WHERE T01_CSCO = ?1", the
// columns in table order, read by position.
const std::string& SqlSeleccionar() {
  static const std::string sql = [] {
    std::string s = "SELECT ";
    s += Columnas(0);
    return s + " FROM T01_DECLARANTES WHERE T01_CSCO = ?1";
  }();
  return sql;
}

// The number that a code's digits form, as the whole number the numeric
// column keeps (0 for an empty text).
Variant NumeroDeCodigo(const std::string& digitos) { return Variant(std::nearbyint(ValorNumerico(digitos))); }

int32_t Contar(std::string_view sql, const std::vector<Variant>& params) {
  dao::Recordset rs = gConexion().openRecordset(sql, params);
  return rs.eof() ? 0 : rs.field(0).toLong();
}

// The values of the columns after the key, as the statements store them.
std::vector<Variant> Datos(const cT01& fila) {
  std::vector<Variant> v;
  v.reserve(cT01::kColumnas.size());
  for (size_t k = kPrimerDato; k < cT01::kColumnas.size(); ++k) {
    const cT01::Columna& c = cT01::kColumnas[k];
    switch (c.tipo) {
      case TipoT01::Clave:
      case TipoT01::Entero:
        v.emplace_back(fila.*c.entero);
        break;
      case TipoT01::Texto:
        v.emplace_back(fila.*c.texto);
        break;
      case TipoT01::Codigo:
      case TipoT01::Telefono:
        v.push_back(NumeroDeCodigo(fila.*c.texto));
        break;
      case TipoT01::Contador:
        v.emplace_back(fila.*c.contador);
        break;
    }
  }
  return v;
}

}  // namespace

Variant cT01::Campo(int32_t k) const {
  const Columna& c = kColumnas.at(static_cast<size_t>(k));
  switch (c.tipo) {
    case TipoT01::Clave:
    case TipoT01::Entero:
      return Variant(this->*c.entero);
    case TipoT01::Texto:
    case TipoT01::Codigo:
      return Variant(this->*c.texto);
    case TipoT01::Telefono:
      return Variant(datT01_TELEFONO());
    case TipoT01::Contador:
      return Variant(this->*c.contador);
  }
  return Variant();
}

void cT01::PonerCampo(int32_t k, const Variant& valor) {
  const Columna& c = kColumnas.at(static_cast<size_t>(k));
  switch (c.tipo) {
    case TipoT01::Clave:
      this->*c.entero = valor.toLong();
      break;
    case TipoT01::Entero:
      this->*c.entero = Variant(ValorNumerico(valor.toString())).toLong();
      break;
    case TipoT01::Texto:
    case TipoT01::Codigo:
    case TipoT01::Telefono:
      this->*c.texto = valor.toString();
      break;
    case TipoT01::Contador:
      this->*c.contador = ValorNumerico(valor.toString());
      break;
  }
}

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
  gConexion().execute(SqlInsertar(), Datos(*this));
  KeyT01_CSCO = gConexion().lastInsertId();
  return true;
}

bool cT01::Modificar() {
  if (KeyT01_CSCO < 1) return false;
  std::vector<Variant> params = Datos(*this);
  params.emplace_back(KeyT01_CSCO);
  gConexion().execute(SqlModificar(), params);
  return true;
}

bool cT01::Seleccionar() {
  dao::Recordset rs = gConexion().openRecordset(SqlSeleccionar(), {Variant(KeyT01_CSCO)});
  if (rs.eof()) {
    *this = cT01();
    return false;
  }
  // Read into a fresh row first, so that a failed read leaves this one whole.
  cT01 fila;
  for (size_t k = 0; k < kColumnas.size(); ++k) {
    const Columna& c = kColumnas[k];
    const Variant v = rs.field(static_cast<int>(k));
    switch (c.tipo) {
      case TipoT01::Clave:
      case TipoT01::Entero:
        fila.*c.entero = v.toLong();
        break;
      case TipoT01::Texto:
      case TipoT01::Codigo:
      case TipoT01::Telefono:
        fila.*c.texto = v.toString();
        break;
      case TipoT01::Contador:
        fila.*c.contador = v.toDouble();
        break;
    }
  }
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

namespace {

// The list statement: the export's names every column in table order, which
// is the record's, so that a row read by position is a declarant record
// whatever order the file's columns have.
std::string SQLListaDeclarantes(bool bexportar) {
  if (!bexportar)
    return "Select T01_CSCO,T01_DNI,T01_NOMBRE,T01_CODPROV,T01_CODMUN,T01_NOMMUN,"
           "T01_NUM430,T01_NUM480 From T01_DECLARANTES Where T01_CSCO >= 1 ";
  std::string sql = "Select ";
  sql += Columnas(0);
  return sql + " From T01_DECLARANTES Where T01_CSCO >= 1 ";
}

}  // namespace

std::string cT01::SQLBusquedaPorClave(bool bexportar) {
  return SQLListaDeclarantes(bexportar) + " Order by T01_CSCO";
}

std::string cT01::SQLBusqueda(int16_t iorder, bool bexportar) {
  std::string sql = SQLListaDeclarantes(bexportar);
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
