// The online update check: downloads the information file "version.ini" from
// the update service, compares the version it offers with the program's own
// and shows the outcome in FrmVersionCheck or FrmSinConexion.
#pragma once

#include <QString>
#include <QUrl>

// Results of DescargarInfoVersion and DescargarFichero.
namespace ResultadoDescarga {
inline constexpr int Fallida = 1;     // no connection, refused or unusable answer
inline constexpr int Descargado = 3;  // version.ini written
inline constexpr int Error = 4;       // the old file could not be removed, or another error
}  // namespace ResultadoDescarga

// Results of LeerInfoVersion.
namespace ResultadoLectura {
inline constexpr int Leido = 0;
inline constexpr int DatosErroneos = 4;
}  // namespace ResultadoLectura

// What the update check takes from the desktop around it. Tests point the
// folder at a temporary one and shorten the time limit; addresses are opened
// through forms::OpenUrl and the program is ended by TerminarPrograma.
struct UpdateCheckEnvironment {
  // Folder that receives version.ini; empty: the running program's folder.
  QString programFolder;
  // Time limit of the whole download.
  int timeoutMs = 30000;
};
UpdateCheckEnvironment& UpdateEnvironment();

// The largest information file accepted from the update service.
inline constexpr qint64 kMaxInfoVersion = qint64{64} * 1024;

// The whole check, with its result windows; the only entry point.
void ComprobarActualizacion();
// Removes the old version.ini and downloads the new one (ResultadoDescarga).
// A folder of its path whose name is not UTF-8 is told (text 556) before
// anything is asked or written, and gives Error.
int DescargarInfoVersion();
// Downloads `direccion` into `fichero`; the file is written only when the
// whole answer arrived (ResultadoDescarga::Descargado or ::Fallida).
int DescargarFichero(const QUrl& direccion, const QString& fichero);
// One value of an INI file, section and key matched without regard to case,
// blanks around it and one pair of enclosing quotes removed; "" when missing.
QString LeerIni(const QString& seccion, const QString& clave, const QString& fichero);
// Reads version.ini into gActOnline and compares the versions (ResultadoLectura).
int LeerInfoVersion();

// The address asked for: the update address with the program and language.
QUrl ConsultaActualizacion();
// Full path of version.ini.
QString FicheroVersion();
