// The model 480 return being edited or printed: the annual summary of a
// declarant's premiums, two boxes for each of 23 classes of insurance (not
// exempt, exempt), the bases at the year's one or two rates, their quotas and
// the year's result. The record computes its derived boxes itself.
//
// Every box is reached by its number on the form (Caja480). Amounts are whole
// hundredths of the currency unit; the rates (boxes 74 and 77) whole
// hundredths of a percent (returns/cuotas.h). Each operation that reaches the
// data server makes one call on a fresh object; a failing call raises and
// leaves the record as it was, unless the operation says otherwise.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "automation/variant.h"
#include "common/registros.h"
#include "returns/mododeclaracion.h"

// The boxes of the form that the record holds, each named by its number.
namespace Caja480 {
enum Caja : int32_t {
  C01_VIDA = 1,
  C02_VIDA = 2,
  C04_ACC = 4,
  C05_ACC = 5,
  C07_ENF = 7,
  C08_ENF = 8,
  C10_TERR = 10,
  C11_TERR = 11,
  C13_FERR = 13,
  C14_FERR = 14,
  C16_AER = 16,
  C17_AER = 17,
  C19_MAR = 19,
  C20_MAR = 20,
  C22_MER = 22,
  C23_MER = 23,
  C25_INC = 25,
  C26_INC = 26,
  C28_AGR = 28,
  C29_AGR = 29,
  C31_OTR = 31,
  C32_OTR = 32,
  C34_OBL = 34,
  C35_OBL = 35,
  C37_VOL = 37,
  C38_VOL = 38,
  C40_RCA = 40,
  C41_RCA = 41,
  C43_RCM = 43,
  C44_RCM = 44,
  C46_NUC = 46,
  C47_NUC = 47,
  C49_OTR = 49,
  C50_OTR = 50,
  C52_CRE = 52,
  C53_CRE = 53,
  C55_CAU = 55,
  C56_CAU = 56,
  C58_PPE = 58,
  C59_PPE = 59,
  C61_DJU = 61,
  C62_DJU = 62,
  C64_ASI = 64,
  C65_ASI = 65,
  C67_DEC = 67,
  C68_DEC = 68,
  C70_TOT = 70,  // total not exempt: the sum of the not-exempt boxes
  C71_TOT = 71,  // total exempt: the sum of the exempt boxes; the data server does not keep it
  C73_BA1 = 73,  // base at the rate of box 74
  C74_TI1 = 74,  // the rate in force at the end of the year
  C75_CU1 = 75,  // 74 x 73 / 100
  C76_BA2 = 76,  // base at the rate of box 77
  C77_TI2 = 77,  // the year's earlier rate; 0 when the year has one rate
  C78_CU2 = 78,  // 77 x 76 / 100
  C79_BA3 = 79,  // base of the rectifications of earlier years
  C80_CU3 = 80,  // quota of the rectifications of earlier years, typed
  C81_RES = 81,  // 75 + 78 + 80
};
}  // namespace Caja480

// One line of the operations table: its class of insurance (the string id of
// its label, and of the heading it stands under, 0 for none), its two boxes
// and the entry screen that shows it.
struct Linea480 {
  int32_t linea;
  int32_t etiqueta;
  int32_t encabezado;
  Caja480::Caja noExenta;
  Caja480::Caja exenta;
  int32_t pantalla;
};

