/*
 * Implements the shared model 430 record: its reset for a new return, the load from the data
 * server, the records sent for checking and saving, and the quota arithmetic. kCampos430 maps each
 * Reg430 slot to an amount member or a rate member, so the load and the save walk one table.
 * Amounts travel as doubles of hundredths, and rates are converted between percent and hundredths
 * of a percent with TasaCentesimas and TasaPorcentaje.
 */
#include "returns/cdatos430.h"

#include "common/registros.h"
#include "ground/globales.h"
#include "ground/importes.h"
#include "ground/servidor.h"
#include "returns/cdecresumen.h"
#include "returns/cuotas.h"

using automation::Array;
using automation::Variant;

namespace {

// The bool only forces the registration at static initialisation. The reset replaces the shared
// record with a default one.
const bool kReinicio = RegistrarReinicio([] { gDatos430() = cDatos430{}; });

// Where each slot of Reg430 lives in the record: an amount, a rate, or
// RECTIFICA (neither).
struct Campo430 {
  // Each entry must set exactly one of importe and tasa. The loops choose by importe != nullptr
  // and otherwise use tasa.
  int32_t campo;
  int64_t cDatos430::*importe;
  int32_t cDatos430::*tasa;
};
constexpr Campo430 kCampos430[] = {
    {Reg430::BASELIQ, &cDatos430::BASELIQ, nullptr},   {Reg430::TIPOLIQ, nullptr, &cDatos430::TIPOLIQ},
    {Reg430::CUOTALIQ, &cDatos430::CUOTALIQ, nullptr}, {Reg430::BASEREC, &cDatos430::BASEREC, nullptr},
    {Reg430::CUOTAREC, &cDatos430::CUOTAREC, nullptr}, {Reg430::BASETOT, &cDatos430::BASETOT, nullptr},
    {Reg430::TIPOTOT, nullptr, &cDatos430::TIPOTOT},   {Reg430::CUOTATOT, &cDatos430::CUOTATOT, nullptr},
};
// The table needs one entry per slot that kCampos - 1 counts, so a slot added to Reg430 without an
// entry stops the build.
static_assert(std::size(kCampos430) == Reg430::kCampos - 1);

// The amount leaves unscaled: 12.34 held as 1234 goes out as 1234.0.
Variant Importe(int64_t centimos) { return Variant(static_cast<double>(centimos)); }

}  // namespace

cDatos430& gDatos430() {
  static cDatos430 instancia;
  return instancia;
}

void cDatos430::SetMODO(const QString& modo) {
  modo_ = modo;
  if (modo != ModoDeclaracion::Alta) return;
  // Cleared before the rate is asked for, so that a failed fetch never leaves
  // the previous return's key or amounts behind a new return.
  CSDE = 0;
  RECTIFICA.clear();
  BASELIQ = CUOTALIQ = BASEREC = CUOTAREC = BASETOT = CUOTATOT = 0;
  // TasaCentesimas turns the percent into hundredths, so 6 percent becomes 600. The month's line
  // and the totals share that one rate.
  const int32_t tasa = TasaCentesimas(CalcularTipo());
  TIPOLIQ = tasa;
  TIPOTOT = tasa;
}

void cDatos430::CargarDeclaracion(int32_t csde) {
  Variant buffer;
  ObjetoServidor(ClaseServidor::Declaracion)->call("Cargar430", Variant(csde), buffer);
  // Converted whole before anything is stored, so that a bad value leaves
  // the record as it was.
  cDatos430 cargado = *this;
  const Array& reg = buffer.array();
  cargado.RECTIFICA = QString::fromStdString(reg.at(Reg430::RECTIFICA).toString());
  for (const Campo430& c : kCampos430) {
    const Variant& valor = reg.at(c.campo);
    if (c.importe != nullptr)
      cargado.*c.importe = ImporteDeVariant(valor);
    else
      cargado.*c.tasa = TasaCentesimas(valor.toSingle());
  }
  *this = std::move(cargado);
}

int16_t cDatos430::ValidarDatos430(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declaracion)->call("ValidarDatos430", reg).toInteger();
}

int32_t cDatos430::GuardarDeclaracion(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declaracion)->call("Guardar430", reg).toLong();
}

float cDatos430::CalcularTipo() {
  const cDecResumen& resumen = gDecResumen();
  return ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call("ObtenerTipoImpositivo", Variant(resumen.EJERCICIO), Variant(resumen.PERIODO))
      .toSingle();
}

// The month's quota is computed first, so that CUOTATOT adds the new CUOTALIQ and not the previous
// one.
void cDatos430::CalcularCuotas() {
  CUOTALIQ = CalcularCuota(BASELIQ, TIPOLIQ);
  BASETOT = SumarImportes(BASEREC, BASELIQ);
  CUOTATOT = SumarImportes(CUOTAREC, CUOTALIQ);
}

Variant cDatos430::RegValidacion430() const {
  // Only the four slots below are set; any other slot stays empty.
  Array reg(RegValidacion430::kCampos - 1);
  reg.at(RegValidacion430::RECTIFICA) = RECTIFICA.toStdString();
  reg.at(RegValidacion430::BASELIQ) = Importe(BASELIQ);
  reg.at(RegValidacion430::BASEREC) = Importe(BASEREC);
  reg.at(RegValidacion430::CUOTAREC) = Importe(CUOTAREC);
  return Variant(std::move(reg));
}

Variant cDatos430::RegGuardar430() const {
  // RegGuardarComun fills the common part. RECTIFICA and each table slot are then placed at the
  // index DeReg430 maps them to, with rates turned back into percent.
  Array reg = RegGuardarComun(RegGuardar430::kCampos, CSDE);
  reg.at(RegGuardar430::DeReg430(Reg430::RECTIFICA)) = RECTIFICA.toStdString();
  for (const Campo430& c : kCampos430)
    reg.at(RegGuardar430::DeReg430(c.campo)) =
        c.importe != nullptr ? Importe(this->*c.importe) : Variant(TasaPorcentaje(this->*c.tasa));
  return Variant(std::move(reg));
}
