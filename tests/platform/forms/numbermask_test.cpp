/*
 * Tests FormatNumber, which writes a 64-bit integer through a display mask made of "#", "0" and
 * "," places. The first test walks a table of value, mask and expected text. The second checks
 * that thousands are grouped with a point under three default Qt locales. The third expects
 * std::invalid_argument for masks with a decimal part, parentheses or a letter.
 */
#include "forms/numbermask.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "support/localeguard.h"

using forms::FormatNumber;

namespace {

// A sign goes before the padded digits: -5 through "00" gives "-05". The lowest int64_t is written
// in full even though its magnitude does not fit in int64_t.
TEST(FormatNumber, WritesThroughTheDisplayMasks) {
  const struct {
    int64_t value;
    const char* mask;
    const char* text;
  } cases[] = {
      // "#": optional digits; 0 is the empty text.
      {0, "#####", ""},
      {7, "#####", "7"},
      {12345, "#####", "12345"},
      {123456, "#####", "123456"},  // more digits than places: all shown
      {0, "###", ""},
      {5, "###", "5"},
      {-5, "#####", "-5"},
      // "0": digits always shown.
      {0, "00", "00"},
      {5, "00", "05"},
      {20, "00", "20"},
      {123, "00", "123"},
      {1001, "00000", "01001"},
      {20800, "00000", "20800"},
      {0, "00000", "00000"},
      {-5, "00", "-05"},
      {0, "#0", "0"},
      {3, "0#", "03"},
      // ",": thousands grouping, written with ".".
      {0, "#,###,###", ""},
      {999, "#,###,###", "999"},
      {1000, "#,###,###", "1.000"},
      {1234567, "#,###,###", "1.234.567"},
      {123456789, "#,###,###", "123.456.789"},
      {-1234, "#,###,###", "-1.234"},
      {0, "#,##0", "0"},
      {std::numeric_limits<int64_t>::min(), "#,###", "-9.223.372.036.854.775.808"},
      // No mask: the plain digits.
      {0, "", "0"},
      {-42, "", "-42"},
  };
  // On a failure, the value and the mask are streamed after the comparison so the failing row can
  // be found.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.text))
        << c.value << " with \"" << c.mask << "\"";
  }
}

TEST(FormatNumber, GroupsWithAPointWhateverTheLocale) {
  const QLocale previous;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Spanish),
                                QLocale(QLocale::Basque)}) {
    // The Qt default is switched for each locale, and a numeric locale guard is held for the
    // iteration too, so a point that happened to come from one of them cannot pass the check.
    QLocale::setDefault(locale);
    testsupport::NumericLocale spanish(testsupport::kLocaleComa);
    EXPECT_EQ(FormatNumber(1234567, u"#,###,###"), QStringLiteral("1.234.567"))
        << locale.name().toStdString();
  }
  // Puts back the default taken before the loop so later tests format under it.
  QLocale::setDefault(previous);
}

TEST(FormatNumber, RefusesMasksItDoesNotUnderstand) {
  for (const char* mask : {"#0.00", "#,###,###,###,##0.00", "(###)", "x"}) {
    EXPECT_THROW(FormatNumber(1, QString::fromUtf8(mask)), std::invalid_argument) << mask;
  }
}

}  // namespace