inline constexpr std::array<Linea480, 23> kLineas480 = {{
    {1, 171, 0, Caja480::C01_VIDA, Caja480::C02_VIDA, 1},
    {2, 172, 0, Caja480::C04_ACC, Caja480::C05_ACC, 1},
    {3, 173, 0, Caja480::C07_ENF, Caja480::C08_ENF, 1},
    {4, 174, 0, Caja480::C10_TERR, Caja480::C11_TERR, 1},
    {5, 175, 0, Caja480::C13_FERR, Caja480::C14_FERR, 1},
    {6, 176, 0, Caja480::C16_AER, Caja480::C17_AER, 1},
    {7, 177, 0, Caja480::C19_MAR, Caja480::C20_MAR, 1},
    {8, 178, 0, Caja480::C22_MER, Caja480::C23_MER, 1},
    {9, 179, 0, Caja480::C25_INC, Caja480::C26_INC, 1},
    {10, 180, 0, Caja480::C28_AGR, Caja480::C29_AGR, 1},
    {11, 181, 0, Caja480::C31_OTR, Caja480::C32_OTR, 1},
    {12, 186, 185, Caja480::C34_OBL, Caja480::C35_OBL, 2},
    {13, 187, 185, Caja480::C37_VOL, Caja480::C38_VOL, 2},
    {14, 188, 0, Caja480::C40_RCA, Caja480::C41_RCA, 2},
    {15, 189, 0, Caja480::C43_RCM, Caja480::C44_RCM, 2},
    {16, 191, 190, Caja480::C46_NUC, Caja480::C47_NUC, 2},
    {17, 192, 190, Caja480::C49_OTR, Caja480::C50_OTR, 2},
    {18, 193, 0, Caja480::C52_CRE, Caja480::C53_CRE, 2},
    {19, 194, 0, Caja480::C55_CAU, Caja480::C56_CAU, 2},
    {20, 195, 0, Caja480::C58_PPE, Caja480::C59_PPE, 2},
    {21, 196, 0, Caja480::C61_DJU, Caja480::C62_DJU, 2},
    {22, 197, 0, Caja480::C64_ASI, Caja480::C65_ASI, 2},
    {23, 198, 0, Caja480::C67_DEC, Caja480::C68_DEC, 2},
}};

// The codes of ENTRADA (EntradaPantalla480): "A" screen 1 is entered from
// the returns window (with MODO "C" it loads the return); "P" it is entered
// back from screen 2 and keeps the values in memory.
namespace EntradaPantalla480 {
inline const QString Alta = QStringLiteral("A");
inline const QString Vuelta = QStringLiteral("P");
}  // namespace EntradaPantalla480

class cDatos480 {
 public:
  // True for a new return, and once a box has changed since a stored return
  // was loaded: screen 3 saves only then.
  bool MODIFICADO = false;
  QString ENTRADA;   // EntradaPantalla480
  int32_t CSDE = 0;  // the return's key; 0 a new return

  // The value of a box: whole hundredths, or hundredths of a percent for the
  // rates. A number that names no box of the record is a programming error
  // (std::out_of_range); so is a rate beyond 32 bits.
  int64_t Caja(Caja480::Caja caja) const;
  void SetCaja(Caja480::Caja caja, int64_t valor);

  const QString& MODO() const { return modo_; }
  // Stores the mode. "A" resets the record for a new return of gDecResumen's
  // EJERCICIO: the key and every box but the rates are cleared first, then
  // the rates become the year's (CalcularTipoAnual) and MODIFICADO is set.
  // When the rates cannot be fetched the error goes on with the record
  // cleared and the rates and MODIFICADO as they were. ENTRADA is left alone.
  void SetMODO(const QString& modo);

  // Loads the stored return `csde` into every box and recomputes box 71;
  // CSDE, MODO, ENTRADA and MODIFICADO are left alone. A key without a
  // stored row gives a return of zeros.
  void CargarDeclaracion(int32_t csde);
  // The data server's check of a RegValidacion480 (CodigosValidacion480).
  int16_t ValidarDatos480(automation::Variant& reg);
  // Saves a RegGuardar480 and returns the key the data server gives: the new
  // key for a new return (CSDE is not changed), the given one otherwise.
  int32_t GuardarDeclaracion(automation::Variant& reg);
  // Recomputes boxes 70 and 71 (the column totals), 75 and 78 (the quotas of
  // the two bases at their rates) and 81 (75 + 78 + 80). Amounts that do not
  // fit in 64 bits raise the runtime's Overflow and change nothing.
  void CalcularValores();
  // The sum of the 23 exempt line boxes.
  int64_t CalcularC71() const;
  // Fills the list with the rates of gDecResumen's EJERCICIO
  // (ListaTiposEjercicio).
  void CalcularTipoAnual(automation::Variant& lista);
  // Fills the list with gDecResumen's declarant's model 430 returns of
  // EJERCICIO (ListaDecl430); true when there is one at least.
  bool NumDecl430(automation::Variant& lista);

  // The records that screen 3 sends: the check's five boxes (70, 73, 76, 79,
  // 71), and the save's 63 slots (in an array of 64 whose last slot stays
  // empty) with the declarant and the return's identity from gDecResumen.
  automation::Variant RegValidacion480() const;
  automation::Variant RegGuardar480() const;

 private:
  std::array<int64_t, Reg480::kCampos> cajas_{};  // by slot of Reg480
  int64_t c71_ = 0;
  QString modo_;
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cDatos480& gDatos480();
