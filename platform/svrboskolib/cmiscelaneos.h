// Odds and ends of the outside library that the program calls by name: the
// check of a Spanish tax identification number (NIF, NIE or CIF), the name of
// the treasury department for the printed forms, and the opening of the
// online assistance pages in the desktop's browser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/object.h"

class cMiscelaneos : public automation::Object {
 public:
  cMiscelaneos();

  // True when `nif` is a valid personal number (DNI/NIF), foreigner's number
  // (NIE, and the K, L, M forms) or entity number (CIF): exactly nine
  // characters, letters in either case, control character right.
  static bool ValidaNifCif(std::string_view nif);

  // The treasury department's name in the language of Idioma.
  std::string HaciendaFiscalidad() const;

  // Open the online assistance, or the description of that service, in the
  // language of Idioma. The addresses come from the library's settings file
  // (built-in placeholders without one); only http and https addresses are
  // opened, anything else is reported to the user.
  void AccesoAyuOnline() const;
  void MostrarOnlineInfo() const;

  // Language of the library's texts: 0 Spanish, anything else Basque.
  bool enEuskera() const { return idioma_ != 0; }

 private:
  int16_t idioma_ = 0;
  // The caller's main window. Kept only: the seam the library shows its boxes
  // through owns them by the program's active window.
  int32_t parent_ = 0;
};
