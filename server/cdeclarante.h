// The public service of declarants, created by name ("SvrZelv.cDeclarante"):
// the latest declarants, loading, saving, deleting and counting one
// declarant, the key behind a tax number, the list with place names, the full
// list for export, a declarant's monthly returns of a year, and the checks of
// a typed declarant and of an imported line. Every data member opens the user
// database named by mdbnameM (the list also the reference database named by
// mdbnameL) and closes it before it returns; records and lists travel as
// arrays in by-reference arguments.
#pragma once

#include <cstdint>
#include <string>

#include "automation/object.h"

class cDeclarante : public automation::Object {
 public:
  cDeclarante();

  void mdbnameL(std::string ruta) { mdbnameL_ = std::move(ruta); }
  void mdbnameM(std::string ruta) { mdbnameM_ = std::move(ruta); }

  // ListaUltimosDeclarantes, indexed (row, column): rows 0 to 3 the newest
  // declarants first, columns CSCO, DNI, NOMBRE; rows without one stay empty.
  automation::Array ObtenerUltimosDeclarantes();
  // Deletes the declarant and every return of it, all or nothing. -1 (true)
  // for a key of 1 or more, also when no row had it; 0 and nothing touched
  // for a smaller key.
  int16_t BorrarDeclarante(int32_t csco);
  // RegDeclarante: the 17 values in column order; key 0, empty texts and
  // zero numbers when no declarant has the key.
  automation::Array CargarDeclarante(int32_t csco);
  // The stored counts of model 430 and 480 returns; 0 and 0 when none.
  void ObtenerContadores(int32_t csco, int32_t& num430, int32_t& num480);
  // The key of the declarant with this tax number (blind to case), 0 when
  // none or the number is empty. The two names serve different callers.
  int32_t ObtenerCodigoDeclarante(const std::string& sdni);
  int32_t ExisteContribuyente(const std::string& sdni);
  // Stores a RegDeclarante: 0 saved (inserted when its key is 0, else
  // updated), 1 a new declarant's tax number is taken, 2 an existing
  // declarant's new tax number belongs to another one; nothing is written
  // for 1 and 2.
  int16_t GuardarDeclarante(const automation::Array& registro);
  // ListaDeclarantes (column, row): key, DNI, name, municipality, province
  // (Basque name when iidioma is not 0), the two counts; ordered by DNI
  // (iorder 1) or name (iorder 2). The result is the number of rows; with
  // none the list holds one row of empty values.
  int32_t dameResultado(automation::Array& lista, int16_t iorder, int16_t iidioma);
  // ListaExportacion (column, row): the 17 stored values of each declarant.
  int32_t dameResultadoExportar(automation::Array& lista, int16_t iorder);
  // ListaDecl430 (column, row): CSDE and PERIODO of the declarant's model 430
  // returns of the year, by key; true when there is at least one.
  bool ObtListDecl430(automation::Array& lista, int16_t intEjercicio, int32_t lngCSCO);

  // RegValidacionDeclarante (eight texts) to a CodigosValidacionDeclarante
  // code; needs no database.
  int16_t ValidarDatosDeclarante(const automation::Array& registro);
  // RegImportacion (twelve texts) to ListaErroresImportacion, looking names up
  // in the reference database of mdbnameL.
  automation::Array ValidarDatosImportar(const automation::Array& registro, int16_t idioma);

 private:
  std::string mdbnameL_;
  std::string mdbnameM_;
};
