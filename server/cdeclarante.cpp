#include "cdeclarante.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string_view>
#include <vector>

#include "common/registros.h"
#include "ct01.h"
#include "ct02.h"
#include "ct03.h"
#include "ct04.h"
#include "general.h"
#include "validaciondeclarante.h"

using automation::Args;
using automation::Array;
using automation::Variant;

namespace {

// The declarants the list statements of cT01::SQLBusqueda read.
int32_t DeclarantesListados() {
  dao::Recordset rs = gConexion().openRecordset("Select Count(*) From T01_DECLARANTES Where T01_CSCO >= 1");
  return rs.field(0).toLong();
}

constexpr int16_t kPorNombre = 2;
constexpr int kColumnaNombre = 2;  // T01_NOMBRE in both list statements

// The order of the rows by their names' sort keys (the key of row i ends at
// fin[i] in claves), rows of equal names in the order they were read.
std::vector<int32_t> OrdenPorClave(const std::string& claves, const std::vector<size_t>& fin) {
  std::vector<std::string_view> clave(fin.size());
  for (size_t i = 0, desde = 0; i < fin.size(); desde = fin[i++])
    clave[i] = std::string_view(claves).substr(desde, fin[i] - desde);
  std::vector<int32_t> orden(fin.size());
  std::iota(orden.begin(), orden.end(), 0);
  // Equal keys by the order read: a stable sort.
  std::sort(orden.begin(), orden.end(), [&](int32_t a, int32_t b) {
    const int c = clave[static_cast<size_t>(a)].compare(clave[static_cast<size_t>(b)]);
    return c != 0 ? c < 0 : a < b;
  });
  return orden;
}

// Reads the declarant list of cT01::SQLBusqueda(iorder, bexportar) into a
// list of `columnas` columns, `llenar(rs, filas, n)` filling row n from the
// statement's current row; the result is the number of rows. By name the
// engine would weigh two names afresh at every comparison of its sort: the
// list is read in key order and sorted here by the names' sort keys, made
// once each, which gives the engine's order, declarants of equal names in
// the order of their keys.
template <class Llenar>
int32_t LeerDeclarantes(Array& lista, int16_t iorder, bool bexportar, int32_t columnas, Llenar llenar,
                        bool ordenarAqui = true) {
  const bool ordenar = ordenarAqui && iorder == kPorNombre;
  dao::Recordset rs = gConexion().openRecordset(ordenar ? cT01::SQLBusquedaPorClave(bexportar)
                                                        : cT01::SQLBusqueda(iorder, bexportar));
  // Counted while the list is open, which holds the file's state until its
  // last row is read.
  ListaDeFilas filas(columnas, DeclarantesListados());
  std::string claves;
  std::vector<size_t> finClaves;
  for (; !rs.eof(); rs.moveNext()) {
    if (ordenar && !rs.isText(kColumnaNombre)) {
      // A name stored as other than a text (by other means): the engine
      // orders it apart from the texts, and is left to sort this list.
      rs.close();
      return LeerDeclarantes(lista, iorder, bexportar, columnas, llenar, false);
    }
    llenar(rs, filas, filas.NuevaFila());
    if (ordenar) {
      dao::AppendSpanishSortKey(claves, rs.text(kColumnaNombre));
      finClaves.push_back(claves.size());
    }
  }
  if (ordenar) filas.OrdenarFilas(OrdenPorClave(claves, finClaves));
  const int32_t n = filas.filas();
  lista = std::move(filas).Terminar();
  return n;
}

// A value that reaches a statement as a number.
bool EsNumero(const Variant& v) {
  switch (v.type()) {
    case automation::VarType::Byte:
    case automation::VarType::Integer:
    case automation::VarType::Long:
    case automation::VarType::Single:
    case automation::VarType::Double:
      return true;
    default:
      return false;
  }
}

// Names from the reference database by their code: "" when the code has no
// row. A list looks up two names for each of its rows among a few dozen
// codes, each look-up a read of the file on its own: the first numeric code
// reads the whole table instead (sqlTodos: code and name of every row), and
// every other value is looked up by itself (sqlUno).
class NombresDeReferencia {
 public:
  NombresDeReferencia(const char* sqlUno, const char* sqlTodos) : sqlUno_(sqlUno), sqlTodos_(sqlTodos) {}
  // The name stays valid until the next look-up.
  const std::string& operator()(const Variant& codigo) {
    // Numbers are compared by value, as the statement compares them.
    if (EsNumero(codigo) && !std::isnan(codigo.toDouble())) {
      if (!leidos_) Leer();
      auto it = nombres_.find(codigo.toDouble());
      return it != nombres_.end() ? it->second : ninguno_;
    }
    dao::Recordset rs = gConexion().openRecordsetAux(sqlUno_, {codigo});
    otro_ = rs.eof() ? std::string() : rs.field(0).toString();
    return otro_;
  }

