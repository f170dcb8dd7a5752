#include "cdeclaracion.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "common/registros.h"
#include "ct01.h"
#include "ct02.h"
#include "ct03.h"
#include "ct04.h"
#include "general.h"

using automation::Args;
using automation::Array;
using automation::Variant;

namespace {

// ------------------------------------------------------------------ records

// The position in kCajas480 (the table's columns) of each Reg480 slot: the
// record follows the entry screens, the table the form.
constexpr std::array<int, Reg480::kCampos> kColumnaReg480 = [] {
  std::array<int, Reg480::kCampos> columna{};
  for (size_t k = 0; k < columna.size(); ++k) columna[k] = IndiceCaja480(Reg480::kCajas[k]);
  return columna;
}();

// Every slot names a stored box, and no box twice.
constexpr bool EsPermutacion(const std::array<int, Reg480::kCampos>& columna) {
  std::array<bool, kCajas480.size()> vista{};
  for (int c : columna) {
    if (c < 0 || vista[static_cast<size_t>(c)]) return false;
    vista[static_cast<size_t>(c)] = true;
  }
  return columna.size() == vista.size();
}
static_assert(EsPermutacion(kColumnaReg480));
static_assert(kColumnaReg480[Reg480::CampoDeCaja(59)] == IndiceColumna480("T04_59_PPE"));

// Reg430's slots after RECTIFICA: an amount or a rate each.
struct Campo430 {
  int32_t campo;
  double cT03::*importe;
  float cT03::*tasa;
};
constexpr Campo430 kReg430[] = {
    {Reg430::BASELIQ, &cT03::datT03_BASELIQ, nullptr},   {Reg430::TIPOLIQ, nullptr, &cT03::datT03_TIPOLIQ},
    {Reg430::CUOTALIQ, &cT03::datT03_CUOTALIQ, nullptr}, {Reg430::BASEREC, &cT03::datT03_BASEREC, nullptr},
    {Reg430::CUOTAREC, &cT03::datT03_CUOTAREC, nullptr}, {Reg430::BASETOT, &cT03::datT03_BASETOT, nullptr},
    {Reg430::TIPOTOT, nullptr, &cT03::datT03_TIPOTOT},   {Reg430::CUOTATOT, &cT03::datT03_CUOTATOT, nullptr},
};
static_assert(std::size(kReg430) == Reg430::kCampos - 1);

// The return's year, periodicity and period, from the three slots given.
void LeerPeriodo(cT02& c, const Array& reg, int32_t ejercicio, int32_t periodicidad, int32_t periodo) {
  c.datT02_EJERCICIO = reg(ejercicio).toInteger();
  c.datT02_PERIODICIDAD = reg(periodicidad).toByte();
  c.datT02_PERIODO = reg(periodo).toByte();
}

// The common slots of RegGuardar430 and RegGuardar480.
cT02 LeerComun(const Array& reg) {
  cT02 c;
  c.KeyT02_CSDE = reg(RegGuardar::CSDE).toLong();
  c.datT02_CSCO = reg(RegGuardar::CSCO).toLong();
  LeerPeriodo(c, reg, RegGuardar::EJERCICIO, RegGuardar::PERIODICIDAD, RegGuardar::PERIODO);
  c.datT02_MODELO = reg(RegGuardar::MODELO).toString();
  c.datT02_TIPOLOGIA = reg(RegGuardar::TIPOLOGIA).toByte();
  return c;
}

// The model 430 slots of RegGuardar430.
cT03 Leer430(const Array& reg) {
  cT03 fila;
  fila.datT03_RECTIFICA = reg(RegGuardar430::DeReg430(Reg430::RECTIFICA)).toString();
  for (const Campo430& c : kReg430) {
    const Variant& v = reg(RegGuardar430::DeReg430(c.campo));
    if (c.importe)
      fila.*c.importe = v.toDouble();
    else
      fila.*c.tasa = v.toSingle();
  }
  return fila;
}

Array Registro430(const cT03& fila) {
  Array r(Reg430::kCampos - 1);
  r(Reg430::RECTIFICA) = Variant(fila.datT03_RECTIFICA);
  for (const Campo430& c : kReg430) r(c.campo) = c.importe ? Variant(fila.*c.importe) : Variant(fila.*c.tasa);
  return r;
}

// The model 480 slots of RegGuardar480.
cT04 Leer480(const Array& reg) {
  cT04 fila;
  for (int32_t k = 0; k < Reg480::kCampos; ++k) {
    const size_t columna = static_cast<size_t>(kColumnaReg480[static_cast<size_t>(k)]);
    const Variant& v = reg(RegGuardar480::DeReg480(k));
    fila.valor[columna] = kCajas480[columna].rate ? TasaDecimal(v.toSingle()) : v.toDouble();
  }
  return fila;
}

Array Registro480(const cT04& fila) {
  Array r(Reg480::kCampos - 1);
  for (int32_t k = 0; k < Reg480::kCampos; ++k) {
    const size_t columna = static_cast<size_t>(kColumnaReg480[static_cast<size_t>(k)]);
    const double valor = fila.valor[columna];
    r(k) = kCajas480[columna].rate ? Variant(static_cast<float>(valor)) : Variant(valor);
  }
  return r;
}

// The first slots of RegDatosComunes: the return's year and period and the
// accepted window.
cT02 LeerVentana(const Array& reg) {
  using namespace RegDatosComunes;
  cT02 c;
  LeerPeriodo(c, reg, EJERCICIO, PERIODICIDAD, PERIODO);
  c.EJERMIN = reg(EJERMIN).toInteger();
  c.PERMIN = reg(PERMIN).toInteger();
  c.EJERMAX = reg(EJERMAX).toInteger();
  c.PERMAX = reg(PERMAX).toInteger();
  return c;
}

// One row of the returns list statement (cT02::SQLDeclaracionesDeclarante)
// as RegUltimaDeclaracion holds it: CSDE, EJERCICIO, PERIODICIDAD, PERIODO,
// MODELO, TIPOLOGIA and PERIODO again, each in its column's type as the row
// class holds it (Long, Integer, Byte, Byte, String, Byte, Byte) rather than
// as the engine hands integers over. Every value is converted before any is
// stored, so a value its type cannot hold fails the member with nothing half
// filled.
using FilaLista = std::array<Variant, RegUltimaDeclaracion::kCampos>;
FilaLista FilaDeLista(const dao::Recordset& rs) {
  return {Variant(rs.field(0).toLong()), Variant(rs.field(1).toInteger()), Variant(rs.field(2).toByte()),
          Variant(rs.field(3).toByte()), Variant(rs.field(4).toString()),  Variant(rs.field(5).toByte()),
          Variant(rs.field(6).toByte())};
}

// The returns that the list statement (cT02::SQLDeclaracionesDeclarante)
// reads for the declarant.
int32_t DeclaracionesListadas(int32_t csco) {
  dao::Recordset rs = gConexion().openRecordset(
      "Select Count(*) From T02_COMUNDECLA Where T02_CSDE >= 1 And T02_CSCO = ?1", {Variant(csco)});
  return rs.field(0).toLong();
}

// The amount of each of a declarant's returns of one model, by return code,
// as its model row stores it: T03_CUOTATOT of model 430, T04_81_RES of model
// 480.
constexpr const char* kImportes430 =
    "Select T03_CSDE, T03_CUOTATOT From T02_COMUNDECLA Join T03_430DECLA On T03_CSDE = T02_CSDE "
    "Where T02_CSDE >= 1 And T02_CSCO = ?1";
constexpr const char* kImportes480 =
    "Select T04_CSDE, T04_81_RES From T02_COMUNDECLA Join T04_480DECLA On T04_CSDE = T02_CSDE "
    "Where T02_CSDE >= 1 And T02_CSCO = ?1";
class ImportesDeModelo {
 public:
  ImportesDeModelo(const char* sql, int32_t csco) {
    for (dao::Recordset rs = gConexion().openRecordset(sql, {Variant(csco)}); !rs.eof(); rs.moveNext())
      importes_.emplace(rs.field(0).toLong(), rs.field(1));
  }
  // As the row class reads it: a double, 0 when the return has no model row.
  Variant De(int32_t csde) const {
    auto it = importes_.find(csde);
    return Variant(it != importes_.end() ? it->second.toDouble() : 0.0);
  }

