// The outside library's backup and restore of the user database. The caller
// sets the ten properties and calls one member; the library asks the user for
// the file through the program's dialog seam, copies, and reports the outcome
// in a message box of its own.
#pragma once

#include <cstdint>
#include <string>

#include "automation/object.h"

class cSaveAsRestore : public automation::Object {
 public:
  cSaveAsRestore();

  // Proposes RutaDestino + ArchivoDestino (the backups folder beside the
  // library by default, created when missing) in a save-file chooser and
  // copies RutaOrigen + ArchivoOrigen there. True when the copy was written;
  // a failure leaves an older copy of that name whole.
  bool CrearBackup();

  // Offers the files of RutaOrigen in an open-file chooser; a file that is a
  // user database of this program replaces RutaDestino + ArchivoDestino once
  // the user confirms. True only when the user database was replaced.
  bool CrearRestore();

 private:
  std::string archivoOrigen_;
  std::string archivoDestino_;
  std::string rutaDestino_;
  std::string rutaOrigen_;
  std::string filtro_;
  // The language of the library's texts: 0 Spanish, anything else Basque.
  int16_t idioma_ = 0;
  // The caller's main window. Kept only: the dialog seam owns the library's
  // windows by the program's active window.
  int32_t parent_ = 0;
  // Where the caller keeps a record of its backups (the reference database,
  // its table and field). Kept only: this library keeps no such record.
  std::string bdLectura_;
  std::string bdTabla_;
  std::string bdCampo_;
};
