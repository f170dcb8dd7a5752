// Number helpers that the client and the data server share.
#pragma once

#include <string_view>

#include "automation/variant.h"

// The value with the first comma of its text turned into a point. A number's
// text is written as the running C locale writes it (its LC_NUMERIC decimal
// separator, no grouping), so a rate typed or held under a decimal-comma
// locale becomes a point-decimal text. When the text has no comma the value
// comes back unchanged, in type and content.
automation::Variant ComaAPunto(const automation::Variant& valor);

// The number that the longest leading part of the text reads as, blanks
// (spaces, tabs, line feeds) anywhere in the text being ignored: an optional
// sign, digits with an optional point-decimal part and an optional exponent
// (E or D). 0 when the text starts with no number. A number too large for a
// double raises the runtime's Overflow error, however it is written ("5E399",
// "0.5E400"); one too small to tell from 0 reads as 0.
double ValorNumerico(std::string_view texto);
