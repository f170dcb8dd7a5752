// Row class of T01_DECLARANTES: one declarant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "automation/variant.h"
#include "common/registros.h"

// How a column of T01_DECLARANTES is held by the row object and stored.
enum class TipoT01 {
  Clave,     // the key, 32-bit, given by the database
  Texto,     // a text, stored as it is
  Entero,    // a 32-bit number
  Codigo,    // a digit text, stored as the number its digits form
  Telefono,  // a code whose stored 0 means none
  Contador,  // a count of returns, double
};

class cT01 {
 public:
  int32_t KeyT01_CSCO = 0;
  std::string datT01_DOMICILIO;
  std::string datT01_DNI;
  std::string datT01_NOMBRE;
  std::string datT01_VIA;
  int32_t datT01_NUMERO = 0;
  std::string datT01_LETRA;
  std::string datT01_ESCALERA;
  std::string datT01_PISO;
  std::string datT01_MANO;
  // Codes held as digit texts and stored as the number the digits form, so
  // they come back without leading zeros ("01001" reads back as "1001").
  std::string datT01_CODPROV;
  std::string datT01_CODPOS;
  std::string datT01_CODMUN;
  std::string datT01_NOMMUN;
  double datT01_NUM430 = 0;
  double datT01_NUM480 = 0;

  // The telephone, stored as a number like the codes; 0 means none, so the
  // text "0" reads as the empty text.
  std::string datT01_TELEFONO() const { return telefono_ == "0" ? std::string() : telefono_; }
  void datT01_TELEFONO(std::string telefono) { telefono_ = std::move(telefono); }

  // One column: its name, how it is held and stored, and the property that
  // holds it (the one pointer of its kind).
  struct Columna {
    const char* nombre;
    TipoT01 tipo;
    int32_t cT01::*entero;     // Clave, Entero
    std::string cT01::*texto;  // Texto, Codigo, Telefono
    double cT01::*contador;    // Contador
  };
  // Every column in table order, which is also the order of RegDeclarante's
  // slots: the statements, the reading of a row and the declarant record are
  // all made from this one list.
  static const std::array<Columna, RegDeclarante::kCampos> kColumnas;

  // The value of column k as the declarant record carries it out: the key
  // and NUMERO as 32-bit numbers, texts and codes as texts (TELEFONO "" for
  // none), the counts as doubles.
  automation::Variant Campo(int32_t k) const;
  // Sets column k from a slot of a declarant record to save: texts and codes
  // as given, the key as a whole number, NUMERO and the counts as the leading
  // number of their text (NUMERO rounded, halves to even).
  void PonerCampo(int32_t k, const automation::Variant& valor);

  // A row with this key and this DNI exists (key 1 or more, else false).
  bool Existe();
  // Another declarant (a different key) has this DNI (DNI not empty, else false).
  bool DniDuplicado();
  // Inserts the row, the database giving it a key never given before, which
  // the key property then takes; nothing and false when the DNI is empty.
  bool Insertar();
  // Writes every column but the key into the row of this key (key 1 or more,
  // else false); true also when no row has that key.
  bool Modificar();
  // Loads the row of this key: true when found; else every property is
  // cleared (key 0, texts empty, numbers 0) and the result is false.
  bool Seleccionar();
  // Deletes the row of this key (key 1 or more, else false).
  bool Borrar();
  // A declarant with this DNI exists (DNI not empty, else false).
  bool ExisteDeclaranteAlta();
  // The key of the first declarant with this DNI; 0 when none or the DNI is empty.
  int32_t ExisteDeclaranteAltaCSCO();
  int32_t ObtenerCodigoDeclarante() { return ExisteDeclaranteAltaCSCO(); }

  // The declarant list statement: the list columns, or every column when
  // exporting, of the stored declarants, ordered by DNI (iorder 1, blind to
  // case) or name (iorder 2, as a Spanish reader expects). It takes no
  // parameter. Runs nothing.
  static std::string SQLBusqueda(int16_t iorder, bool bexportar);
  // The same list in key order, for a caller that orders the rows itself.
  static std::string SQLBusquedaPorClave(bool bexportar);

  // The check of a declarant typed in the data window, over DNI, NOMBRE,
  // DOMICILIO, CODPROV, CODPOS, CODMUN, NOMMUN and TELEFONO: 0 when valid,
  // else the code of the first failed check (CodigosValidacionDeclarante).
  // Opens no database; the tax number goes to the outside library.
  int16_t ValidarDatosDeclarante();

 private:
  std::string telefono_;
};
