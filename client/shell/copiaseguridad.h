// Backup and restore of the user database and the online assistance: the
// main window's four commands, each handed to the maker's outside library
// SvrBoskoLib, which shows its own dialogs and copies the files.
#pragma once

#include <QString>

class QWidget;

// The folder of the backup copies: the program folder followed by "/backups/".
QString CarpetaCopias();

// Each command is an event handler of the main window (`ventana`, the owner
// of what the library shows): a failure of the library or of the data server
// is reported once and leaves the window usable.

// Makes a backup copy of the user database through the library. The library
// reports its own outcome; true when the command ran to its end.
bool CrearCopiaSeguridad(QWidget* ventana);
// Replaces the user database with a copy chosen in the library's dialog. When
// the library replaced it, every value the client keeps from the user
// database is read again and the main window follows: language, captions,
// menus, counts and recent declarants. True when the database was replaced.
bool RestaurarCopiaSeguridad(QWidget* ventana);
// Opens the online assistance in the current language.
void AbrirAsistenciaOnline(QWidget* ventana);
// Shows the description of the online assistance service.
void MostrarDescripcionAsistencia(QWidget* ventana);
