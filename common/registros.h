// The slots of the records and lists that cross between the client and the
// data server as variant arrays, named once for both sides. Records are
// one-dimensional (slot); lists are indexed (column, row), except
// ListaUltimosDeclarantes, indexed (row, column). Every index starts at 0.
//
// Each record is a namespace: its slots as an enumeration, usable wherever an
// index is (reg(RegDeclarante::DNI)), and kCampos, its number of slots (of
// columns for a list). A record whose slots repeat another's keeps that
// record's names. The header holds no type of either side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ------------------------------------------------------------ declarants

// One declarant, in the column order of T01_DECLARANTES: what
// CargarDeclarante gives and GuardarDeclarante takes.
namespace RegDeclarante {
enum Campo : int32_t {
  CSCO,
  DNI,
  NOMBRE,
  VIA,
  DOMICILIO,
  NUMERO,
  LETRA,
  ESCALERA,
  PISO,
  MANO,
  CODPROV,
  CODPOS,
  CODMUN,
  NOMMUN,
  TELEFONO,
  NUM430,
  NUM480,
};
inline constexpr int32_t kCampos = NUM480 + 1;
}  // namespace RegDeclarante

// The list of every stored declarant for the export: one row per declarant,
// its columns those of RegDeclarante.
namespace ListaExportacion {
using namespace RegDeclarante;
}  // namespace ListaExportacion

// The declarant list with place names.
namespace ListaDeclarantes {
enum Columna : int32_t {
  CSCO,
  DNI,
  NOMBRE,
  MUNICIPIO,  // the name of the coded municipality, else the one typed
  PROVINCIA,  // Spanish or Basque as asked
  NUM430,
  NUM480,
};
inline constexpr int32_t kCampos = NUM480 + 1;
}  // namespace ListaDeclarantes

// The newest declarants for the main window, indexed (row, column).
namespace ListaUltimosDeclarantes {
enum Columna : int32_t { CSCO, DNI, NOMBRE };
inline constexpr int32_t kCampos = NOMBRE + 1;
inline constexpr int32_t kFilas = 4;
}  // namespace ListaUltimosDeclarantes

// A declarant's model 430 returns of one year.
namespace ListaDecl430 {
enum Columna : int32_t { CSDE, PERIODO };
inline constexpr int32_t kCampos = PERIODO + 1;
}  // namespace ListaDecl430

// A declarant typed in the data window, for ValidarDatosDeclarante.
namespace RegValidacionDeclarante {
enum Campo : int32_t { DNI, NOMBRE, DOMICILIO, CODPROV, CODPOS, CODMUN, NOMMUN, TELEFONO };
inline constexpr int32_t kCampos = TELEFONO + 1;
}  // namespace RegValidacionDeclarante

// The fields of one line of the exchange file, for ValidarDatosImportar.
namespace RegImportacion {
enum Campo : int32_t {
  DNI,
  NOMBRE,
  DOMICILIO,
  CODPROV,
  CODPOS,
  NOMMUN,
  CODMUN,
  NUMERO,
  NUM430,
  NUM480,
  VIA,
  TELEFONO
};
inline constexpr int32_t kCampos = TELEFONO + 1;
}  // namespace RegImportacion

// --------------------------------------------------------- reference data

// A pick list of street types, provinces or municipalities.
namespace ListaCodigos {
enum Columna : int32_t { CODIGO, NOMBRE };
inline constexpr int32_t kCampos = NOMBRE + 1;
}  // namespace ListaCodigos

// The accepted year and period window as the reference database holds it.
namespace RegEjerPerMinMax {
enum Campo : int32_t { EJERMIN, EJERMAX, PERMIN, PERMAX };
inline constexpr int32_t kCampos = PERMAX + 1;
}  // namespace RegEjerPerMinMax

// The rates of a year: the one in force at its end and, when the rate
// changed during the year, the one before the change.
namespace ListaTiposEjercicio {
enum Campo : int32_t { TIPO_FINAL, TIPO_ANTERIOR };
inline constexpr int32_t kCampos = TIPO_ANTERIOR + 1;
}  // namespace ListaTiposEjercicio

// --------------------------------------------------------------- returns

// A declarant's returns.
namespace ListaDeclaraciones {
enum Columna : int32_t {
  CSDE,
  EJERCICIO,
  PERIODICIDAD,
  PERIODO,
  MODELO,
  TIPOLOGIA,
  IMPORTE,  // CUOTATOT of model 430, box 81 of model 480
  PERIODO_REPETIDO,
  VACIA,  // always empty
};
inline constexpr int32_t kCampos = VACIA + 1;
}  // namespace ListaDeclaraciones

// A declarant's latest return.
namespace RegUltimaDeclaracion {
enum Campo : int32_t { CSDE, EJERCICIO, PERIODICIDAD, PERIODO, MODELO, TIPOLOGIA, PERIODO_REPETIDO };
inline constexpr int32_t kCampos = PERIODO_REPETIDO + 1;
}  // namespace RegUltimaDeclaracion

