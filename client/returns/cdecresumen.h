// The hand-over record between the returns window and the windows around it:
// which declarant and which return they work on, and how the returns window
// is entered. Writing "N" into MODO proposes the return the declarant should
// file next.
#pragma once

#include <QString>
#include <cstdint>

#include "automation/variant.h"

// Codes of MODO (ModoResumen): "L" list mode; any other value is new-return
// mode, in which the return identity holds the proposal.
namespace ModoResumen {
inline const QString Lista = QStringLiteral("L");
inline const QString Nueva = QStringLiteral("N");
}  // namespace ModoResumen

// Codes of ENTRADA (EntradaResumen): "A" a fresh entry for a declarant (the
// latest return is selected); any other value, "P" as written, a return to
// the window (CSDE is selected).
namespace EntradaResumen {
inline const QString Alta = QStringLiteral("A");
inline const QString Vuelta = QStringLiteral("P");
}  // namespace EntradaResumen

class cDecResumen {
 public:
  int32_t CSCO = 0;         // the current declarant
  int32_t CSDE = 0;         // the current return; 0 none
  int32_t NUMDECLASEL = 0;  // returns listed for the declarant
  QString ENTRADA;          // EntradaResumen
  QString DNI;              // the declarant's tax number, for the headings
  QString NOMBRE;           // the declarant's name, for the headings
  // The return identity: year, periodicity (1 monthly, 2 annual), period
  // (month, 12 for the annual return), model "430"/"480", typology (1, 2).
  int16_t EJERCICIO = 0;
  uint8_t PERIODICIDAD = 0;
  uint8_t PERIODO = 0;
  QString MODELO;
  uint8_t TIPOLOGIA = 0;

  const QString& MODO() const { return modo_; }
  // Stores the mode. "L" (exactly) clears the return identity; any other
  // value proposes the return that follows the declarant's latest stored
  // one, kept only when it lies inside the accepted year and period window
  // (else, and without stored returns, the identity is cleared). A failing
  // data-server call leaves the mode stored and the identity as it was.
  void SetMODO(const QString& modo);

  // The declarant's latest stored return as RegUltimaDeclaracion; false
  // when it has none.
  bool ObtenerUltimaDeclaracion(automation::Variant& vBufferResultado);
  // The data server's common check of a return to be created
  // (CodigosDatosComunes) for the 9-slot RegDatosComunes.
  int16_t ValidarDatosComunes(automation::Variant& vBufferResultado);

  // Sets the five members of the return identity to 0 or "".
  void LimpiarDeclaracion();

 private:
  QString modo_;
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cDecResumen& gDecResumen();

// RegDatosComunes of a return identity and the accepted window of gEntrada,
// read afresh: the 7-slot form for EjerPerValidos, or with the model and the
// declarant the 9-slot form for ValidarDatosComunes.
automation::Variant RegDatosComunesVentana(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo);
automation::Variant RegDatosComunesCompleto(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo,
                                            const QString& modelo, int32_t csco);

// The first slots of the records that save a return (RegGuardar430,
// RegGuardar480): the return's key `csde`, then the declarant and the return
// identity held here. The array has `campos` slots and one more, which stays
// empty; the model's own slots are the caller's.
automation::Array RegGuardarComun(int32_t campos, int32_t csde);

// The data server's window test of a return identity (EjerPerValidos).
bool EjercicioPeriodoValido(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo);

// Deletes a return: its model row ("430" or "480", which also counts the
// declarant's returns down by one), then its common row.
void BorrarDeclaracionCompleta(int32_t csde, const QString& modelo);