 private:
  std::unordered_map<int32_t, Variant> importes_;
};

// The column of ListaDeclaraciones that each value of a list row goes to.
constexpr std::pair<ListaDeclaraciones::Columna, RegUltimaDeclaracion::Campo> kColumnasListaDeclaraciones[] =
    {
        {ListaDeclaraciones::CSDE, RegUltimaDeclaracion::CSDE},
        {ListaDeclaraciones::EJERCICIO, RegUltimaDeclaracion::EJERCICIO},
        {ListaDeclaraciones::PERIODICIDAD, RegUltimaDeclaracion::PERIODICIDAD},
        {ListaDeclaraciones::PERIODO, RegUltimaDeclaracion::PERIODO},
        {ListaDeclaraciones::MODELO, RegUltimaDeclaracion::MODELO},
        {ListaDeclaraciones::TIPOLOGIA, RegUltimaDeclaracion::TIPOLOGIA},
        {ListaDeclaraciones::PERIODO_REPETIDO, RegUltimaDeclaracion::PERIODO_REPETIDO},
};

// ------------------------------------------------------------- the models

enum class Modelo { k430, k480 };

int32_t& Clave(cT03& fila) { return fila.KeyT03_CSDE; }
int32_t& Clave(cT04& fila) { return fila.keyT04_CSDE; }

// The model row of a return, read under its key; the database is closed again
// before the row is turned into its record.
template <class Fila>
Fila CargarFila(const std::string& ruta, int32_t csde) {
  Fila fila;
  Clave(fila) = csde;
  BaseAbierta base(ruta);
  fila.Seleccionar();
  return fila;
}

// The declarant's count of stored returns of the model, as `cambio` makes it
// from its value. A code of no declarant changes nothing.
template <class Cambio>
void CambiarContador(int32_t csco, Modelo modelo, Cambio cambio) {
  if (csco < 1) return;
  cT01 declarante;
  declarante.KeyT01_CSCO = csco;
  if (!declarante.Seleccionar()) return;
  double& contador = modelo == Modelo::k430 ? declarante.datT01_NUM430 : declarante.datT01_NUM480;
  contador = cambio(contador);
  declarante.Modificar();
}

// One more or one less in the count, never below 0.
void AjustarContador(int32_t csco, Modelo modelo, int delta) {
  CambiarContador(csco, modelo, [delta](double contador) { return std::max(0.0, contador + delta); });
}

// The model rows stored under the declarant's returns.
int32_t FilasModeloDeclarante(int32_t csco, Modelo modelo) {
  const char* sql = modelo == Modelo::k430 ? "SELECT COUNT(*) FROM T03_430DECLA WHERE T03_CSDE IN "
                                             "(SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_CSCO = ?1)"
                                           : "SELECT COUNT(*) FROM T04_480DECLA WHERE T04_CSDE IN "
                                             "(SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_CSCO = ?1)";
  dao::Recordset rs = gConexion().openRecordset(sql, {Variant(csco)});
  return rs.field(0).toLong();
}

// A new return (key 0): the common row, then the model row under the key the
// database gave the first, and one more in the declarant's count. A stored
// return: both rows rewritten; a model row that was missing is stored, and
// the count, which missed it in some way, becomes the number of model rows
// the declarant has. All of it in one transaction.
template <class Fila>
int32_t Guardar(const std::string& ruta, cT02& comun, Fila& fila, Modelo modelo) {
  BaseAbierta base(ruta);
  auto transaccion = gConexion().transaction();
  if (comun.KeyT02_CSDE == 0) {
    comun.KeyT02_CSDE = comun.Insertar();
    Clave(fila) = comun.KeyT02_CSDE;
    if (fila.Insertar()) AjustarContador(comun.datT02_CSCO, modelo, +1);
  } else {
    if (!comun.Existe()) return comun.KeyT02_CSDE;
    comun.Modificar();
    Clave(fila) = comun.KeyT02_CSDE;
    Fila guardada;
    Clave(guardada) = comun.KeyT02_CSDE;
    if (guardada.Seleccionar()) {
      fila.Modificar();
    } else if (fila.Insertar()) {
      const int32_t filas = FilasModeloDeclarante(comun.datT02_CSCO, modelo);
      CambiarContador(comun.datT02_CSCO, modelo, [filas](double) { return static_cast<double>(filas); });
    }
  }
  transaccion.commit();
  return comun.KeyT02_CSDE;
}

// Deletes the model row of a return and, when there was one and its common
// row names the declarant, takes one from the declarant's count.
template <class Fila>
void BorrarFilaModelo(int32_t csde, Modelo modelo) {
  auto transaccion = gConexion().transaction();
  Fila fila;
  Clave(fila) = csde;
  if (fila.Seleccionar()) {
    fila.Borrar();
    cT02 comun;
    comun.KeyT02_CSDE = csde;
    if (comun.Seleccionar()) AjustarContador(comun.datT02_CSCO, modelo, -1);
  }
  transaccion.commit();
}

}  // namespace