 private:
  void Leer() {
    for (dao::Recordset rs = gConexion().openRecordsetAux(sqlTodos_); !rs.eof(); rs.moveNext()) {
      const Variant codigo = rs.field(0);
      // A code stored as text never equals a number.
      if (EsNumero(codigo)) nombres_.emplace(codigo.toDouble(), rs.field(1).toString());
    }
    leidos_ = true;
  }

  const char* sqlUno_;
  const char* sqlTodos_;
  bool leidos_ = false;
  std::map<double, std::string> nombres_;
  const std::string ninguno_;
  std::string otro_;
};

// The numeric value of a code column: a whole number as it is, any other
// value as the number its text starts with.
double ValorDeCodigo(const Variant& codigo) {
  if (codigo.type() == automation::VarType::Long) return codigo.toLong();
  return ValorNumerico(codigo.toString());
}

// Runs a member that fills a list, hands the list back in the first argument
// and returns the member's result.
template <class Llenar>
Variant DevolverLista(Args a, Llenar llenar) {
  Array lista;
  auto resultado = llenar(lista);
  a[0] = Variant(std::move(lista));
  return Variant(resultado);
}

// A RegDeclarante into a row object: texts as given, the street number and
// the counts as the leading number of their text.
cT01 FilaDeRegistro(const Array& r) {
  cT01 f;
  for (int32_t k = 0; k < RegDeclarante::kCampos; ++k) f.PonerCampo(k, r(k));
  return f;
}

}  // namespace

cDeclarante::cDeclarante() : Object("SvrZelv.cDeclarante") {
  property("mdbnameL", nullptr, [this](const Variant& v) { mdbnameL(v.toString()); });
  property("mdbnameM", nullptr, [this](const Variant& v) { mdbnameM(v.toString()); });
  method("ObtenerUltimosDeclarantes", [this](Args a) {
    a[0] = Variant(ObtenerUltimosDeclarantes());
    return Variant();
  });
  method("BorrarDeclarante", [this](Args a) { return Variant(BorrarDeclarante(a[0].toLong())); });
  method("CargarDeclarante", [this](Args a) {
    a[1] = Variant(CargarDeclarante(a[0].toLong()));
    return Variant();
  });
  method("ObtenerContadores", [this](Args a) {
    int32_t num430 = 0;
    int32_t num480 = 0;
    ObtenerContadores(a[0].toLong(), num430, num480);
    a[1] = Variant(num430);
    a[2] = Variant(num480);
    return Variant();
  });
  method("ValidarDatosDeclarante", [this](Args a) { return Variant(ValidarDatosDeclarante(a[0].array())); });
  method("ObtenerCodigoDeclarante",
         [this](Args a) { return Variant(ObtenerCodigoDeclarante(a[0].toString())); });
  method("GuardarDeclarante", [this](Args a) { return Variant(GuardarDeclarante(a[0].array())); });
  method("dameResultado", [this](Args a) {
    const int16_t iorder = a[1].toInteger();
    const int16_t iidioma = a[2].toInteger();
    return DevolverLista(a, [&](Array& lista) { return dameResultado(lista, iorder, iidioma); });
  });
  method("dameResultadoExportar", [this](Args a) {
    const int16_t iorder = a[1].toInteger();
    return DevolverLista(a, [&](Array& lista) { return dameResultadoExportar(lista, iorder); });
  });
  method("ExisteContribuyente", [this](Args a) { return Variant(ExisteContribuyente(a[0].toString())); });
  method("ValidarDatosImportar",
         [this](Args a) { return Variant(ValidarDatosImportar(a[0].array(), a[1].toInteger())); });
  method("ObtListDecl430", [this](Args a) {
    const int16_t ejercicio = a[1].toInteger();
    const int32_t csco = a[2].toLong();
    return DevolverLista(a, [&](Array& lista) { return ObtListDecl430(lista, ejercicio, csco); });
  });
}

