// The public service of a declarant's returns, of both models: the list, the
// latest return, loading, saving and deleting a return, and the checks of a
// return's identity and amounts. Created by name ("SvrZelv.cDeclaracion");
// each member that reads or writes returns opens the user database named by
// mdbname and closes it before it returns. The service alone keeps the
// declarant's counts of stored returns (T01_NUM430, T01_NUM480): they follow
// the model rows, one more for each row stored and one less for each row
// deleted, never below 0.
//
// Records are variant arrays, indexed from 0; amounts are doubles of whole
// hundredths, rates single-precision percentages.
#pragma once

#include <cstdint>
#include <string>

#include "automation/object.h"

class cDeclaracion : public automation::Object {
 public:
  cDeclaracion();

  // The user database, which the next member opens.
  void mdbname(std::string ruta) { mdbname_ = std::move(ruta); }

  // ListaDeclaraciones (column, row) of the declarant's returns, by year,
  // periodicity and period: 0 CSDE (Long), 1 EJERCICIO (Integer), 2
  // PERIODICIDAD, 3 PERIODO (Byte), 4 MODELO (String), 5 TIPOLOGIA (Byte), 6
  // the return's amount (Double: CUOTATOT of model 430, box 81 of model 480;
  // 0 without its model row), 7 PERIODO again (Byte), 8 empty. One row of
  // empty values when there is none. The result is the number of returns.
  int32_t dameResultado(automation::Variant& vBufferResultado, int32_t csco);
  // RegUltimaDeclaracion: CSDE, EJERCICIO, PERIODICIDAD, PERIODO, MODELO,
  // TIPOLOGIA and PERIODO again of the declarant's latest return (a year's
  // annual return after its months), typed as in ListaDeclaraciones; seven
  // empty slots and false when none.
  bool ObtenerUltimaDeclaracion(automation::Variant& vBufferResultado, int32_t csco);

  // Reg430 / Reg480 of a return: its model row, or "" and zeros without one.
  void Cargar430(int32_t csde, automation::Variant& vBufferResultado);
  void Cargar480(int32_t csde, automation::Variant& vBufferResultado);

  // Save the return in RegGuardar430 / RegGuardar480 and return its code. Slot
  // 0 = 0 stores a new return (its common row, its model row and one more in
  // the declarant's count); any other code rewrites the return of that code
  // when its common row exists and else writes nothing. A model row that was
  // missing is stored, and the declarant's count then becomes the number of
  // its stored model rows. All or nothing: a failure stores none of it.
  // The amounts are not checked here: the client runs the checks first.
  int32_t Guardar430(const automation::Array& reg);
  int32_t Guardar480(const automation::Array& reg);

  // Deletes the model row ("430" or "480", exactly; any other text does
  // nothing) and, when there was one, takes one from its declarant's count.
  // Then BorrarDeclaracion deletes the common row, which the first needs.
  void BorrarDatosNoComunes(int32_t csde, const std::string& smodelo);
  void BorrarDeclaracion(int32_t csde);

  // Checks (result 0: valid). RegDatosComunes: EJERCICIO, PERIODICIDAD,
  // PERIODO, EJERMIN, PERMIN, EJERMAX, PERMAX, MODELO, CSCO; EjerPerValidos
  // reads the first seven slots and opens no database. RegValidacion430:
  // RECTIFICA, BASELIQ, BASEREC, CUOTAREC. RegValidacion480: boxes 70, 73,
  // 76, 79 and 71, the last not taking part. ValidarDatosComunes opens the
  // user database only for the duplicate search: the codes of the earlier
  // checks never need the file, and a file that cannot be opened fails the
  // call only when the search has to read it.
  bool EjerPerValidos(const automation::Array& reg);
  int16_t ValidarDatosComunes(const automation::Array& reg);
  int16_t ValidarDatos430(const automation::Array& reg);
  int16_t ValidarDatos480(const automation::Array& reg);

 private:
  std::string mdbname_;
};