cDeclaracion::cDeclaracion() : Object("SvrZelv.cDeclaracion") {
  property("mdbname", nullptr, [this](const Variant& v) { mdbname(v.toString()); });
  method("dameResultado", [this](Args a) {
    int32_t csco = a[1].toLong();
    return Variant(dameResultado(a[0], csco));
  });
  method("ObtenerUltimaDeclaracion", [this](Args a) {
    int32_t csco = a[1].toLong();
    return Variant(ObtenerUltimaDeclaracion(a[0], csco));
  });
  method("EjerPerValidos", [this](Args a) { return Variant(EjerPerValidos(a[0].array())); });
  method("ValidarDatos430", [this](Args a) { return Variant(ValidarDatos430(a[0].array())); });
  method("ValidarDatosComunes", [this](Args a) { return Variant(ValidarDatosComunes(a[0].array())); });
  method("Cargar430", [this](Args a) {
    Cargar430(a[0].toLong(), a[1]);
    return Variant();
  });
  method("Cargar480", [this](Args a) {
    Cargar480(a[0].toLong(), a[1]);
    return Variant();
  });
  method("Guardar430", [this](Args a) { return Variant(Guardar430(a[0].array())); });
  method("Guardar480", [this](Args a) { return Variant(Guardar480(a[0].array())); });
  method("BorrarDeclaracion", [this](Args a) {
    BorrarDeclaracion(a[0].toLong());
    return Variant();
  });
  method("BorrarDatosNoComunes", [this](Args a) {
    BorrarDatosNoComunes(a[0].toLong(), a[1].toString());
    return Variant();
  });
  method("ValidarDatos480", [this](Args a) { return Variant(ValidarDatos480(a[0].array())); });
}

