#include "ct04.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "general.h"

using automation::Variant;

namespace {

// "INSERT INTO T04_480DECLA (T04_CSDE,<56 columns>) VALUES (?1,...,?57)"
const std::string& SqlInsertar() {
  static const std::string sql = [] {
    std::string columnas = "T04_CSDE";
    std::string valores = "?1";
    for (size_t k = 0; k < kCajas480.size(); ++k) {
      columnas += std::string(",") + kCajas480[k].column;
      valores += ",?" + std::to_string(k + 2);
    }
    return "INSERT INTO T04_480DECLA (" + columnas + ") VALUES (" + valores + ")";
  }();
  return sql;
}

// "UPDATE T04_480DECLA SET <column k>=?k+1,... WHERE T04_CSDE=?57"
const std::string& SqlModificar() {
  static const std::string sql = [] {
    std::string s = "UPDATE T04_480DECLA SET ";
    for (size_t k = 0; k < kCajas480.size(); ++k) {
      if (k > 0) s += ",";
      s += std::string(kCajas480[k].column) + "=?" + std::to_string(k + 1);
    }
    return s + " WHERE T04_CSDE=?" + std::to_string(kCajas480.size() + 1);
  }();
  return sql;
}

// "SELECT <56 columns> FROM T04_480DECLA WHERE T04_CSDE = ?1": the values in
// table order, read by position.
const std::string& SqlSeleccionar() {
  static const std::string sql = [] {
    std::string s = "SELECT ";
    for (size_t k = 0; k < kCajas480.size(); ++k) {
      if (k > 0) s += ",";
      s += kCajas480[k].column;
    }
    return s + " FROM T04_480DECLA WHERE T04_CSDE = ?1";
  }();
  return sql;
}

// The statement's parameters: the key where the statement wants it (first for
// the insert, last for the update) and the values in table order. A rate goes
// in as the decimal its single-precision value stands for (TasaDecimal), so
// the user's decimal separator never matters.
enum class ClaveAl { Principio, Final };
std::vector<Variant> Parametros(int32_t clave, const std::array<double, 56>& valor, ClaveAl donde) {
  std::vector<Variant> v;
  v.reserve(kCajas480.size() + 1);
  if (donde == ClaveAl::Principio) v.emplace_back(clave);
  for (size_t k = 0; k < kCajas480.size(); ++k)
    v.emplace_back(kCajas480[k].rate ? TasaDecimal(static_cast<float>(valor[k])) : valor[k]);
  if (donde == ClaveAl::Final) v.emplace_back(clave);
  return v;
}

// An amount as a whole number of hundredths, rounded half away from zero;
// nothing for a value that is no amount (not finite, or beyond what a double
// holds to the hundredth).
std::optional<int64_t> Centesimas(double importe) {
  constexpr double kMaximo = 9007199254740992.0;  // 2^53
  if (!std::isfinite(importe) || std::fabs(importe) > kMaximo) return std::nullopt;
  return static_cast<int64_t>(std::llround(importe));
}

// A value column by its property name (datT04_01_VIDA) or its column name
// (T04_01_VIDA).
int Posicion(std::string_view nombre) {
  constexpr std::string_view kPrefijoPropiedad = "dat";
  std::string_view column = nombre;
  if (column.starts_with(kPrefijoPropiedad)) column.remove_prefix(kPrefijoPropiedad.size());
  int k = IndiceColumna480(column);
  if (k < 0) throw std::out_of_range("T04_480DECLA has no column " + std::string(nombre));
  return k;
}

}  // namespace

double& cT04::dat(std::string_view column) { return valor[static_cast<size_t>(Posicion(column))]; }

double cT04::dat(std::string_view column) const { return valor[static_cast<size_t>(Posicion(column))]; }

bool cT04::Insertar() {
  if (keyT04_CSDE < 1) return false;
  gConexion().execute(SqlInsertar(), Parametros(keyT04_CSDE, valor, ClaveAl::Principio));
  return true;
}

bool cT04::Borrar() {
  if (keyT04_CSDE < 1) return false;
  gConexion().execute("DELETE FROM T04_480DECLA WHERE T04_CSDE = ?1", {Variant(keyT04_CSDE)});
  return true;
}

bool cT04::Modificar() {
  if (keyT04_CSDE < 1) return false;
  gConexion().execute(SqlModificar(), Parametros(keyT04_CSDE, valor, ClaveAl::Final));
  return true;
}

bool cT04::Seleccionar() {
  if (keyT04_CSDE < 1) return false;
  dao::Recordset rs = gConexion().openRecordset(SqlSeleccionar(), {Variant(keyT04_CSDE)});
  std::array<double, 56> leidos{};
  if (!rs.eof()) {
    for (size_t k = 0; k < kCajas480.size(); ++k) {
      Variant v = rs.field(static_cast<int>(k));
      leidos[k] = kCajas480[k].rate ? TasaDecimal(v.toSingle()) : v.toDouble();
    }
  }
  valor = leidos;
  return !rs.eof();
}

int16_t cT04::ValidarDatos480() const {
  std::optional<int64_t> total = Centesimas(dat("T04_70_TOT"));
  int64_t bases = 0;
  for (const char* base : {"T04_73_BA1", "T04_76_BA2", "T04_79_BA3"}) {
    std::optional<int64_t> c = Centesimas(dat(base));
    if (!c) return k480BasesDescuadradas;
    bases += *c;
  }
  return total && *total == bases ? k480Valida : k480BasesDescuadradas;
}
