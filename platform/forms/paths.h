// The parts of a file's path as the windows show and propose them; both
// separators, "/" and "\", count.
#pragma once

#include <QString>

namespace forms {

// The path up to and including its last separator; "" without one.
QString ObtenerDirectorio(const QString& ruta);
// The part after the last separator; the whole path without one.
QString ObtenerNombreFichero(const QString& ruta);

// The name in the path that cannot be reached because the system's name was
// not UTF-8: Qt reads each byte it cannot decode as U+FFFD, so the path names
// a file that does not exist. The first part of the path, from its root, that
// names nothing while its folder holds an entry that Qt reads as that part;
// empty otherwise (every part exists, or the first missing one is simply
// missing: a new name, U+FFFD of its own included).
QString UnreadableNamePart(const QString& path);

}  // namespace forms
