// The update state: the update-at-start setting of the user database, the
// address of the update service and the outcome of the last update check.
#pragma once

#include <QString>
#include <cstdint>

// Codes of the update state (EstadoActualizacion).
namespace EstadoActualizacion {
// SitAct: state of the last finished check.
inline constexpr int32_t SinComprobar = 0;   // no check finished in this run
inline constexpr int32_t SinConexion = 1;    // the download failed
inline constexpr int32_t Comprobado = 3;     // versions read and compared
inline constexpr int32_t DatosErroneos = 4;  // the information file could not be read
// ActOnline: update-at-start setting.
inline constexpr int16_t NoComprobar = 0;
inline constexpr int16_t ComprobarAlInicio = 1;
inline constexpr int16_t SinDecidir = -1;
}  // namespace EstadoActualizacion

class cActOnline {
 public:
  int32_t ComVer = 0;                    // 1 when the last check found a version part that differs
  int32_t SitAct = 0;                    // EstadoActualizacion::SinComprobar ... DatosErroneos
  QString ActDescripcion;                // description read from the information file
  QString ActVer1, ActVer2, ActVer3;     // the offered version
  QString ProgVer3, ProgVer2, ProgVer1;  // the program's own version
  QString ActDownloadURL;                // download address read from the information file
  QString ActFile;                       // full path of the program file
  int16_t ActOnline = 0;                 // 1 check at start, 0 do not, -1 not decided yet
  QString URLAct;                        // address of the update service

  // Reads the update address from the reference database and returns it.
  QString ObtenerURLAct();
  // Stores ActOnline in the user database.
  void GuardarActOnline();
  // ActOnline = ComprobarAlInicio or NoComprobar, stored at once; when it
  // cannot be stored the setting in use stays the stored one and the error
  // goes on.
  void CambiarActOnline(bool comprobarAlInicio);
  // Reads ActOnline from the user database.
  void LeerActOnline();
};

// The one update state of the client, created on first use.
cActOnline& gActOnline();
