#include "cdeclaracion.h"

#include <algorithm>
#include <array>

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

// Reg480 follows the entry screens, not the table: the box of each slot.
constexpr std::array<int, 56> kCajasReg480 = {
    1,  4,  7,  10, 13, 16, 19, 22, 25, 28, 31,      // screen 1, not exempt
    2,  5,  8,  11, 14, 17, 20, 23, 26, 29, 32,      // screen 1, exempt
    34, 37, 40, 43, 46, 49, 52, 55, 58, 61, 64, 67,  // screen 2, not exempt
    35, 38, 41, 44, 47, 50, 53, 56, 59, 62, 65, 68,  // screen 2, exempt
    70, 73, 76, 79, 74, 77, 75, 78, 80, 81,          // screen 3
};

// The position in kCajas480 (the table's columns) of each Reg480 slot.
constexpr std::array<int, 56> kColumnaReg480 = [] {
  std::array<int, 56> columna{};
  for (size_t k = 0; k < columna.size(); ++k) columna[k] = IndiceCaja480(kCajasReg480[k]);
  return columna;
}();

// Every slot names a stored box, and no box twice.
constexpr bool EsPermutacion(const std::array<int, 56>& columna) {
  std::array<bool, 56> vista{};
  for (int c : columna) {
    if (c < 0 || vista[static_cast<size_t>(c)]) return false;
    vista[static_cast<size_t>(c)] = true;
  }
  return true;
}
static_assert(EsPermutacion(kColumnaReg480));
static_assert(kColumnaReg480[42] == IndiceCaja480(59));

// Reg430 slots 1 to 8 (slot 0 is RECTIFICA): an amount or a rate each.
struct Campo430 {
  double cT03::*importe;
  float cT03::*tasa;
};
constexpr Campo430 kReg430[] = {
    {&cT03::datT03_BASELIQ, nullptr}, {nullptr, &cT03::datT03_TIPOLIQ},  {&cT03::datT03_CUOTALIQ, nullptr},
    {&cT03::datT03_BASEREC, nullptr}, {&cT03::datT03_CUOTAREC, nullptr}, {&cT03::datT03_BASETOT, nullptr},
    {nullptr, &cT03::datT03_TIPOTOT}, {&cT03::datT03_CUOTATOT, nullptr},
};

// Where the model's slots start in RegGuardar430 and RegGuardar480.
constexpr int32_t kPrimerCampoModelo = 7;

// The return's year, periodicity and period, from three slots in a row.
void LeerPeriodo(cT02& c, const Array& reg, int32_t primero) {
  c.datT02_EJERCICIO = reg(primero).toInteger();
  c.datT02_PERIODICIDAD = reg(primero + 1).toByte();
  c.datT02_PERIODO = reg(primero + 2).toByte();
}

// Slots 0 to 6 of RegGuardar430 and RegGuardar480.
cT02 LeerComun(const Array& reg) {
  cT02 c;
  c.KeyT02_CSDE = reg(0).toLong();
  c.datT02_CSCO = reg(1).toLong();
  LeerPeriodo(c, reg, 2);
  c.datT02_MODELO = reg(5).toString();
  c.datT02_TIPOLOGIA = reg(6).toByte();
  return c;
}

void Leer430(cT03& fila, const Array& reg, int32_t primero) {
  fila.datT03_RECTIFICA = reg(primero).toString();
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kReg430)); ++i) {
    const Variant& v = reg(primero + 1 + i);
    const Campo430& campo = kReg430[i];
    if (campo.importe)
      fila.*campo.importe = v.toDouble();
    else
      fila.*campo.tasa = v.toSingle();
  }
}

Array Reg430(const cT03& fila) {
  Array r(static_cast<int32_t>(std::size(kReg430)));
  r(0) = Variant(fila.datT03_RECTIFICA);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kReg430)); ++i) {
    const Campo430& campo = kReg430[i];
    r(1 + i) = campo.importe ? Variant(fila.*campo.importe) : Variant(fila.*campo.tasa);
  }
  return r;
}

void Leer480(cT04& fila, const Array& reg, int32_t primero) {
  for (size_t k = 0; k < kColumnaReg480.size(); ++k) {
    const size_t columna = static_cast<size_t>(kColumnaReg480[k]);
    const Variant& v = reg(primero + static_cast<int32_t>(k));
    fila.valor[columna] = kCajas480[columna].rate ? TasaDecimal(v.toSingle()) : v.toDouble();
  }
}

Array Reg480(const cT04& fila) {
  Array r(static_cast<int32_t>(kColumnaReg480.size()) - 1);
  for (size_t k = 0; k < kColumnaReg480.size(); ++k) {
    const size_t columna = static_cast<size_t>(kColumnaReg480[k]);
    const double valor = fila.valor[columna];
    r(static_cast<int32_t>(k)) =
        kCajas480[columna].rate ? Variant(static_cast<float>(valor)) : Variant(valor);
  }
  return r;
}

