/*
 * Integer arithmetic for quotas, rates and sums of amounts; any result that leaves its range
 * raises the runtime's Overflow error instead of wrapping.
 */
#include "returns/cuotas.h"

#include <cmath>
#include <limits>

#include "automation/object.h"

namespace {

[[noreturn]] void Desbordamiento() {
  throw automation::Error(automation::err::Overflow, "Zelvar", "Overflow");
}

}  // namespace

int64_t CalcularCuota(int64_t base, int32_t tasa) {
  const __int128 producto = static_cast<__int128>(base) * tasa;
  const __int128 magnitud = producto < 0 ? -producto : producto;
  // The rounding is done on the magnitude: a base of 500 at 610 gives 305000, and (305000 + 5000)
  // / 10000 = 31. A base of -500 gives -31.
  __int128 cuota = (magnitud + 5000) / 10000;  // half away from zero
  if (producto < 0) cuota = -cuota;
  if (cuota > std::numeric_limits<int64_t>::max() || cuota < std::numeric_limits<int64_t>::min())
    Desbordamiento();
  return static_cast<int64_t>(cuota);
}

int32_t TasaCentesimas(double tasa) {
  // 6.125 × 100 = 612.5, which rounds to 613; NaN and infinities fail the isfinite test.
  const double centesimas = std::round(tasa * 100.0);  // half away from zero
  if (!std::isfinite(centesimas) || centesimas > std::numeric_limits<int32_t>::max() ||
      centesimas < std::numeric_limits<int32_t>::min())
    Desbordamiento();
  return static_cast<int32_t>(centesimas);
}

float TasaPorcentaje(int32_t tasa) { return static_cast<float>(tasa / 100.0); }

int64_t SumarImportes(int64_t a, int64_t b) {
  int64_t suma = 0;
  if (__builtin_add_overflow(a, b, &suma)) Desbordamiento();
  return suma;
}
