/*
 * Rounds record numbers to a given number of decimals and turns empty values into zero.
 */
#include "ground/numeros.h"

#include <cmath>

using automation::Variant;

double Redondear(double d, int16_t decimales) {
  if (decimales > 6) return d;
  const double signo = d < 0 ? -1.0 : 1.0;
  const double entero = signo * std::floor(std::fabs(d));
  const double escala = std::pow(10.0, decimales);
  const double fraccion = std::fabs(d - entero) * escala;
  double redondeada = std::floor(fraccion);
  // Example: -2.346 to 2 decimals gives entero -2 and fraccion 34.6, which rounds up to 35, so the
  // result is -2.35.
  if (fraccion - redondeada >= 0.5) redondeada += 1.0;
  return signo * redondeada / escala + entero;
}

Variant VacioACero(const Variant& valor) {
  if (valor.isEmpty() || (valor.type() == automation::VarType::String && valor.toString().empty()))
    return Variant(int16_t{0});
  return valor;
}
