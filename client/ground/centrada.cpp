/*
 * Loads and stores the start-up values through the data server objects: the declarant count and
 * the language from the default database, and the year and period limits from the reference one.
 * SetIDI keeps the cached letter, the stored letter and the applied language in step, and gEntrada
 * returns the one shared instance, made on first use.
 */
#include "ground/centrada.h"

#include "common/registros.h"
#include "ground/cfecha.h"
#include "ground/idioma.h"
#include "ground/servidor.h"

using automation::Variant;

void CEntrada::InicializarContadores() {
  NUMDECLA = ObjetoServidor(ClaseServidor::DatosGeneral)->call("NumeroDeclarantes").toLong();
}

void CEntrada::ModificarIdioma(const QString& letra) {
  ObjetoServidor(ClaseServidor::DatosGeneral)->call("CambiarIdioma", Variant(letra.toStdString()));
}

void CEntrada::LeerIdioma() {
  idi_ =
      QString::fromStdString(ObjetoServidor(ClaseServidor::DatosGeneral)->call("ObtenerIdioma").toString());
}

void CEntrada::LeerEjercicioPeriodoMinMax() {
  Variant buffer;
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)->call("DameEjerPerMinMax", buffer);
  const automation::Array& reg = buffer.array();
  EJERMIN = reg.at(RegEjerPerMinMax::EJERMIN).toInteger();
  EJERMAX = reg.at(RegEjerPerMinMax::EJERMAX).toInteger();
  PERMIN = reg.at(RegEjerPerMinMax::PERMIN).toInteger();
  PERMAX = reg.at(RegEjerPerMinMax::PERMAX).toInteger();
}

void CEntrada::SetIDI(const QString& letra) {
  const QString anterior = idi_;
  idi_ = letra;
  try {
    ModificarIdioma(letra);
  } catch (...) {
    // The language stays the one the database still holds.
    idi_ = anterior;
    throw;
  }
  // Applied only after the database has accepted the letter, so a failed store leaves the running
  // language as it was.
  AplicarIdioma(letra);
}

CEntrada& gEntrada() {
  static CEntrada instancia;
  return instancia;
}
