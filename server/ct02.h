// Row class of T02_COMUNDECLA: the common part of a return, either model.
#pragma once

#include <cstdint>
#include <string>

#include "automation/variant.h"

// CodigosDatosComunes: the first failed check of a new return's identity.
enum CodigoDatosComunes : int16_t {
  kComunesValidos = 0,
  kComunesSinEjercicio = 1,
  kComunesSinPeriodo = 2,
  kComunesSinModelo = 3,
  kComunesFueraDeVentana = 4,
  kComunesDuplicada = 5,
};

class cT02 {
 public:
  // The accepted window of years and periods, set by the return checks.
  int16_t EJERMIN = 0;
  int16_t EJERMAX = 0;
  int16_t PERMIN = 0;
  int16_t PERMAX = 0;

  int32_t KeyT02_CSDE = 0;
  int32_t datT02_CSCO = 0;
  int16_t datT02_EJERCICIO = 0;
  uint8_t datT02_PERIODICIDAD = 0;  // 1 monthly, 2 annual
  uint8_t datT02_PERIODO = 0;
  std::string datT02_MODELO;  // "430" or "480"
  uint8_t datT02_TIPOLOGIA = 0;

  // A row with this key exists (key 1 or more, else false).
  bool Existe();
  // The declarant already has a return of this year, periodicity and period,
  // whatever its model (all four 1 or more, else false).
  bool ExisteDeclaracionAlta();
  // Inserts the row and returns the key the database gave it. The key
  // property is not changed.
  int32_t Insertar();
  // Deletes / rewrites the row of this key (key 1 or more, else false); true
  // also when no row has that key.
  bool Borrar();
  bool Modificar();
  // Loads the row of this key (key 1 or more, else false and nothing read):
  // true when found; else the six value properties are cleared, the key kept.
  bool Seleccionar();

  // The keys of the declarant datT02_CSCO's returns in ascending order, as a
  // one-dimensional array of one element per return (one empty element when
  // there is none); true when there is at least one.
  bool ObtenerDeclaracionesDeclarante(automation::Variant& vBufferResultado);
  // The returns list statement of a declarant: CSDE, EJERCICIO, PERIODICIDAD,
  // PERIODO, MODELO, TIPOLOGIA and PERIODO again, by year, periodicity and
  // period, ascending when iorden is 1, else descending. Its one parameter,
  // ?1, is the declarant: run it with {datT02_CSCO}. Runs nothing.
  static std::string SQLDeclaracionesDeclarante(int16_t iorden);
  // The declarant's model 430 returns of the year datT02_EJERCICIO as a list
  // indexed (column, row): column 0 CSDE, column 1 PERIODO, ascending CSDE;
  // one row of empty values when there is none. True when there is at least one.
  bool ObtNumDeclaraciones430(automation::Variant& vBufferResultado);

  // The year, periodicity and period lie in the accepted window EJERMIN ..
  // EJERMAX, PERMIN .. PERMAX. PERMIN bounds the monthly returns of the first
  // year only; at the last year a monthly return needs a period up to PERMAX
  // and the annual return needs PERMAX 13 (the whole year).
  bool EjerPerValidos() const;
  // The checks of a return about to be created, in order: year, model,
  // period, window (ValidarDatosPropios, which reads no database), and no
  // stored return of the declarant with the same year, periodicity and
  // period, whatever its model (ExisteDeclaracionAlta, which reads the open
  // database and only when IdentidadCompleta). A CodigoDatosComunes.
  int16_t ValidarDatosComunes();
  int16_t ValidarDatosPropios() const;
  // Declarant, year, periodicity and period all 1 or more: the duplicate
  // search has something to look for.
  bool IdentidadCompleta() const;
};
