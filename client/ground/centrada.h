// The start-up values, each loaded through the data server: the language
// letter, the accepted year and period window, and the number of declarants.
// Its language setter is the one place where the client's language changes.
#pragma once

#include <QString>
#include <cstdint>

class CEntrada {
 public:
  // NUMDECLA = the number of declarants in the user database.
  void InicializarContadores();
  // Stores the language letter in the user database.
  void ModificarIdioma(const QString& letra);
  // IDI = the language letter stored in the user database; gIdioma stays.
  void LeerIdioma();
  // Loads EJERMIN, EJERMAX, PERMIN and PERMAX from the reference database.
  void LeerEjercicioPeriodoMinMax();

  // The language letter: "C" Spanish, "E" Basque.
  const QString& IDI() const { return idi_; }
  // Stores the letter in the user database and switches the client to it:
  // gIdioma and the date form follow. Windows refresh their own captions.
  // When the database cannot store it, nothing changes and the error goes on.
  void SetIDI(const QString& letra);

  // First and last accepted year of a return, and the periods that go with
  // them: together they bound the accepted year-period window.
  int16_t EJERMIN = 0;
  int16_t EJERMAX = 0;
  int16_t PERMIN = 0;
  int16_t PERMAX = 0;
  // Number of declarants stored, as last counted.
  int32_t NUMDECLA = 0;

 private:
  QString idi_;
};

// The shared instance (see globales.h for how shared objects are reached).
CEntrada& gEntrada();
