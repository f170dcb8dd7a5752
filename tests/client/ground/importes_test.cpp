/*
 * Amounts are held as int64 hundredths and must be written in one fixed form whatever the C
 * runtime's and Qt's locale: comma decimals, point thousands and a leading minus. LeerImporte must
 * read that form back exactly, which is checked over a table, over typed texts and over random
 * values. LeerImporte gives an empty optional when a text is not an amount or does not fit int64.
 * ImporteDeVariant turns record values into whole hundredths and throws automation::Error on what
 * it cannot convert.
 */
#include "ground/importes.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <climits>
#include <random>

#include "automation/object.h"
#include "support/localeguard.h"

namespace {

struct CasoTexto {
  int64_t centimos;
  const char* texto;
};

// INT64_MAX and INT64_MIN test both ends of the range; the minimum ends in 08, one hundredth
// further than the maximum's 07.
const CasoTexto kEscritos[] = {
    {0, "0,00"},
    {5, "0,05"},
    {-5, "-0,05"},
    {100, "1,00"},
    {-100, "-1,00"},
    {99999, "999,99"},
    {100000, "1.000,00"},
    {123456, "1.234,56"},
    {-123456, "-1.234,56"},
    {1234567, "12.345,67"},
    {12345678901, "123.456.789,01"},
    {-123456789012, "-1.234.567.890,12"},
    {INT64_MAX, "92.233.720.368.547.758,07"},
    {INT64_MIN, "-92.233.720.368.547.758,08"},
};

// Whatever the locale of the machine: the C runtime's and Qt's default.
class ImportesTest : public testing::TestWithParam<const char*> {};

TEST_P(ImportesTest, WrittenFormIsFixedAndReadsBack) {
  // The guard switches the C runtime's numeric locale for the scope of the test. If the named
  // locale is not installed, the case is skipped.
  testsupport::NumericLocale locale(GetParam());
  if (!locale.ok()) GTEST_SKIP() << GetParam() << " is not installed";
  const QLocale previo;
  // Qt's default locale gets the name without any codeset after the point, so "C" stays "C".
  QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section(u'.', 0, 0)));
  for (const CasoTexto& c : kEscritos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(FormatearImporte(c.centimos), QString::fromLatin1(c.texto));
    EXPECT_EQ(LeerImporte(QString::fromLatin1(c.texto)), c.centimos);
  }
  // The old default is put back by hand. A failed EXPECT does not leave the test early, so this
  // line runs.
  QLocale::setDefault(previo);
}

INSTANTIATE_TEST_SUITE_P(Locales, ImportesTest, testing::Values("C", testsupport::kLocaleComa));

// Empty or blank text reads as 0, not as a failure, and thousand points are optional. A third
// decimal rounds half away from zero: 1,005 gives 101. A space inside, an exponent, a second comma
// or a bare sign gives no value.
TEST(LeerImporte, TypedTexts) {
  const struct {
    const char* texto;
    std::optional<int64_t> esperado;
  } casos[] = {
      {"", 0},
      {"   ", 0},
      {"7", 700},
      {"12,5", 1250},
      {"-12,30", -1230},
      {"1234,56", 123456},
      {"1.234,56", 123456},
      {" 3,10 ", 310},
      {"+3", 300},
      {",5", 50},
      {"5,", 500},
      {"1,004", 100},
      {"1,005", 101},  // a third decimal rounds half away from zero
      {"-1,005", -101},
      {"0,999", 100},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1e5", std::nullopt},
      {"-", std::nullopt},
      {",", std::nullopt},
      {"1 234", std::nullopt},
      {"92.233.720.368.547.758,08", std::nullopt},  // one hundredth too many
      {"-92.233.720.368.547.758,09", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"92.233.720.368.547.758,075", std::nullopt},  // rounds up past the largest
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(LeerImporte(QString::fromLatin1(c.texto)), c.esperado);
  }
}

TEST(LeerImporte, EveryWrittenAmountReadsBackExactly) {
  // A fixed seed makes a failure repeat with the same numbers.
  std::mt19937_64 azar(20050131);
  std::uniform_int_distribution<int64_t> todos(INT64_MIN, INT64_MAX);
  std::uniform_int_distribution<int64_t> habituales(-100000000000, 100000000000);
  for (int i = 0; i < 20000; ++i) {
    const int64_t n = i % 2 == 0 ? todos(azar) : habituales(azar);
    ASSERT_EQ(LeerImporte(FormatearImporte(n)), n) << FormatearImporte(n).toStdString();
  }
}

// Record values are already hundredths: 123456.0 gives 123456. Fractions round half away from
// zero, so 2.5 gives 3 and -2.5 gives -3. An empty Variant gives 0, but Null, text and 1e19 (past
// int64) throw.
TEST(ImporteDeVariant, RecordValuesToHundredths) {
  using automation::Variant;
  const struct {
    Variant valor;
    int64_t esperado;
  } casos[] = {
      {Variant(), 0},
      {Variant(123456.0), 123456},
      {Variant(-5.0), -5},
      {Variant(2.5), 3},
      {Variant(-2.5), -3},
      {Variant(int32_t{7}), 7},
      {Variant(1e15), 1000000000000000},
  };
  for (const auto& c : casos) EXPECT_EQ(ImporteDeVariant(c.valor), c.esperado) << c.valor.toString();
  EXPECT_THROW(ImporteDeVariant(Variant(1e19)), automation::Error);
  EXPECT_THROW(ImporteDeVariant(Variant("abc")), automation::Error);
  EXPECT_THROW(ImporteDeVariant(Variant(automation::Null)), automation::Error);
}

}  // namespace
