/*
 * Table-driven tests of two number-text conversions. ComaAPunto turns the first comma of a text
 * into a point, gives back every other non-array value as it came, writes a fractional number as a
 * point-decimal text whatever the locale, and throws for an array. ValorNumerico reads the number
 * at the start of a text: it skips blanks even between digits, takes D as well as E for the
 * exponent and the point as the only decimal separator, throws automation::Error with
 * err::Overflow beyond the double's range, and reads values too small to hold as zero, never as
 * negative zero.
 */
#include "common/comaapunto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "automation/object.h"
#include "support/localeguard.h"

using automation::Variant;
using automation::VarType;

namespace {

// One row of the ComaAPunto table: nombre names the test instance and is all that PrintTo shows of
// the row.
struct CasoComa {
  const char* nombre;
  Variant entrada;
  Variant esperado;
};

// Run under the C locale, whose decimal separator is the point.
const CasoComa kCasosComa[] = {
    {"TextoConComa", Variant("4,5"), Variant("4.5")},
    {"SoloLaPrimeraComa", Variant("1,234,5"), Variant("1.234,5")},
    {"ComaAlPrincipio", Variant(",5"), Variant(".5")},
    {"ComaAlFinal", Variant("5,"), Variant("5.")},
    {"TextoSinComaIgual", Variant("12"), Variant("12")},
    {"TextoVacioIgual", Variant(""), Variant("")},
    {"TextoConPuntoIgual", Variant("7.5"), Variant("7.5")},
    {"LongIgual", Variant(int32_t{12}), Variant(int32_t{12})},
    {"IntegerIgual", Variant(int16_t{-3}), Variant(int16_t{-3})},
    {"VacioIgual", Variant(), Variant()},
    {"NuloIgual", Variant(automation::Null), Variant(automation::Null)},
    {"DoubleConPuntoIgual", Variant(7.5), Variant(7.5)},
    {"SingleConPuntoIgual", Variant(6.5f), Variant(6.5f)},
};

// Googletest finds this overload by argument-dependent lookup, since it sits in the same namespace
// as CasoComa, so a failing row prints its name rather than the bytes of its Variants.
void PrintTo(const CasoComa& c, std::ostream* os) { *os << c.nombre; }

class ComaAPuntoTest : public ::testing::TestWithParam<CasoComa> {};

TEST_P(ComaAPuntoTest, PrimeraComaAPunto) {
  const CasoComa& c = GetParam();
  Variant resultado = ComaAPunto(c.entrada);
  // The type is checked apart from the value, so a row such as LongIgual fails if the result comes
  // back as another type, even if == were to hold across types.
  EXPECT_EQ(resultado.type(), c.esperado.type());
  EXPECT_TRUE(resultado == c.esperado) << resultado.toString();
}

// Each instance is named after its row, such as
// Tabla/ComaAPuntoTest.PrimeraComaAPunto/TextoConComa, so each nombre must be a valid test name
// with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Tabla, ComaAPuntoTest, ::testing::ValuesIn(kCasosComa),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(ComaAPunto, ArrayHasNoTextForm) {
  EXPECT_THROW(ComaAPunto(Variant(automation::Array(1))), automation::Error);
}

// A number takes the locale's decimal separator on its way to text: under a
// decimal-comma locale it comes out as a point-decimal text.
TEST(ComaAPunto, NumberUnderDecimalCommaLocale) {
  // A decimal-comma locale is what gives the number-to-text path a comma to remove; a machine
  // without it skips the test instead of failing it.
  testsupport::NumericLocale es(testsupport::kLocaleComa);
  if (!es.ok()) GTEST_SKIP() << testsupport::kLocaleComa << " is not installed";
  const struct {
    Variant entrada;
    const char* texto;
  } casos[] = {
      {Variant(7.5), "7.5"},
      {Variant(6.5f), "6.5"},
      {Variant(7.55f), "7.55"},
      {Variant(-0.25), "-0.25"},
      {Variant(1234567.5), "1234567.5"},  // no thousands separator
  };
  // The 7.55f row shows that a single comes out as its short text "7.55", not as the longer
  // expansion its binary value would give if widened to a double first.
  for (const auto& c : casos) {
    Variant r = ComaAPunto(c.entrada);
    EXPECT_EQ(r.type(), VarType::String) << c.texto;
    EXPECT_EQ(r.toString(), c.texto);
  }
  // Whole numbers have no decimal separator and come back unchanged.
  EXPECT_TRUE(ComaAPunto(Variant(12.0)) == Variant(12.0));
  EXPECT_TRUE(ComaAPunto(Variant(int32_t{7})) == Variant(int32_t{7}));
}

// valor is read only when desborda is false; the default of false lets the plain table give two
// fields per row.
struct CasoValor {
  std::string texto;
  double valor;  // when it does not overflow
  bool desborda = false;
};