int32_t cDeclaracion::dameResultado(Variant& vBufferResultado, int32_t csco) {
  using namespace ListaDeclaraciones;
  Array lista;
  int32_t filas = 0;
  {
    BaseAbierta base(mdbname_);
    dao::Recordset rs = gConexion().openRecordset(cT02::SQLDeclaracionesDeclarante(1), {Variant(csco)});
    // Read while the list is open, which holds the file's state until its
    // last row is read: the count and the amounts of every return at once.
    ListaDeFilas lectura(kCampos, DeclaracionesListadas(csco));
    const ImportesDeModelo importes430(kImportes430, csco);
    const ImportesDeModelo importes480(kImportes480, csco);
    for (; !rs.eof(); rs.moveNext()) {
      FilaLista fila = FilaDeLista(rs);
      const int32_t csde = fila[RegUltimaDeclaracion::CSDE].toLong();
      Variant importe =
          fila[RegUltimaDeclaracion::TIPOLOGIA].toByte() == 1 ? importes430.De(csde) : importes480.De(csde);
      const int32_t n = lectura.NuevaFila();
      // The row's values under their own names, the amount between them.
      for (const auto& [columna, campo] : kColumnasListaDeclaraciones)
        lectura(columna, n) = std::move(fila[static_cast<size_t>(campo)]);
      lectura(IMPORTE, n) = std::move(importe);
    }
    filas = lectura.filas();
    lista = std::move(lectura).Terminar();
  }
  vBufferResultado = Variant(std::move(lista));
  return filas;
}

