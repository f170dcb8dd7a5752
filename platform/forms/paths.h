// The parts of a file's path as the windows show and propose them; both
// separators, "/" and "\", count.
#pragma once

#include <QString>

namespace forms {

// The path up to and including its last separator; "" without one.
QString ObtenerDirectorio(const QString& ruta);
// The part after the last separator; the whole path without one.
QString ObtenerNombreFichero(const QString& ruta);

}  // namespace forms