// Slots 0 to 6 of RegDatosComunes: the return's year and period and the
// accepted window.
cT02 LeerVentana(const Array& reg) {
  cT02 c;
  LeerPeriodo(c, reg, 0);
  c.EJERMIN = reg(3).toInteger();
  c.PERMIN = reg(4).toInteger();
  c.EJERMAX = reg(5).toInteger();
  c.PERMAX = reg(6).toInteger();
  return c;
}

// One row of the returns list statement (cT02::SQLDeclaracionesDeclarante):
// CSDE, EJERCICIO, PERIODICIDAD, PERIODO, MODELO, TIPOLOGIA and PERIODO
// again, each in its column's type as the row class holds it (Long, Integer,
// Byte, Byte, String, Byte, Byte) rather than as the engine hands integers
// over. Every value is converted before any is stored, so a value its type
// cannot hold fails the member with nothing half filled.
constexpr int32_t kColumnasLista = 7;
std::array<Variant, kColumnasLista> FilaDeLista(const dao::Recordset& rs) {
  return {Variant(rs.field(0).toLong()), Variant(rs.field(1).toInteger()), Variant(rs.field(2).toByte()),
          Variant(rs.field(3).toByte()), Variant(rs.field(4).toString()),  Variant(rs.field(5).toByte()),
          Variant(rs.field(6).toByte())};
}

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
  auto transaccion = gConexion().Transaccion();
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
  auto transaccion = gConexion().Transaccion();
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
  constexpr int32_t kUltimaColumna = 8;
  constexpr int32_t kColumnaImporte = 6;
  Array lista(kUltimaColumna, 0);
  int32_t filas = 0;
  {
    BaseAbierta base(mdbname_);
    dao::Recordset rs = gConexion().openRecordset(cT02::SQLDeclaracionesDeclarante(1), {Variant(csco)});
    for (; !rs.eof(); rs.moveNext(), ++filas) {
      std::array<Variant, kColumnasLista> fila = FilaDeLista(rs);
      const int32_t csde = fila[0].toLong();
      Variant importe;
      if (fila[5].toByte() == 1) {
        cT03 m430;
        m430.KeyT03_CSDE = csde;
        m430.Seleccionar();
        importe = Variant(m430.datT03_CUOTATOT);
      } else {
        cT04 m480;
        m480.keyT04_CSDE = csde;
        m480.Seleccionar();
        importe = Variant(m480.dat("datT04_81_RES"));
      }
      if (filas > 0) lista.redimPreserve(filas);
      // The statement's first six columns, the amount, then its seventh.
      for (int32_t c = 0; c < kColumnaImporte; ++c) lista(c, filas) = std::move(fila[static_cast<size_t>(c)]);
      lista(kColumnaImporte, filas) = std::move(importe);
      lista(kColumnaImporte + 1, filas) = std::move(fila[kColumnaImporte]);
    }
  }
  vBufferResultado = Variant(std::move(lista));
  return filas;
}

bool cDeclaracion::ObtenerUltimaDeclaracion(Variant& vBufferResultado, int32_t csco) {
  Array reg(kColumnasLista - 1);
  bool hay = false;
  {
    BaseAbierta base(mdbname_);
    dao::Recordset rs = gConexion().openRecordset(cT02::SQLDeclaracionesDeclarante(2), {Variant(csco)});
    if (!rs.eof()) {
      std::array<Variant, kColumnasLista> fila = FilaDeLista(rs);
      for (int32_t c = 0; c < kColumnasLista; ++c) reg(c) = std::move(fila[static_cast<size_t>(c)]);
      hay = true;
    }
  }
  vBufferResultado = Variant(std::move(reg));
  return hay;
}

void cDeclaracion::Cargar430(int32_t csde, Variant& vBufferResultado) {
  vBufferResultado = Variant(Reg430(CargarFila<cT03>(mdbname_, csde)));
}

void cDeclaracion::Cargar480(int32_t csde, Variant& vBufferResultado) {
  vBufferResultado = Variant(Reg480(CargarFila<cT04>(mdbname_, csde)));
}

int32_t cDeclaracion::Guardar430(const Array& reg) {
  cT02 comun = LeerComun(reg);
  cT03 fila;
  Leer430(fila, reg, kPrimerCampoModelo);
  return Guardar(mdbname_, comun, fila, Modelo::k430);
}

int32_t cDeclaracion::Guardar480(const Array& reg) {
  cT02 comun = LeerComun(reg);
  cT04 fila;
  Leer480(fila, reg, kPrimerCampoModelo);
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
  comun.datT02_MODELO = reg(7).toString();
  comun.datT02_CSCO = reg(8).toLong();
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
  fila.datT03_RECTIFICA = reg(0).toString();
  fila.datT03_BASELIQ = reg(1).toDouble();
  fila.datT03_BASEREC = reg(2).toDouble();
  fila.datT03_CUOTAREC = reg(3).toDouble();
  return fila.ValidarDatos430();
}

int16_t cDeclaracion::ValidarDatos480(const Array& reg) {
  // Slot 4, box 71, takes no part.
  constexpr int kCajas[] = {70, 73, 76, 79};
  cT04 fila;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kCajas)); ++i)
    fila.valor[static_cast<size_t>(IndiceCaja480(kCajas[i]))] = reg(i).toDouble();
  return fila.ValidarDatos480();
}
