/*
 * Implements the model 480 record. Boxes live in a fixed array indexed by Reg480 slot, except box
 * 71, which has no slot and is kept in c71_. Every read and write of a box goes through Campo,
 * which maps the box number to its slot and throws for numbers with none; rate boxes are also
 * checked against 32 bits. SetMODO("A") clears the record and fetches the year's rates,
 * CargarDeclaracion fills it from the data server, and CalcularValores derives the totals and
 * quotas. The two Reg builders turn the boxes into the arrays sent for checking and saving.
 */
#include "returns/cdatos480.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "ground/globales.h"
#include "ground/importes.h"
#include "ground/servidor.h"
#include "returns/cdecresumen.h"
#include "returns/cuotas.h"

using automation::Array;
using automation::Variant;

namespace {

// Hands RegistrarReinicio a function that replaces the shared record with a default one (all boxes
// 0, empty mode, CSDE 0, MODIFICADO false); the result is stored only so the call runs during
// static initialisation.
const bool kReinicio = RegistrarReinicio([] { gDatos480() = cDatos480{}; });

// The slot of Reg480 that holds a box; box 71 has none.
std::size_t Campo(Caja480::Caja caja) {
  // A negative slot means the number names no box of Reg480; it becomes std::out_of_range rather
  // than an index into cajas_.
  const int32_t campo = Reg480::CampoDeCaja(caja);
  if (campo < 0) throw std::out_of_range("model 480 has no box " + std::to_string(caja));
  return static_cast<std::size_t>(campo);
}

// Only boxes 74 and 77 hold rates, and CalcularCuota and TasaPorcentaje take them as int32_t, so
// these two are range-checked on every write.
bool EsTasa(Caja480::Caja caja) { return caja == Caja480::C74_TI1 || caja == Caja480::C77_TI2; }

// Used both as a bare check, with the result dropped, and as the narrowing conversion.
int32_t Tasa(int64_t valor) {
  if (valor < std::numeric_limits<int32_t>::min() || valor > std::numeric_limits<int32_t>::max())
    throw std::out_of_range("a rate of model 480 beyond 32 bits");
  return static_cast<int32_t>(valor);
}

// The sum of one column of the operations table.
int64_t SumaColumna(const cDatos480& datos, Caja480::Caja Linea480::*columna) {
  int64_t suma = 0;
  // Walks all 23 lines through the member pointer, so &Linea480::exenta adds boxes 2, 5, 8 … 68.
  // SumarImportes raises instead of wrapping, so no partial sum is returned.
  for (const Linea480& linea : kLineas480) suma = SumarImportes(suma, datos.Caja(linea.*columna));
  return suma;
}

}  // namespace

cDatos480& gDatos480() {
  static cDatos480 instancia;
  return instancia;
}

int64_t cDatos480::Caja(Caja480::Caja caja) const {
  // Box 71 has no Reg480 slot and would make Campo throw.
  if (caja == Caja480::C71_TOT) return c71_;
  return cajas_[Campo(caja)];
}

void cDatos480::SetCaja(Caja480::Caja caja, int64_t valor) {
  if (caja == Caja480::C71_TOT) {
    c71_ = valor;
    return;
  }
  // The check raises before the store, so an out-of-range rate leaves the box unchanged.
  if (EsTasa(caja)) Tasa(valor);
  cajas_[Campo(caja)] = valor;
}

void cDatos480::SetMODO(const QString& modo) {
  modo_ = modo;
  if (modo != ModoDeclaracion::Alta) return;
  // Cleared before the rates are asked for, so that a failed fetch never
  // leaves the previous return's key or amounts behind a new return.
  CSDE = 0;
  // Both rates are saved before the fill and put back, so a failed fetch leaves the rates as they
  // were while every other box is cleared.
  const int64_t tasa1 = Caja(Caja480::C74_TI1);
  const int64_t tasa2 = Caja(Caja480::C77_TI2);
  cajas_.fill(0);
  c71_ = 0;
  cajas_[Campo(Caja480::C74_TI1)] = tasa1;
  cajas_[Campo(Caja480::C77_TI2)] = tasa2;

  Variant lista;
  // If this call raises, the record stays cleared, and the rates and MODIFICADO keep their earlier
  // values.
  CalcularTipoAnual(lista);
  const Array& tasas = lista.array();
  // An empty first slot (no rate at or before the year) counts as 0.
  const int32_t nueva1 = TasaCentesimas(tasas.at(ListaTiposEjercicio::TIPO_FINAL).toSingle());
  // Box 77 reads the earlier rate only when the list reaches slot TIPO_ANTERIOR; a shorter list
  // means the year has one rate, so box 77 becomes 0.
  const int32_t nueva2 = tasas.ubound() >= ListaTiposEjercicio::TIPO_ANTERIOR
                             ? TasaCentesimas(tasas.at(ListaTiposEjercicio::TIPO_ANTERIOR).toSingle())
                             : 0;
  // The new rates are stored only after both conversions succeed, so an Overflow from
  // TasaCentesimas keeps the old ones.
  cajas_[Campo(Caja480::C74_TI1)] = nueva1;
  cajas_[Campo(Caja480::C77_TI2)] = nueva2;
  // Set last, so it is raised only when the whole reset succeeded.
  MODIFICADO = true;
}

