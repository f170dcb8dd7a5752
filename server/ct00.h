// Row class of T00_GENERAL, the one row of user settings.
#pragma once

#include <cstdint>
#include <string>

class cT00 {
 public:
  int16_t ActOnline = 0;  // 1 check for updates at start, 0 do not, -1 not decided yet
  std::string Idioma;     // "C" Spanish, "E" Basque

  // Writes ActOnline / Idioma into every row; with no row nothing changes.
  void GuardarActOnline();
  // The first row's setting; 0 when the table has no row.
  int16_t ObtenerActOnline();
  // The first row's language letter, trimmed; "C" when the table has no row.
  std::string ObtenerIdioma();
  void GuardarIdioma();
};
