// The numbers of the records as the windows round and read them.
#pragma once

#include <cstdint>

#include "automation/variant.h"

// d rounded half away from zero to n decimals (n above 6: d unchanged). The
// fraction alone is scaled, in double precision, so the whole part of a large
// amount stays exact; 2.675 to 2 decimals gives 2.67 because its scaled
// fraction is just below 67.5.
double Redondear(double d, int16_t decimales);
// The number 0 (Integer) for an empty text or an Empty value; otherwise the
// value unchanged.
automation::Variant VacioACero(const automation::Variant& valor);