// The row of a model 430 return.
namespace Reg430 {
enum Campo : int32_t { RECTIFICA, BASELIQ, TIPOLIQ, CUOTALIQ, BASEREC, CUOTAREC, BASETOT, TIPOTOT, CUOTATOT };
inline constexpr int32_t kCampos = CUOTATOT + 1;
// The two rates, singles; every other slot but RECTIFICA is an amount.
constexpr bool EsTasa(int32_t campo) { return campo == TIPOLIQ || campo == TIPOTOT; }
}  // namespace Reg430

// The 56 boxes of a model 480 return, in the order of the entry screens: the
// not-exempt and the exempt boxes of screen 1 (insurance classes 0 to 10),
// those of screen 2 (classes 11 to 22), then screen 3. The box of each slot
// is kCajas[slot].
namespace Reg480 {
inline constexpr std::array<int32_t, 56> kCajas = {
    1,  4,  7,  10, 13, 16, 19, 22, 25, 28, 31,      // screen 1, not exempt
    2,  5,  8,  11, 14, 17, 20, 23, 26, 29, 32,      // screen 1, exempt
    34, 37, 40, 43, 46, 49, 52, 55, 58, 61, 64, 67,  // screen 2, not exempt
    35, 38, 41, 44, 47, 50, 53, 56, 59, 62, 65, 68,  // screen 2, exempt
    70, 73, 76, 79, 74, 77, 75, 78, 80, 81,          // screen 3
};
inline constexpr int32_t kCampos = static_cast<int32_t>(kCajas.size());

// The first slot of each group of boxes.
inline constexpr int32_t kNoExentas1 = 0;
inline constexpr int32_t kExentas1 = 11;
inline constexpr int32_t kNoExentas2 = 22;
inline constexpr int32_t kExentas2 = 34;
inline constexpr int32_t kPantalla3 = 46;

// The slot of a box of the form; -1 for a box the record does not carry.
constexpr int32_t CampoDeCaja(int32_t caja) {
  for (int32_t k = 0; k < kCampos; ++k)
    if (kCajas[static_cast<std::size_t>(k)] == caja) return k;
  return -1;
}
// The two rates (boxes 74 and 77) are singles; every other slot an amount.
constexpr bool EsTasa(int32_t campo) { return campo == CampoDeCaja(74) || campo == CampoDeCaja(77); }

static_assert(CampoDeCaja(59) == 42);
static_assert(CampoDeCaja(70) == kPantalla3);
}  // namespace Reg480

// The first slots of the records that save a return of either model: the
// common row. The model's own slots follow.
namespace RegGuardar {
enum Campo : int32_t { CSDE, CSCO, EJERCICIO, PERIODICIDAD, PERIODO, MODELO, TIPOLOGIA };
// The slot of the model's first value.
inline constexpr int32_t kPrimerCampoModelo = TIPOLOGIA + 1;
}  // namespace RegGuardar

// Saving a model 430 return: the common row, then Reg430.
namespace RegGuardar430 {
using namespace RegGuardar;
// The slot that carries Reg430 slot `campo`.
constexpr int32_t DeReg430(int32_t campo) { return kPrimerCampoModelo + campo; }
inline constexpr int32_t kCampos = DeReg430(Reg430::kCampos);
}  // namespace RegGuardar430

// Saving a model 480 return: the common row, then Reg480.
namespace RegGuardar480 {
using namespace RegGuardar;
// The slot that carries Reg480 slot `campo`.
constexpr int32_t DeReg480(int32_t campo) { return kPrimerCampoModelo + campo; }
inline constexpr int32_t kCampos = DeReg480(Reg480::kCampos);
static_assert(DeReg480(Reg480::CampoDeCaja(59)) == 49);
}  // namespace RegGuardar480

// The identity of a return about to be created and the accepted window, for
// ValidarDatosComunes; EjerPerValidos reads the first kCamposVentana slots.
namespace RegDatosComunes {
enum Campo : int32_t { EJERCICIO, PERIODICIDAD, PERIODO, EJERMIN, PERMIN, EJERMAX, PERMAX, MODELO, CSCO };
inline constexpr int32_t kCampos = CSCO + 1;
inline constexpr int32_t kCamposVentana = PERMAX + 1;
}  // namespace RegDatosComunes

// The amounts of a model 430 return that its check reads.
namespace RegValidacion430 {
enum Campo : int32_t { RECTIFICA, BASELIQ, BASEREC, CUOTAREC };
inline constexpr int32_t kCampos = CUOTAREC + 1;
}  // namespace RegValidacion430

// The boxes of a model 480 return that its check reads; box 71 travels
// with them and takes no part.
namespace RegValidacion480 {
enum Campo : int32_t { CAJA70, CAJA73, CAJA76, CAJA79, CAJA71 };
inline constexpr int32_t kCampos = CAJA71 + 1;
}  // namespace RegValidacion480

// The sizes both sides rely on.
static_assert(RegDeclarante::kCampos == 17);
static_assert(ListaDeclaraciones::kCampos == 9);
static_assert(RegDatosComunes::kCampos == 9 && RegDatosComunes::kCamposVentana == 7);
static_assert(RegGuardar430::kCampos == 16);
static_assert(RegGuardar480::kCampos == 63);
