// The public service of everything that is neither a declarant nor a return:
// the pick lists of street types, provinces and municipalities and the names
// behind their codes, the tax rates, the accepted year and period window, the
// update address, the number of declarants and the two user settings.
// Created by name ("SvrZelv.cDatosGeneral"); each member opens the file named
// by mdbname and closes it before it returns. The import check of declarants
// uses the look-ups directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/object.h"

// The names behind a code in the reference database at `ruta`, as the
// members of cDatosGeneral of the same names give them; each look-up opens
// and closes the file. The import check of declarants makes no object for
// them.
namespace nombresdereferencia {
std::string DescriVia(const std::string& ruta, std::string_view scod);
std::string NombreProvincia(const std::string& ruta, std::string_view scod, int16_t iidioma);
std::string NombreMunicipio(const std::string& ruta, std::string_view scod);
}  // namespace nombresdereferencia

class cDatosGeneral : public automation::Object {
 public:
  cDatosGeneral();

  // The database file that the next member opens: the reference database for
  // lists, names, rates, the year window and the update address, the user
  // database for the count of declarants and the settings.
  void mdbname(std::string ruta) { mdbname_ = std::move(ruta); }

  // User database.
  int32_t NumeroDeclarantes();
  // RegEjerPerMinMax: first and last accepted year, first period of the first
  // year, last period of the last year; four empty slots when there is no row.
  automation::Array DameEjerPerMinMax();

  // ListaCodigos (column, row): 0 the code, 1 the name; one row of two empty
  // values when the list is empty. Only the client's own statements are run:
  // the Spanish or Basque list of each member, matched ignoring case and the
  // blanks around it; any other text raises and runs nothing. The list comes
  // ordered by name as a Spanish reader expects.
  automation::Array CargarVias(std::string_view scadena);
  automation::Array CargarProvincias(std::string_view scadena);
  automation::Array CargarMunicipios(std::string_view scadena);

  // Names behind a code, "" when none. The Spanish name of a street type and
  // the name of a province (Basque when iidioma is not 0) come in capitals;
  // a municipality's as stored. Province and municipality codes are the
  // number their leading digits form.
  std::string ObtenerDescriVia(std::string_view scod);
  std::string ObtenerNombreProvincia(std::string_view scod, int16_t iidioma);
  std::string ObtenerNombreMunicipio(std::string_view scod);

  // The rate in force in that month of that year; 0 when none.
  float ObtenerTipoImpositivo(int16_t iejercicio, int16_t iperiodo);
  // ListaTiposEjercicio: slot 0 the rate at the end of the year (empty when
  // none); slot 1, only when the rate changed during the year after January,
  // the rate before the change.
  automation::Array ObtenerTipoAnual(int16_t iejercicio);

  // The update address; "" when none is stored.
  std::string URLAct();

  // User settings. A missing or null value reads as its default ("C", 0); a
  // write with no settings row makes the row, the other setting taking its
  // default (language "C", update check not decided yet).
  std::string ObtenerIdioma();
  int16_t ObtenerActOnline();
  void CambiarIdioma(std::string_view sidioma);
  void GuardarActOnline(int16_t intActOnline);

 private:
  struct DefinicionLista;
  static const DefinicionLista kVias, kProvincias, kMunicipios;
  automation::Array CargarLista(const DefinicionLista& lista, std::string_view scadena);

  std::string mdbname_;
};
