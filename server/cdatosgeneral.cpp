#include "cdatosgeneral.h"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "common/registros.h"
#include "common/texto.h"
#include "ct00.h"
#include "general.h"

using automation::Args;
using automation::Array;
using automation::Variant;

namespace {

// The automation runtime's number for an argument a member cannot take
// ("Invalid procedure call or argument").
constexpr int32_t kErrArgumentoNoValido = 5;

// The reference database is only ever read.
constexpr auto kReferencia = cConexionDAO::Mode::ReadOnly;
constexpr auto kUsuario = cConexionDAO::Mode::ReadWrite;

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view SinBlancosExteriores(std::string_view s) {
  while (!s.empty() && EsBlanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && EsBlanco(s.back())) s.remove_suffix(1);
  return s;
}

// The number that the leading digits of a code form, blanks anywhere being
// skipped ("01" and " 1" give 1); 0 when the code starts with no digit.
// Nothing when the digits go beyond a 32-bit code, which no row can have.
std::optional<int32_t> CodigoNumerico(std::string_view scod) {
  int64_t valor = 0;
  for (char c : scod) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if (c < '0' || c > '9') break;
    valor = valor * 10 + (c - '0');
    if (valor > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(valor);
}

// The first column of the first row of a query on the open file, as text; ""
// when there is no row. A null name is a damaged file and raises.
std::string PrimerTexto(std::string_view sql, const std::vector<Variant>& params) {
  dao::Recordset rs = gConexion().openRecordset(sql, params);
  return rs.eof() ? std::string() : rs.field(0).toString();
}

// A write of a setting needs the settings row: makes it, with the defaults,
// when the table has none.
void AsegurarFilaAjustes() {
  dao::Recordset rs = gConexion().openRecordset("SELECT COUNT(*) FROM T00_GENERAL");
  if (rs.field(0).toLong() > 0) return;
  rs.close();
  gConexion().execute("INSERT INTO T00_GENERAL (T00_ActOnline, T00_Idioma) VALUES (?1, ?2)",
                      {Variant(int16_t{-1}), Variant("C")});
}

}  // namespace

// A pick list: the statements that the client sends for it (its Spanish and
// Basque forms; municipalities have one), each run as it stands with the
// Spanish collation added to its ORDER BY, and how its rows become entries.
struct cDatosGeneral::DefinicionLista {
  const char* miembro;
  std::array<const char*, 2> sentencias;
  bool claveNumerica;  // the key is "c" and the numeric code, else the code as stored
  bool mayusculas;     // the names in capitals, else as stored
};

const cDatosGeneral::DefinicionLista cDatosGeneral::kVias{
    "CargarVias",
    {"Select T07_CODIGO, T07_CAS From T07_SIGLASVIA ORDER BY T07_CAS",
     "Select T07_CODIGO, T07_EUS From T07_SIGLASVIA ORDER BY T07_EUS"},
    false,
    false};
const cDatosGeneral::DefinicionLista cDatosGeneral::kProvincias{
    "CargarProvincias",
    {"Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS ORDER BY T05_PRO_CAS",
     "Select T05_PRO_ID, T05_PRO_EUS From T05_PROVINCIAS ORDER BY T05_PRO_EUS"},
    true,
    true};
const cDatosGeneral::DefinicionLista cDatosGeneral::kMunicipios{
    "CargarMunicipios",
    {"Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS ORDER BY T06_NOMMUN", nullptr},
    true,
    false};

cDatosGeneral::cDatosGeneral() : Object("SvrZelv.cDatosGeneral") {
  property("mdbname", nullptr, [this](const Variant& v) { mdbname(v.toString()); });
  method("NumeroDeclarantes", [this](Args) { return Variant(NumeroDeclarantes()); });
  method("DameEjerPerMinMax", [this](Args a) {
    a[0] = Variant(DameEjerPerMinMax());
    return Variant();
  });
  method("CargarVias", [this](Args a) {
    a[1] = Variant(CargarVias(a[0].toString()));
    return Variant();
  });
  method("CargarProvincias", [this](Args a) {
    a[1] = Variant(CargarProvincias(a[0].toString()));
    return Variant();
  });
  method("ObtenerDescriVia", [this](Args a) {
    a[1] = Variant(ObtenerDescriVia(a[0].toString()));
    return Variant();
  });
  method("ObtenerNombreProvincia", [this](Args a) {
    a[1] = Variant(ObtenerNombreProvincia(a[0].toString(), a[2].toInteger()));
    return Variant();
  });
  method("ObtenerNombreMunicipio", [this](Args a) {
    a[1] = Variant(ObtenerNombreMunicipio(a[0].toString()));
    return Variant();
  });
  method("CargarMunicipios", [this](Args a) {
    a[1] = Variant(CargarMunicipios(a[0].toString()));
    return Variant();
  });
  method("ObtenerTipoImpositivo",
         [this](Args a) { return Variant(ObtenerTipoImpositivo(a[0].toInteger(), a[1].toInteger())); });
  method("ObtenerTipoAnual", [this](Args a) {
    int16_t ejercicio = a[1].toInteger();
    a[0] = Variant(ObtenerTipoAnual(ejercicio));
    return Variant();
  });
  method("URLAct", [this](Args) { return Variant(URLAct()); });
  method("ObtenerIdioma", [this](Args) { return Variant(ObtenerIdioma()); });
  method("ObtenerActOnline", [this](Args) { return Variant(ObtenerActOnline()); });
  method("CambiarIdioma", [this](Args a) {
    CambiarIdioma(a[0].toString());
    return Variant();
  });
  // Its result is never set: always Empty.
  method("GuardarActOnline", [this](Args a) {
    GuardarActOnline(a[0].toInteger());
    return Variant();
  });
}

int32_t cDatosGeneral::NumeroDeclarantes() {
  BaseAbierta base(mdbname_, kUsuario);
  dao::Recordset rs = gConexion().openRecordset("Select count(*) From T01_DECLARANTES");
  return rs.field(0).toLong();
}

Array cDatosGeneral::DameEjerPerMinMax() {
  Array r(RegEjerPerMinMax::kCampos - 1);
  BaseAbierta base(mdbname_, kReferencia);
  // The statement's columns are the record's.
  dao::Recordset rs =
      gConexion().openRecordset("select T08_EJERMIN,T08_EJERMAX,T08_PERMIN,T08_PERMAX from T08_GENERAL");
  if (!rs.eof())
    for (int32_t i = 0; i < RegEjerPerMinMax::kCampos; ++i) r(i) = rs.field(i);
  return r;
}

Array cDatosGeneral::CargarVias(std::string_view scadena) { return CargarLista(kVias, scadena); }

Array cDatosGeneral::CargarProvincias(std::string_view scadena) { return CargarLista(kProvincias, scadena); }

Array cDatosGeneral::CargarMunicipios(std::string_view scadena) { return CargarLista(kMunicipios, scadena); }

Array cDatosGeneral::CargarLista(const DefinicionLista& lista, std::string_view scadena) {
  // The statement comes from the caller: only the list's own statements run.
  const char* texto = nullptr;
  for (const char* s : lista.sentencias)
    if (s != nullptr && automation::EqualsIgnoringCase(SinBlancosExteriores(scadena), s)) texto = s;
  if (texto == nullptr)
    raise(kErrArgumentoNoValido,
          std::string(lista.miembro) + ": not a statement of this list: " + std::string(scadena));
  const std::string sql = std::string(texto) + " COLLATE " + dao::SpanishCollation;

  Array r(ListaCodigos::kCampos - 1, 0);
  BaseAbierta base(mdbname_, kReferencia);
  dao::Recordset rs = gConexion().openRecordset(sql);
  for (int32_t fila = 0; !rs.eof(); ++fila, rs.moveNext()) {
    r.redimPreserve(fila);
    Variant codigo = rs.field(0);
    Variant nombre = rs.field(1);
    if (lista.claveNumerica) {
      std::string clave = std::to_string(codigo.toLong());
      clave.insert(clave.begin(), 'c');
      r(ListaCodigos::CODIGO, fila) = Variant(std::move(clave));
    } else
      r(ListaCodigos::CODIGO, fila) = codigo;
    if (lista.mayusculas && !nombre.isNull())
      r(ListaCodigos::NOMBRE, fila) = Variant(MayusculasUtf8(nombre.toString()));
    else
      r(ListaCodigos::NOMBRE, fila) = nombre;
  }
  return r;
}

namespace nombresdereferencia {

std::string DescriVia(const std::string& ruta, std::string_view scod) {
  BaseAbierta base(ruta, kReferencia);
  return MayusculasUtf8(
      PrimerTexto("select T07_CAS from T07_SIGLASVIA where T07_CODIGO = ?1", {Variant(std::string(scod))}));
}

std::string NombreProvincia(const std::string& ruta, std::string_view scod, int16_t iidioma) {
  BaseAbierta base(ruta, kReferencia);
  std::optional<int32_t> codigo = CodigoNumerico(scod);
  if (!codigo) return {};
  const char* sql = iidioma != 0 ? "select T05_PRO_EUS from T05_PROVINCIAS where T05_PRO_ID = ?1"
                                 : "select T05_PRO_CAS from T05_PROVINCIAS where T05_PRO_ID = ?1";
  return MayusculasUtf8(PrimerTexto(sql, {Variant(*codigo)}));
}

std::string NombreMunicipio(const std::string& ruta, std::string_view scod) {
  BaseAbierta base(ruta, kReferencia);
  std::optional<int32_t> codigo = CodigoNumerico(scod);
  if (!codigo) return {};
  return PrimerTexto("select T06_NOMMUN from T06_MUNICIPIOS where T06_CODMUN = ?1", {Variant(*codigo)});
}

}  // namespace nombresdereferencia

std::string cDatosGeneral::ObtenerDescriVia(std::string_view scod) {
  return nombresdereferencia::DescriVia(mdbname_, scod);
}

std::string cDatosGeneral::ObtenerNombreProvincia(std::string_view scod, int16_t iidioma) {
  return nombresdereferencia::NombreProvincia(mdbname_, scod, iidioma);
}

std::string cDatosGeneral::ObtenerNombreMunicipio(std::string_view scod) {
  return nombresdereferencia::NombreMunicipio(mdbname_, scod);
}

float cDatosGeneral::ObtenerTipoImpositivo(int16_t iejercicio, int16_t iperiodo) {
  BaseAbierta base(mdbname_, kReferencia);
  dao::Recordset rs = gConexion().openRecordset(
      "select T09_TIPO from T09_TIPOS where T09_EJERCICIO < ?1 or (T09_EJERCICIO = ?1 and T09_PERIODO <= ?2) "
      "order by T09_EJERCICIO desc, T09_PERIODO desc",
      {Variant(iejercicio), Variant(iperiodo)});
  return rs.eof() ? 0.0f : rs.field(0).toSingle();
}

Array cDatosGeneral::ObtenerTipoAnual(int16_t iejercicio) {
  Array r(ListaTiposEjercicio::TIPO_FINAL);
  BaseAbierta base(mdbname_, kReferencia);
  dao::Recordset rs = gConexion().openRecordset(
      "select T09_EJERCICIO, T09_PERIODO, T09_TIPO from T09_TIPOS where T09_EJERCICIO <= ?1 "
      "order by T09_EJERCICIO desc, T09_PERIODO desc",
      {Variant(iejercicio)});
  // The newest rate, and the one before it when the newest began after
  // January of this very year.
  int32_t slot = ListaTiposEjercicio::TIPO_FINAL;
  int32_t meses = 0;
  for (; !rs.eof() && slot < ListaTiposEjercicio::kCampos && meses < 12; rs.moveNext()) {
    r.redimPreserve(slot);
    r(slot) = Variant(rs.field(2).toSingle());
    ++slot;
    if (rs.field(0).toLong() < iejercicio)
      meses = 12;
    else
      meses += 13 - rs.field(1).toLong();
  }
  return r;
}

std::string cDatosGeneral::URLAct() {
  BaseAbierta base(mdbname_, kReferencia);
  dao::Recordset rs = gConexion().openRecordset("select T08_URLAct from T08_GENERAL");
  if (rs.eof() || rs.field(0).isNull()) return {};
  return rs.field(0).toString();
}

std::string cDatosGeneral::ObtenerIdioma() {
  BaseAbierta base(mdbname_, kUsuario);
  return cT00().ObtenerIdioma();
}

int16_t cDatosGeneral::ObtenerActOnline() {
  BaseAbierta base(mdbname_, kUsuario);
  return cT00().ObtenerActOnline();
}

void cDatosGeneral::CambiarIdioma(std::string_view sidioma) {
  BaseAbierta base(mdbname_, kUsuario);
  dao::Transaction t = gConexion().transaction();
  AsegurarFilaAjustes();
  cT00 ajustes;
  ajustes.Idioma = std::string(sidioma);
  ajustes.GuardarIdioma();
  t.commit();
}

void cDatosGeneral::GuardarActOnline(int16_t intActOnline) {
  BaseAbierta base(mdbname_, kUsuario);
  dao::Transaction t = gConexion().transaction();
  AsegurarFilaAjustes();
  cT00 ajustes;
  ajustes.ActOnline = intActOnline;
  ajustes.GuardarActOnline();
  t.commit();
}
