// The model 430 return being edited or printed: a month's liquidation (base,
// rate, quota), the rectification of earlier periods (base and quota, only
// while RECTIFICA is "X") and the totals that the form prints.
//
// Amounts are whole hundredths of the currency unit; rates whole hundredths
// of a percent (returns/cuotas.h). Each operation that reaches the data
// server makes one call on a fresh object; a failing call raises and leaves
// the record as it was, unless the operation says otherwise.
#pragma once

#include <QString>
#include <cstdint>

#include "automation/variant.h"
#include "returns/mododeclaracion.h"

class cDatos430 {
 public:
  int32_t CSDE = 0;   // the return's key; 0 a new return
  QString RECTIFICA;  // "X": the return rectifies earlier periods; "" it does not
  // The liquidation line of the month.
  int64_t BASELIQ = 0;
  int32_t TIPOLIQ = 0;
  int64_t CUOTALIQ = 0;
  // The rectification of earlier periods.
  int64_t BASEREC = 0;
  int64_t CUOTAREC = 0;
  // The totals.
  int64_t BASETOT = 0;
  int32_t TIPOTOT = 0;
  int64_t CUOTATOT = 0;

  const QString& MODO() const { return modo_; }
  // Stores the mode. "A" resets the record for a new return of the period
  // that gDecResumen holds: the key, RECTIFICA and every amount are cleared
  // first, then both rates become the rate in force (CalcularTipo). When the
  // rate cannot be fetched the error goes on with the record cleared and the
  // rates as they were.
  void SetMODO(const QString& modo);

  // Loads the stored return `csde` into RECTIFICA, the amounts and the rates;
  // CSDE and MODO are left alone. A key without a stored row gives an empty
  // return.
  void CargarDeclaracion(int32_t csde);
  // The data server's check of a RegValidacion430 (CodigosValidacion430).
  int16_t ValidarDatos430(automation::Variant& reg);
  // Saves a RegGuardar430 and returns the key the data server gives: the new
  // key for a new return (CSDE is not changed), the given one otherwise.
  int32_t GuardarDeclaracion(automation::Variant& reg);
  // The rate in force for gDecResumen's EJERCICIO and PERIODO, in percent; 0
  // when there is none.
  float CalcularTipo();

  // The quota of the month from TIPOLIQ and BASELIQ, then the totals:
  // BASETOT = BASEREC + BASELIQ, CUOTATOT = CUOTAREC + CUOTALIQ. The rates
  // are never changed.
  void CalcularCuotas();

  // The records that the model 430 window sends: the check's four slots, and
  // the save's sixteen (in an array of seventeen whose last slot stays empty)
  // with the declarant and the return's identity from gDecResumen.
  automation::Variant RegValidacion430() const;
  automation::Variant RegGuardar430() const;

 private:
  QString modo_;
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cDatos430& gDatos430();