Array cDeclarante::ObtenerUltimosDeclarantes() {
  using namespace ListaUltimosDeclarantes;
  Array r(kFilas - 1, kCampos - 1);
  BaseAbierta bases(mdbnameM_);
  dao::Recordset rs = gConexion().openRecordset(
      "Select T01_CSCO,T01_DNI,T01_NOMBRE From T01_DECLARANTES ORDER BY T01_CSCO DESC");
  // The statement's columns are the list's.
  for (int32_t fila = 0; fila < kFilas && !rs.eof(); ++fila, rs.moveNext())
    for (int32_t col = 0; col < kCampos; ++col) r(fila, col) = rs.field(col);
  return r;
}

int16_t cDeclarante::BorrarDeclarante(int32_t csco) {
  // No declarant has a key below 1: nothing to delete, not even returns that
  // name no declarant.
  if (csco < 1) return 0;
  BaseAbierta bases(mdbnameM_);
  dao::Transaction transaccion = gConexion().transaction();
  cT02 comun;
  comun.datT02_CSCO = csco;
  Variant claves;
  if (comun.ObtenerDeclaracionesDeclarante(claves)) {
    const Array& lista = claves.array();
    for (int32_t i = 0; i < lista.count(); ++i) {
      comun.KeyT02_CSDE = lista(i).toLong();
      comun.Seleccionar();
      if (comun.datT02_MODELO == "430") {
        cT03 m430;
        m430.KeyT03_CSDE = comun.KeyT02_CSDE;
        m430.Borrar();
      } else {
        cT04 m480;
        m480.keyT04_CSDE = comun.KeyT02_CSDE;
        m480.Borrar();
      }
      comun.Borrar();
    }
  }
  cT01 declarante;
  declarante.KeyT01_CSCO = csco;
  bool borrado = declarante.Borrar();
  transaccion.commit();
  return borrado ? -1 : 0;
}

Array cDeclarante::CargarDeclarante(int32_t csco) {
  cT01 f;
  {
    BaseAbierta bases(mdbnameM_);
    f.KeyT01_CSCO = csco;
    f.Seleccionar();
  }
  Array r(RegDeclarante::kCampos - 1);
  for (int32_t k = 0; k < RegDeclarante::kCampos; ++k) r(k) = f.Campo(k);
  return r;
}

void cDeclarante::ObtenerContadores(int32_t csco, int32_t& num430, int32_t& num480) {
  cT01 f;
  BaseAbierta bases(mdbnameM_);
  f.KeyT01_CSCO = csco;
  f.Seleccionar();
  num430 = Variant(f.datT01_NUM430).toLong();
  num480 = Variant(f.datT01_NUM480).toLong();
}

int32_t cDeclarante::ObtenerCodigoDeclarante(const std::string& sdni) {
  BaseAbierta bases(mdbnameM_);
  cT01 f;
  f.datT01_DNI = sdni;
  return f.ObtenerCodigoDeclarante();
}

int32_t cDeclarante::ExisteContribuyente(const std::string& sdni) {
  BaseAbierta bases(mdbnameM_);
  cT01 f;
  f.datT01_DNI = sdni;
  return f.ExisteDeclaranteAltaCSCO();
}

int16_t cDeclarante::GuardarDeclarante(const Array& registro) {
  cT01 f = FilaDeRegistro(registro);
  BaseAbierta bases(mdbnameM_);
  // The duplicate check and the write go together: no other writer can take
  // the tax number in between.
  dao::Transaction transaccion = gConexion().transaction();
  int16_t codigo = 0;
  if (f.KeyT01_CSCO != 0) {
    if (f.Existe())
      f.Modificar();
    else if (f.DniDuplicado())
      codigo = 2;
    else
      f.Modificar();
  } else {
    if (!f.datT01_DNI.empty() && f.ExisteDeclaranteAlta())
      codigo = 1;
    else
      f.Insertar();
  }
  transaccion.commit();
  return codigo;
}