bool cDeclaracion::ObtenerUltimaDeclaracion(Variant& vBufferResultado, int32_t csco) {
  Array reg(RegUltimaDeclaracion::kCampos - 1);
  bool hay = false;
  {
    BaseAbierta base(mdbname_);
    dao::Recordset rs = gConexion().openRecordset(cT02::SQLDeclaracionesDeclarante(2), {Variant(csco)});
    if (!rs.eof()) {
      FilaLista fila = FilaDeLista(rs);
      for (int32_t c = 0; c < RegUltimaDeclaracion::kCampos; ++c)
        reg(c) = std::move(fila[static_cast<size_t>(c)]);
      hay = true;
    }
  }
  vBufferResultado = Variant(std::move(reg));
  return hay;
}

void cDeclaracion::Cargar430(int32_t csde, Variant& vBufferResultado) {
  vBufferResultado = Variant(Registro430(CargarFila<cT03>(mdbname_, csde)));
}

void cDeclaracion::Cargar480(int32_t csde, Variant& vBufferResultado) {
  vBufferResultado = Variant(Registro480(CargarFila<cT04>(mdbname_, csde)));
}

int32_t cDeclaracion::Guardar430(const Array& reg) {
  cT02 comun = LeerComun(reg);
  cT03 fila = Leer430(reg);
  return Guardar(mdbname_, comun, fila, Modelo::k430);
}

int32_t cDeclaracion::Guardar480(const Array& reg) {
  cT02 comun = LeerComun(reg);
  cT04 fila = Leer480(reg);
  return Guardar(mdbname_, comun, fila, Modelo::k480);
}

void cDeclaracion::BorrarDatosNoComunes(int32_t csde, const std::string& smodelo) {
  if (smodelo != "430" && smodelo != "480") return;
  BaseAbierta base(mdbname_);
  if (smodelo == "430")
    BorrarFilaModelo<cT03>(csde, Modelo::k430);
  else
    BorrarFilaModelo<cT04>(csde, Modelo::k480);
}

void cDeclaracion::BorrarDeclaracion(int32_t csde) {
  BaseAbierta base(mdbname_);
  cT02 comun;
  comun.KeyT02_CSDE = csde;
  comun.Borrar();
}

bool cDeclaracion::EjerPerValidos(const Array& reg) { return LeerVentana(reg).EjerPerValidos(); }

int16_t cDeclaracion::ValidarDatosComunes(const Array& reg) {
  cT02 comun = LeerVentana(reg);
  comun.datT02_MODELO = reg(RegDatosComunes::MODELO).toString();
  comun.datT02_CSCO = reg(RegDatosComunes::CSCO).toLong();
  // Only the duplicate search reads the user database. A record that fails
  // an earlier check, or that has nothing to search for, gets its code
  // without the file being opened; a file that cannot be opened is an error
  // only when the search must read it.
  if (const int16_t codigo = comun.ValidarDatosPropios(); codigo != kComunesValidos) return codigo;
  if (!comun.IdentidadCompleta()) return kComunesValidos;
  BaseAbierta base(mdbname_);
  return comun.ValidarDatosComunes();
}

int16_t cDeclaracion::ValidarDatos430(const Array& reg) {
  cT03 fila;
  fila.datT03_RECTIFICA = reg(RegValidacion430::RECTIFICA).toString();
  fila.datT03_BASELIQ = reg(RegValidacion430::BASELIQ).toDouble();
  fila.datT03_BASEREC = reg(RegValidacion430::BASEREC).toDouble();
  fila.datT03_CUOTAREC = reg(RegValidacion430::CUOTAREC).toDouble();
  return fila.ValidarDatos430();
}

int16_t cDeclaracion::ValidarDatos480(const Array& reg) {
  using namespace RegValidacion480;
  // Box 71 takes no part.
  cT04 fila;
  for (const auto& [campo, caja] : {std::pair{CAJA70, 70}, {CAJA73, 73}, {CAJA76, 76}, {CAJA79, 79}})
    fila.valor[static_cast<size_t>(IndiceCaja480(caja))] = reg(campo).toDouble();
  return fila.ValidarDatos480();
}
