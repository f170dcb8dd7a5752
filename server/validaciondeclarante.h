// The treasury's rules for a declarant's tax identification and address: the
// pieces shared by the check of a declarant typed in the data window
// (cT01::ValidarDatosDeclarante, first failed check) and the whole check of a
// line of the exchange file (every failed check).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/variant.h"

namespace validaciondeclarante {

// The tax number is accepted: the outside library's ValidaNifCif takes it and
// it is neither "000000" nor "0000000". The library's object lives in the
// thread's gMiscelaneos only for the check.
bool NifCifAceptado(const std::string& dni);

// A text is numeric when, blanks at either end ignored, it is a decimal
// number: an optional sign, digits and an optional point-decimal part. An
// empty or all-blank text is not.
bool EsNumerico(std::string_view texto);

// Characters of a UTF-8 text, not bytes: its length, and its first or last n
// characters (the whole text when it is shorter).
size_t Longitud(std::string_view texto);
std::string_view Izquierda(std::string_view texto, size_t n);
std::string_view Derecha(std::string_view texto, size_t n);

// The check of one line of the exchange file (RegImportacion: twelve texts,
// blanks kept) against the reference database at rutaLec. The result is
// ListaErroresImportacion: two dimensions (0 to 0, 0 to n), the n failed
// codes as 16-bit integers at (0, 0) to (0, n - 1) in check order, (0, n)
// empty. idioma (0 Spanish, else Basque) chooses the province name looked up.
automation::Array ValidarDatosImportar(const automation::Array& registro, const std::string& rutaLec,
                                       int16_t idioma);

}  // namespace validaciondeclarante
