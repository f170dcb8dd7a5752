// The codes of MODO of the two return records (ModoDeclaracion), compared
// exactly: "A" a new return (writing it resets the record), "C" a stored
// return, which its window loads by CSDE. Any other value is only stored.
#pragma once

#include <QString>

namespace ModoDeclaracion {
inline const QString Alta = QStringLiteral("A");
inline const QString Consulta = QStringLiteral("C");
}  // namespace ModoDeclaracion
