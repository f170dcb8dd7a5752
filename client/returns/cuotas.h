// The arithmetic of the return records: a quota from a base and a rate, the
// rate as the records hold it, and sums of amounts that cannot wrap.
//
// Amounts are whole hundredths of the currency unit (int64). A rate is a
// percentage with two decimals, held as whole hundredths of a percent
// (6,00 % is 600, 6,10 % is 610), so that a quota's half-hundredth ties round
// the right way: the single-precision 6,10 is 6,0999999..., and 6,10 % of
// 5,00 computed from it gives 0,30 where the exact 0,305 rounds to 0,31.
#pragma once

#include <cstdint>

// The quota of `base` hundredths at `tasa` hundredths of a percent:
// base x tasa / 10.000, rounded half away from zero to whole hundredths.
// The product is formed in 128 bits (a 13-digit base at 99,99 % does not fit
// in 64); a quota that does not fit in 64 bits raises the runtime's Overflow.
int64_t CalcularCuota(int64_t base, int32_t tasa);

// A rate in percent (as the data server hands it, a Single) in whole
// hundredths of a percent, rounded half away from zero: 6.125 gives 613. A
// value that is no finite rate of 32 bits raises the runtime's Overflow.
int32_t TasaCentesimas(double tasa);
// The rate in percent as a Single, as the records that go to the data server
// carry it.
float TasaPorcentaje(int32_t tasa);

// a + b; a sum that leaves the 64-bit range raises the runtime's Overflow.
int64_t SumarImportes(int64_t a, int64_t b);
