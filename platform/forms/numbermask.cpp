/*
 * Reads the mask once into a minimum digit count and a grouping flag, then writes the magnitude's
 * digits, pads them with leading zeros, inserts the group dots and puts back the sign.
 */
#include "forms/numbermask.h"

#include <stdexcept>

namespace forms {

QString FormatNumber(int64_t value, QStringView mask) {
  if (mask.isEmpty()) return QString::number(value);
  bool grouping = false;
  int shownPlaces = 0;  // places from the leftmost "0" to the end
  for (const QChar c : mask) {
    if (c == u'#' || c == u'0') {
      // Places count from the first "0" on, "#" included: "#0#" gives 2 and "##" gives 0.
      if (c == u'0' && shownPlaces == 0)
        shownPlaces = 1;
      else if (shownPlaces > 0)
        ++shownPlaces;
    } else if (c == u',') {
      grouping = true;
    } else {
      throw std::invalid_argument("display mask \"" + mask.toString().toStdString() +
                                  "\": only #, 0 and , are understood");
    }
  }
  // The magnitude as unsigned, so that the smallest int64_t has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  QString digits = magnitude == 0 ? QString() : QString::number(magnitude);
  if (digits.size() < shownPlaces) digits.prepend(QString(shownPlaces - digits.size(), u'0'));
  if (grouping) {
    // Dots go in from the right every three digits: "1234567" gets one at 4, then at 1, giving
    // "1.234.567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u'.');
  }
  return value < 0 ? u'-' + digits : digits;
}

}  // namespace forms