// Worked rows: "12abc" stops at the first letter and gives 12; " 1 2 3" gives 123 because blanks
// between digits are skipped; "2D2" takes D as the exponent and gives 200; "1,5" stops at the
// comma and gives 1; "12E" drops the empty exponent and gives 12; "--5" is not a number and gives
// 0.
const CasoValor kCasosValor[] = {
    {"01001", 1001}, {"1001", 1001},    {"", 0},         {"   ", 0},       {"abc", 0},
    {"x12", 0},      {"12abc", 12},     {" 1 2 3", 123}, {"\t4\n2", 42},   {"945 12 34 56", 945123456},
    {"-5", -5},      {"- 7", -7},       {"+5", 5},       {"--5", 0},       {"3.75x", 3.75},
    {".5", 0.5},     {"5.", 5},         {".", 0},        {"-", 0},         {"1.2.3", 1.2},
    {"1,5", 1},      {"1e3", 1000},     {"2D2", 200},    {"1.5E-1", 0.15}, {"12E", 12},
    {"12e+", 12},    {"12E4x", 120000}, {"-0", 0},       {"1E-400", 0},
};

// Both edges of the double's range, however the number is written: beyond
// the largest double it overflows (error 6), below the smallest it reads as 0.
constexpr double kMayor = std::numeric_limits<double>::max();
// kMenorNormal is the smallest normal double and kMenor the smallest subnormal one, about
// 4.94e-324; half of it is about 2.47e-324, so "3e-324" rounds up to kMenor while "2e-324" rounds
// down to 0.
constexpr double kMenorNormal = std::numeric_limits<double>::min();
constexpr double kMenor = std::numeric_limits<double>::denorm_min();

// Overflow is judged on the value the text stands for, not on the exponent as written:
// "0.000001e314" is 1e308 and fits, while "0.0000001e316" is 1e309 and overflows, and "0e99999" is
// plain 0.
const CasoValor kBordes[] = {
    {"1.7976931348623157e308", kMayor, false},
    {"1.7976931348623158E308", kMayor, false},  // still rounds to the largest
    {"-1.7976931348623157e308", -kMayor, false},
    {"0.000001e314", 1e308, false},
    {"1" + std::string(308, '0'), 1e308, false},
    {"1.7976931348623159e308", 0, true},
    {"-1.7976931348623159e308", 0, true},
    {"1E400", 0, true},
    {"5E399", 0, true},
    {"0.5E400", 0, true},
    {".3e937", 0, true},
    {"-.3e937", 0, true},
    {"0.0000001e316", 0, true},
    {"000.00012D313", 0, true},
    {"1 e 309", 0, true},
    {std::string(309, '9'), 0, true},
    {"1e99999999999999999999", 0, true},
    {"2.2250738585072014e-308", kMenorNormal, false},
    {"1e-310", 1e-310, false},
    {"4.9406564584124654e-324", kMenor, false},
    {"3e-324", kMenor, false},
    {"2e-324", 0, false},
    {"-2e-324", 0, false},
    {"1E-400", 0, false},
    {"50000e-330", 0, false},
    {"123e-99999999999999999999", 0, false},
    {"0e99999", 0, false},
    {"0.000e400", 0, false},
};

void PrintTo(const CasoValor& c, std::ostream* os) { *os << '"' << c.texto.substr(0, 40) << '"'; }

class ValorNumericoTest : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorNumericoTest, NumeroInicial) {
  const CasoValor& c = GetParam();
  // An overflow row passes only when the call throws automation::Error with the overflow number; a
  // normal return is a failure that reports the value read.
  if (c.desborda) {
    try {
      const double v = ValorNumerico(c.texto);
      ADD_FAILURE() << "no error, value " << v;
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.number(), automation::err::Overflow);
    }
    return;
  }
  double v = ValorNumerico(c.texto);
  EXPECT_EQ(v, c.valor);
  // EXPECT_EQ cannot tell -0.0 from 0.0, since they compare equal, so the sign bit is checked on
  // its own for rows such as "-0" and "-2e-324".
  EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero";
}

INSTANTIATE_TEST_SUITE_P(Tabla, ValorNumericoTest, ::testing::ValuesIn(kCasosValor));
// The same test body runs over both tables, under two prefixes that tell their failures apart.
INSTANTIATE_TEST_SUITE_P(BordesDelDouble, ValorNumericoTest, ::testing::ValuesIn(kBordes));

// The point is the decimal separator whatever the locale says.
TEST(ValorNumerico, IgnoresTheLocale) {
  testsupport::NumericLocale es(testsupport::kLocaleComa);
  if (!es.ok()) GTEST_SKIP() << testsupport::kLocaleComa << " is not installed";
  // Under a decimal-comma locale "3,5" still gives 3: the comma ends the number instead of being
  // read as a decimal separator.
  EXPECT_EQ(ValorNumerico("3.5"), 3.5);
  EXPECT_EQ(ValorNumerico("3,5"), 3);
}

}  // namespace
