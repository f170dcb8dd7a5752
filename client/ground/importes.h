// The text form of an amount, written and read back without the machine's
// locale and without passing through a double: amounts are whole hundredths.
//   written: a point between groups of three digits, a comma before exactly
//            two decimals, a leading minus when negative (123456 "1.234,56",
//            -5 "-0,05", 0 "0,00");
//   read:    blanks around are ignored, an empty text is 0, points separate
//            thousands, the first comma is the decimal separator (1.234,56
//            gives 123456, 12,5 gives 1250, 7 gives 700, -12,30 gives -1230).
// Reading a written text back gives the same amount.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "automation/variant.h"

// The text of an amount of n hundredths.
QString FormatearImporte(int64_t centimos);

// The amount in hundredths that the text reads as; decimals beyond the second
// round half away from zero. No value for a text that is not an amount or
// that does not fit.
std::optional<int64_t> LeerImporte(QStringView texto);

// An amount as a record holds it (a Double of hundredths; Empty is 0) in
// whole hundredths, rounded half away from zero. A value that is no number
// or does not fit raises the runtime's error.
int64_t ImporteDeVariant(const automation::Variant& valor);