int32_t cDeclarante::dameResultado(Array& lista, int16_t iorder, int16_t iidioma) {
  using namespace ListaDeclarantes;
  const bool euskera = iidioma != 0;
  BaseAbierta bases(mdbnameM_, mdbnameL_);
  NombresDeReferencia municipio("Select T06_NOMMUN From T06_MUNICIPIOS Where T06_CODMUN = ?1",
                                "Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS");
  NombresDeReferencia provincia(euskera ? "Select T05_PRO_EUS From T05_PROVINCIAS Where T05_PRO_ID = ?1"
                                        : "Select T05_PRO_CAS From T05_PROVINCIAS Where T05_PRO_ID = ?1",
                                euskera ? "Select T05_PRO_ID, T05_PRO_EUS From T05_PROVINCIAS"
                                        : "Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS");
  // The statement's columns.
  enum : int { kCsco, kDni, kNombre, kCodProv, kCodMun, kNomMun, kNum430, kNum480 };
  static_assert(kNombre == kColumnaNombre);
  auto llenar = [&](const dao::Recordset& rs, ListaDeFilas& filas, int32_t n) {
    filas(CSCO, n) = rs.field(kCsco);
    filas(DNI, n) = rs.field(kDni);
    filas(NOMBRE, n) = rs.field(kNombre);
    const double codMun = ValorDeCodigo(rs.field(kCodMun));
    if (codMun != 0)
      filas(MUNICIPIO, n) = Variant(municipio(Variant(codMun)));
    else
      filas(MUNICIPIO, n) = rs.field(kNomMun);
    filas(PROVINCIA, n) = Variant(provincia(rs.field(kCodProv)));
    filas(NUM430, n) = rs.field(kNum430);
    filas(NUM480, n) = rs.field(kNum480);
  };
  return LeerDeclarantes(lista, iorder, false, kCampos, llenar);
}

int32_t cDeclarante::dameResultadoExportar(Array& lista, int16_t iorder) {
  BaseAbierta bases(mdbnameM_);
  static_assert(ListaExportacion::NOMBRE == kColumnaNombre);
  // Every column in table order, which is the record's.
  auto llenar = [](const dao::Recordset& rs, ListaDeFilas& filas, int32_t n) {
    for (int32_t col = 0; col < ListaExportacion::kCampos; ++col) filas(col, n) = rs.field(col);
  };
  return LeerDeclarantes(lista, iorder, true, ListaExportacion::kCampos, llenar);
}

bool cDeclarante::ObtListDecl430(Array& lista, int16_t intEjercicio, int32_t lngCSCO) {
  BaseAbierta bases(mdbnameM_);
  cT02 comun;
  comun.datT02_EJERCICIO = intEjercicio;
  comun.datT02_CSCO = lngCSCO;
  Variant resultado;
  bool hay = comun.ObtNumDeclaraciones430(resultado);
  lista = resultado.array();
  return hay;
}

int16_t cDeclarante::ValidarDatosDeclarante(const Array& registro) {
  using namespace RegValidacionDeclarante;
  cT01 f;
  f.datT01_DNI = registro(DNI).toString();
  f.datT01_NOMBRE = registro(NOMBRE).toString();
  f.datT01_DOMICILIO = registro(DOMICILIO).toString();
  f.datT01_CODPROV = registro(CODPROV).toString();
  f.datT01_CODPOS = registro(CODPOS).toString();
  f.datT01_CODMUN = registro(CODMUN).toString();
  f.datT01_NOMMUN = registro(NOMMUN).toString();
  f.datT01_TELEFONO(registro(TELEFONO).toString());
  return f.ValidarDatosDeclarante();
}

Array cDeclarante::ValidarDatosImportar(const Array& registro, int16_t idioma) {
  return validaciondeclarante::ValidarDatosImportar(registro, mdbnameL_, idioma);
}
