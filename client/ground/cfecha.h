// Dates of the current language: the stored form is a 32-bit integer
// yyyymmdd (0 for no date), the text form dd/mm/yyyy in Spanish and
// yyyy/mm/dd in Basque, as a masked date box shows it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class cFecha {
 public:
  cFecha();

  // Language letter that fixes the date form: "C" dd/mm/yyyy, any other
  // letter yyyy/mm/dd (the shell stores only "C" or "E").
  QString fecidioma;

  // The text of a date box with nothing typed: "____/__/__" when fecidioma is
  // exactly "E", else "__/__/____".
  QString FecVacia() const;

  // yyyymmdd of a date text; 0 for the empty mask, -1 for a text that is no
  // valid date or whose year is below ejercicioMinimo.
  int32_t StringToLong(const QString& texto, int16_t ejercicioMinimo = 0) const;
  // True for the empty mask and for a valid date not before ejercicioMinimo.
  bool EsFecha(const QString& texto, int16_t ejercicioMinimo = 0) const;
  // The date text of a yyyymmdd number, or the empty mask when the number is
  // no date of eight digits.
  QString LongToString(int32_t fecha) const;

 private:
  struct Partes {
    int anio = 0;
    int mes = 0;
    int dia = 0;
  };
  // The one reading of a date text that EsFecha and StringToLong share.
  std::optional<Partes> Leer(const QString& texto, int16_t ejercicioMinimo) const;

  QString vaciaC_;
  QString vaciaE_;
};

// The shared instance (see globales.h for how shared objects are reached).
cFecha& gFecha();
