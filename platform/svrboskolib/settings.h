// Where the library lives and what its optional settings file says.
#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

namespace bosko {

// The folder that holds this library: the program folder of an installed
// program, with Tablas/ and backups/ beside it.
QString ProgramFolder();

// The default folders when the caller leaves a path empty.
QString DefaultTablesFolder();
QString DefaultBackupsFolder();

// The settings file beside the library; it need not exist.
QString SettingsFile();

enum class Page { Assistance, Service };

// The address of an assistance page in the language `idioma` (0 Spanish,
// anything else Basque): the settings file's [Asistencia] key when present,
// else the built-in placeholder.
QString AssistanceAddress(Page page, int16_t idioma);

// True for an absolute http or https address with a host: the only addresses
// the library hands to the desktop.
bool IsWebAddress(const QUrl& url);

}  // namespace bosko
