/*
 * Implements the hand-over record and the helpers that build the common records for the data
 * server. SetMODO proposes the return that follows the declarant's latest stored one. It tests
 * that proposal against the accepted window with EjerPerValidos and either stores it or clears the
 * identity. ConstruirRegDatosComunes fills a return identity together with the current window from
 * gEntrada. RegGuardarComun fills the common prefix of a save record from the shared instance.
 * BorrarDeclaracionCompleta removes the model row before the common row.
 */
#include "returns/cdecresumen.h"

#include "common/registros.h"
#include "ground/centrada.h"
#include "ground/globales.h"
#include "ground/servidor.h"

using automation::Array;
using automation::Variant;

namespace {

// Hands RegistrarReinicio a function that replaces the shared instance with a default one: no
// declarant, no return, empty mode.
const bool kReinicio = RegistrarReinicio([] { gDecResumen() = cDecResumen{}; });

Variant ConstruirRegDatosComunes(int32_t campos, int16_t ejercicio, uint8_t periodicidad, uint8_t periodo) {
  Array reg(campos - 1);
  reg.at(RegDatosComunes::EJERCICIO) = ejercicio;
  reg.at(RegDatosComunes::PERIODICIDAD) = periodicidad;
  reg.at(RegDatosComunes::PERIODO) = periodo;
  // The window is read from gEntrada on each call, so a record always carries the current limits.
  reg.at(RegDatosComunes::EJERMIN) = gEntrada().EJERMIN;
  reg.at(RegDatosComunes::PERMIN) = gEntrada().PERMIN;
  reg.at(RegDatosComunes::EJERMAX) = gEntrada().EJERMAX;
  reg.at(RegDatosComunes::PERMAX) = gEntrada().PERMAX;
  return Variant(std::move(reg));
}

}  // namespace

cDecResumen& gDecResumen() {
  static cDecResumen instancia;
  return instancia;
}

Variant RegDatosComunesVentana(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo) {
  return ConstruirRegDatosComunes(RegDatosComunes::kCamposVentana, ejercicio, periodicidad, periodo);
}

Variant RegDatosComunesCompleto(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo,
                                const QString& modelo, int32_t csco) {
  Variant reg = ConstruirRegDatosComunes(RegDatosComunes::kCampos, ejercicio, periodicidad, periodo);
  // The model and the declarant exist only in the full form; they are written into the array after
  // the shared slots are filled.
  reg.array().at(RegDatosComunes::MODELO) = modelo.toStdString();
  reg.array().at(RegDatosComunes::CSCO) = csco;
  return reg;
}

Array RegGuardarComun(int32_t campos, int32_t csde) {
  const cDecResumen& resumen = gDecResumen();
  Array reg(campos);
  // Every value except the key is read from gDecResumen at the time of the call, so its identity
  // must already describe the return being saved.
  reg.at(RegGuardar::CSDE) = csde;
  reg.at(RegGuardar::CSCO) = resumen.CSCO;
  reg.at(RegGuardar::EJERCICIO) = resumen.EJERCICIO;
  reg.at(RegGuardar::PERIODICIDAD) = resumen.PERIODICIDAD;
  reg.at(RegGuardar::PERIODO) = resumen.PERIODO;
  reg.at(RegGuardar::MODELO) = resumen.MODELO.toStdString();
  reg.at(RegGuardar::TIPOLOGIA) = resumen.TIPOLOGIA;
  return reg;
}

bool EjercicioPeriodoValido(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo) {
  Variant reg = RegDatosComunesVentana(ejercicio, periodicidad, periodo);
  return ObjetoServidor(ClaseServidor::Declaracion)->call("EjerPerValidos", reg).toBool();
}

void cDecResumen::LimpiarDeclaracion() {
  EJERCICIO = 0;
  PERIODICIDAD = 0;
  PERIODO = 0;
  MODELO.clear();
  TIPOLOGIA = 0;
}

void cDecResumen::SetMODO(const QString& modo) {
  modo_ = modo;
  // The comparison is exact, so any other text, including a lowercase "l", selects new-return
  // mode.
  if (modo == ModoResumen::Lista) {
    LimpiarDeclaracion();
    return;
  }
  Variant ultima;
  // False means the declarant has no stored return; there is then nothing to propose.
  if (!ObtenerUltimaDeclaracion(ultima)) {
    LimpiarDeclaracion();
    return;
  }
  const Array& reg = ultima.array();
  // The proposal is built in locals, so the identity stays untouched until the window test passes.
  // A call that raises leaves it as it was.
  int16_t ejercicio = reg.at(RegUltimaDeclaracion::EJERCICIO).toInteger();
  uint8_t periodicidad = reg.at(RegUltimaDeclaracion::PERIODICIDAD).toByte();
  uint8_t periodo = reg.at(RegUltimaDeclaracion::PERIODO).toByte();
  QString modelo = QString::fromStdString(reg.at(RegUltimaDeclaracion::MODELO).toString());
  uint8_t tipologia = reg.at(RegUltimaDeclaracion::TIPOLOGIA).toByte();

  // Any typology other than 1 counts as annual: after the annual return of year Y, the proposal is
  // model 430, monthly, period 1 of year Y+1.
  if (tipologia != 1) {
    // After an annual return: January of the next year.
    tipologia = 1;
    modelo = QStringLiteral("430");
    periodicidad = 1;
    periodo = 1;
    ejercicio = static_cast<int16_t>(ejercicio + 1);
  } else if (periodo == 12) {
    // After December: the annual return of the same year.
    tipologia = 2;
    modelo = QStringLiteral("480");
    periodicidad = 2;
  } else {
    // A monthly return of period 3 proposes period 4 of the same year.
    periodo = static_cast<uint8_t>(periodo + 1);
  }

  // A proposal outside the accepted window is dropped, not kept half-set.
  if (!EjercicioPeriodoValido(ejercicio, periodicidad, periodo)) {
    LimpiarDeclaracion();
    return;
  }
  EJERCICIO = ejercicio;
  PERIODICIDAD = periodicidad;
  PERIODO = periodo;
  MODELO = modelo;
  TIPOLOGIA = tipologia;
}

bool cDecResumen::ObtenerUltimaDeclaracion(Variant& vBufferResultado) {
  return ObjetoServidor(ClaseServidor::Declaracion)
      ->call("ObtenerUltimaDeclaracion", vBufferResultado, Variant(CSCO))
      .toBool();
}

int16_t cDecResumen::ValidarDatosComunes(Variant& vBufferResultado) {
  return ObjetoServidor(ClaseServidor::Declaracion)
      ->call("ValidarDatosComunes", vBufferResultado)
      .toInteger();
}

void BorrarDeclaracionCompleta(int32_t csde, const QString& modelo) {
  automation::ObjectPtr declaracion = ObjetoServidor(ClaseServidor::Declaracion);
  // The model's own rows are deleted first, then the common row.
  declaracion->call("BorrarDatosNoComunes", Variant(csde), Variant(modelo.toStdString()));
  declaracion->call("BorrarDeclaracion", Variant(csde));
}