void cDatos480::CargarDeclaracion(int32_t csde) {
  Variant buffer;
  Variant clave(csde);
  // The data server fills buffer with the stored row for the key.
  ObjetoServidor(ClaseServidor::Declaracion)->call("Cargar480", clave, buffer);
  // Converted whole before anything is stored, so that a bad value leaves
  // the record as it was.
  const Array& reg = buffer.array();
  std::array<int64_t, Reg480::kCampos> cajas{};
  // Rate slots arrive as a Single percentage and become hundredths of a percent (6.1 gives 610);
  // every other slot is an amount.
  for (int32_t k = 0; k < Reg480::kCampos; ++k) {
    const Variant& valor = reg.at(k);
    cajas[static_cast<std::size_t>(k)] =
        Reg480::EsTasa(k) ? TasaCentesimas(valor.toSingle()) : ImporteDeVariant(valor);
  }
  // The copy keeps CSDE, MODO, ENTRADA and MODIFICADO. Box 71 is then computed from the new boxes,
  // and the record is replaced in one step at the end.
  cDatos480 cargado = *this;
  cargado.cajas_ = cajas;
  cargado.c71_ = cargado.CalcularC71();
  *this = std::move(cargado);
}

int16_t cDatos480::ValidarDatos480(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declaracion)->call("ValidarDatos480", reg).toInteger();
}

int32_t cDatos480::GuardarDeclaracion(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declaracion)->call("Guardar480", reg).toLong();
}

void cDatos480::CalcularValores() {
  // Every result first, so that an overflow changes nothing.
  const int64_t c70 = SumaColumna(*this, &Linea480::noExenta);
  const int64_t c71 = CalcularC71();
  // The stored rate is narrowed to 32 bits for CalcularCuota: a base of 50000 at 600 gives 3000.
  const int64_t c75 = CalcularCuota(Caja(Caja480::C73_BA1), Tasa(Caja(Caja480::C74_TI1)));
  const int64_t c78 = CalcularCuota(Caja(Caja480::C76_BA2), Tasa(Caja(Caja480::C77_TI2)));
  // Box 80 is typed, not derived; it is added to the two computed quotas.
  const int64_t c81 = SumarImportes(SumarImportes(c78, c75), Caja(Caja480::C80_CU3));
  // The writes start only after every value above is computed, so an overflow in any of them
  // leaves all five boxes as they were.
  SetCaja(Caja480::C70_TOT, c70);
  SetCaja(Caja480::C71_TOT, c71);
  SetCaja(Caja480::C75_CU1, c75);
  SetCaja(Caja480::C78_CU2, c78);
  SetCaja(Caja480::C81_RES, c81);
}

int64_t cDatos480::CalcularC71() const { return SumaColumna(*this, &Linea480::exenta); }

void cDatos480::CalcularTipoAnual(Variant& lista) {
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call("ObtenerTipoAnual", lista, Variant(gDecResumen().EJERCICIO));
}

bool cDatos480::NumDecl430(Variant& lista) {
  const cDecResumen& resumen = gDecResumen();
  return ObjetoServidor(ClaseServidor::Declarante)
      ->call("ObtListDecl430", lista, Variant(resumen.EJERCICIO), Variant(resumen.CSCO))
      .toBool();
}

Variant cDatos480::RegValidacion480() const {
  using namespace RegValidacion480;
  // Each of the five boxes goes as a double at its RegValidacion480 slot; box 71 is read from c71_
  // through Caja.
  Array reg(kCampos - 1);
  for (const auto& [campo, caja] : {std::pair{CAJA70, Caja480::C70_TOT},
                                    {CAJA73, Caja480::C73_BA1},
                                    {CAJA76, Caja480::C76_BA2},
                                    {CAJA79, Caja480::C79_BA3},
                                    {CAJA71, Caja480::C71_TOT}})
    reg.at(campo) = static_cast<double>(Caja(caja));
  return Variant(std::move(reg));
}

Variant cDatos480::RegGuardar480() const {
  // RegGuardarComun fills the key and the identity taken from gDecResumen. The loop maps each
  // Reg480 slot through DeReg480, sending rates back as a Single percentage (610 gives 6.1) and
  // amounts as double hundredths. Box 71 has no slot here, so it is not saved.
  Array reg = RegGuardarComun(RegGuardar480::kCampos, CSDE);
  for (int32_t k = 0; k < Reg480::kCampos; ++k) {
    const int64_t valor = cajas_[static_cast<std::size_t>(k)];
    reg.at(RegGuardar480::DeReg480(k)) =
        Reg480::EsTasa(k) ? Variant(TasaPorcentaje(Tasa(valor))) : Variant(static_cast<double>(valor));
  }
  return Variant(std::move(reg));
}
