// Whole numbers written through the display masks of the numeric boxes
// ("#####", "00", "#,###,###"): "#" is a digit shown only when the number has
// it, "0" a digit always shown (a leading zero when needed) and "," between
// the digit places asks for thousands grouping, written with "." whatever the
// machine's locale. A number with more digits than the mask has places shows
// them all; a negative number gets a leading "-". So 0 gives "" with "#####"
// or "#,###,###", "05" with "00", and 1234567 gives "1.234.567" with
// "#,###,###". An empty mask writes the plain digits.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace forms {

// Throws std::invalid_argument for a mask with any other character (a
// decimal part included: amounts and rates have their own text form).
QString FormatNumber(int64_t value, QStringView mask);

}  // namespace forms
