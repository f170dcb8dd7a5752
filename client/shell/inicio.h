// Start-up and shut-down of the client: the procedures of the start-up
// sequence, in the order Main runs them.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MDIZelvar;
class QLockFile;

// Entry point: runs the start-up sequence, shows the splash and then the
// main window; returns the program's exit code once the message loop ends.
int Main(int argc, char** argv);

// Qt's own dialogs (file choosers, their questions) in Spanish, for both
// languages of the program: Qt has no Basque texts. The program's own
// translation (TraduccionQtPropia) adds the few texts of the choosers that
// Qt's catalogue lacks. False when Qt's translations are not installed; the
// dialogs then stay in English.
bool CargarTraduccionesQt();

void LeerVersionPrograma();
void EstablecerRutas();
// Asks the data server to carry over an older database; ends the program
// when it answers true.
void ComprobarBDVersion();
// Loads the start-up values (declarants, year window, update address,
// language, update setting) into gEntrada, gActOnline, gIdioma and gFecha.
void InicializarSesion();

// --- Steps of the start-up ------------------------------------------------------------

// What the start-up takes from the data server and the update service
// (the program's folder: ProgramEnv of ground/rutas.h). Tests replace the
// transfer and the update check; empty members mean the real ones.
struct StartupEnvironment {
  // The transfer from an older database: true ends the program.
  std::function<bool()> traspaso;
  // The update check run by the splash.
  std::function<void()> comprobarActualizacion;
};
StartupEnvironment& StartupEnv();

// The program's version a.b.c.d, as the build carries it.
struct VersionArchivo {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
};
// The version of this build; none when the build carries none.
std::optional<VersionArchivo> VersionCompilada();
// The version as the program shows it: a.b.d (the third part is not shown).
QString TextoVersion(const VersionArchivo& version);
// LeerVersionPrograma for a given version; with none, the message that no
// version is available, and the version texts stay empty.
void LeerVersionPrograma(const std::optional<VersionArchivo>& version);

// The tables folder of a program folder: the folder followed by "/Tablas/";
// when its path holds "cliente" (in any case), the path before the character
// that precedes the first "cliente", followed by "/Tablas/".
QString RutaTablasDe(const QString& carpetaPrograma);

// Stands for the named mutex "Zelvar de seguros": a lock held for the life
// of the process. Whether it could be taken is not looked at, so a second
// copy of the program runs normally.
std::unique_ptr<QLockFile> CrearMutex();

// Steps 2 to 8 of the start-up: version, paths, transfer, start-up values,
// the splash for its minimum time and the main window, shown maximised.
// Returns nullptr when the program is to end during the start-up.
std::unique_ptr<MDIZelvar> Arrancar();

// The whole run once the application object exists: the mutex held for the
// run, the start-up, then the message loop. A failure that nothing trapped
// during the start-up is shown (MostrarError) and gives the exit code 1.
int EjecutarPrograma();
