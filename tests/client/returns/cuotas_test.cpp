// The quota of a base at a rate, in exact hundredths.
#include "returns/cuotas.h"

#include <gtest/gtest.h>

#include <limits>

#include "automation/object.h"

namespace {

// The base is in hundredths and the rate in hundredths of a percent, so the quota is base × rate /
// 10000, rounded half away from zero. 123456 × 600 gives 7407,36 hundredths, so 7407, and 500 ×
// 610 gives 30,5, so 31. The 13-digit cases multiply to about 9,999 × 10^18, beyond int64, so the
// product must stay exact until the division.
TEST(Cuotas, QuotaRoundsTheExactProductHalfAwayFromZero) {
  const struct {
    const char* caso;
    int64_t base;
    int32_t tasa;
    int64_t cuota;
  } casos[] = {
      {"6,00 % of 1.234,56", 123456, 600, 7407},
      {"6,10 % of 5,00 is 0,305", 500, 610, 31},
      {"6,10 % of 100.000.000,00", 10000000000, 610, 610000000},
      {"5,00 % of 0,10 is 0,005", 10, 500, 1},
      {"a negative base rounds away from zero", -10, 500, -1},
      {"6,10 % of -5,00", -500, 610, -31},
      {"just below the half", 9, 500, 0},
      {"no rate", 100000, 0, 0},
      {"no base", 0, 650, 0},
      {"6,50 % of 1.000,00", 100000, 650, 6500},
      {"a 13-digit base at 99,99 %", 999999999999999, 9999, 999899999999999},
      {"a negative 13-digit base at 99,99 %", -999999999999999, 9999, -999899999999999},
  };
  for (const auto& c : casos) EXPECT_EQ(CalcularCuota(c.base, c.tasa), c.cuota) << c.caso;
}

// Twice the int64 maximum cannot be held, so rate 20000 throws Overflow, while rate 10000 gives
// the base back exactly.
TEST(Cuotas, AQuotaBeyondSixtyFourBitsIsAnOverflow) {
  try {
    CalcularCuota(std::numeric_limits<int64_t>::max(), 20000);
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), automation::err::Overflow);
  }
  EXPECT_EQ(CalcularCuota(std::numeric_limits<int64_t>::max(), 10000), std::numeric_limits<int64_t>::max());
}

// Rates round to the nearest hundredth, half away from zero: 6,125 gives 613 and -6,125 gives
// -613. The float values 6,1 and 99,99 are held slightly off and still land on 610 and 9999. A
// huge rate or NaN throws.
TEST(Cuotas, RatesInHundredthsOfAPercent) {
  const struct {
    double tasa;
    int32_t centesimas;
  } casos[] = {
      {6.1f, 610}, {6.0, 600}, {6.125, 613}, {-6.125, -613}, {0.0, 0}, {99.99f, 9999}, {8.0f, 800},
  };
  for (const auto& c : casos) EXPECT_EQ(TasaCentesimas(c.tasa), c.centesimas) << c.tasa;
  EXPECT_FLOAT_EQ(TasaPorcentaje(610), 6.1f);
  EXPECT_THROW(TasaCentesimas(1e30), automation::Error);
  EXPECT_THROW(TasaCentesimas(std::numeric_limits<double>::quiet_NaN()), automation::Error);
}

// A sum is exact while it fits int64 and throws once it would pass either end.
TEST(Cuotas, SumsThatLeaveTheRangeAreAnOverflow) {
  EXPECT_EQ(SumarImportes(-200, 700), 500);
  EXPECT_THROW(SumarImportes(std::numeric_limits<int64_t>::max(), 1), automation::Error);
  EXPECT_THROW(SumarImportes(std::numeric_limits<int64_t>::min(), -1), automation::Error);
}

}  // namespace
