// The current declarant: the working copy that the declarant data window
// shows and edits, and the calls through which the client loads, checks,
// saves and deletes a declarant in the data server. The printed forms load
// it by code and read the address from it.
#pragma once

#include <QString>
#include <cstdint>

#include "automation/variant.h"

// Codes of MODO (ModoDeclarante): "A" a new declarant, "C" an existing one,
// which the data window loads by CSCO.
namespace ModoDeclarante {
inline const QString Alta = QStringLiteral("A");
inline const QString Consulta = QStringLiteral("C");
}  // namespace ModoDeclarante

// The home province: its municipalities are coded in the reference
// database; a declarant of any other province writes the municipality name.
inline const QString kProvinciaPropia = QStringLiteral("20");

class cDecDatos {
 public:
  const QString& MODO() const { return modo_; }
  // Stores the mode; "A" (exactly) also puts every other field to the
  // defaults of a new declarant: no code, street type "CL", the home
  // province with its name, every other text "" and every number 0.
  void SetMODO(const QString& modo);

  int32_t CSCO = 0;  // the declarant's code; 0 a new declarant
  QString DNI;       // tax identification number (NIF/CIF)
  QString NOMBRE;    // surnames and name, or company name
  QString VIA;       // street-type code
  QString DOMICILIO;
  int32_t NUMERO = 0;  // house number; 0 none
  QString LETRA;
  QString ESCALERA;
  QString PISO;
  QString MANO;
  QString CODPROV;    // province code, two digits
  QString NOMPROV;    // province name, upper case
  QString CODPOS;     // postal code, five digits once loaded
  QString CODMUN;     // municipality code of the home province's list
  QString NOMMUN;     // municipality name outside the home province
  QString TELEFONO;   // digits; "" none
  double NUM430 = 0;  // the declarant's stored model 430 returns
  double NUM480 = 0;  // and model 480 returns

  // The codes of every failed check of one line of the exchange file
  // (RegImportacion in, ListaErroresImportacion out).
  automation::Variant ValidarDatosImportar(automation::Variant& reg);
  // Deletes the declarant CSCO and all its returns; a code without a
  // declarant deletes nothing.
  void BorrarDeclarante();
  // Fills every field but MODO and CSCO with the declarant `csco` (empty
  // texts and zeros when there is none): the province code as two digits,
  // a postal code that is not 0 as five, and the province name in the
  // current language.
  void CargarDeclarante(int32_t csco);
  // The result code of the declarant check (RegValidacionDeclarante): 0
  // valid, else the first failed check.
  int16_t ValidarDatosDeclarante(automation::Variant& reg);
  // The code of the declarant with that tax number; 0 none.
  int32_t ObtenerCodigoDeclarante(const QString& dni);
  // Stores a RegDeclarante: 0 saved, 1 a new declarant's tax number is
  // stored already, 2 a changed tax number belongs to another declarant.
  int16_t GuardarDeclarante(automation::Variant& reg);

 private:
  QString modo_;
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cDecDatos& gDecDatos();

// The records built from the fields: every stored field for
// GuardarDeclarante, and the checked ones for ValidarDatosDeclarante.
automation::Variant RegDeclaranteDe(const cDecDatos& datos);
automation::Variant RegValidacionDeclaranteDe(const cDecDatos& datos);

// The declarant window's pick lists: one of its statements run on the
// reference database; the buffer receives the list of codes and names.
void LeerVias(const QString& sql, automation::Variant& buffer);
void LeerProvincias(const QString& sql, automation::Variant& buffer);
void LeerMunicipios(const QString& sql, automation::Variant& buffer);
