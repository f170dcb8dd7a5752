// Odds and ends of the outside library that the program calls by name: the
// check of a Spanish tax identification number (NIF, NIE or CIF).
#pragma once

#include <cstdint>
#include <string_view>

#include "automation/object.h"

class cMiscelaneos : public automation::Object {
 public:
  cMiscelaneos();

  // True when `nif` is a valid personal number (DNI/NIF), foreigner's number
  // (NIE, and the K, L, M forms) or entity number (CIF): exactly nine
  // characters, letters in either case, control character right.
  static bool ValidaNifCif(std::string_view nif);

  // Language of the library's texts: 0 Spanish, anything else Basque.
  bool enEuskera() const { return idioma_ != 0; }

 private:
  int16_t idioma_ = 0;
};
