/*
 * Exposes the ten settings as automation properties and the two operations as methods; both
 * operations read those fields only when called, so the caller sets them first. A backup resolves
 * the live database from RutaOrigen and ArchivoOrigen, proposes a destination in a save chooser,
 * refuses the live file itself, then copies through bosko::CopyUserDatabase. A restore resolves
 * the live database from RutaDestino and ArchivoDestino instead, checks the chosen file, asks for
 * confirmation and copies it over. Both return false on cancel or failure, and each failure has
 * already been shown to the user in a message box.
 */
#include "csaveasrestore.h"

#include <QDir>
#include <QString>

#include "dbcopy.h"
#include "forms/dialogs.h"
#include "forms/paths.h"
#include "settings.h"
#include "texts.h"

using automation::Variant;

namespace {

// Defaults when the caller leaves a name empty: the live user database, and the backup name
// proposed or offered in the chooser.
constexpr const char* kBaseUsuario = "ZelvMod.mdb";
constexpr const char* kCopia = "ZelvMod_bak.mdb";

// A folder as the caller wrote it, where a backslash separates folders as a
// slash does: callers may write either, and a backslash is never meant as
// part of a name.
QString Carpeta(const std::string& ruta, const QString& porDefecto) {
  // For example "Tablas\sub\..\" becomes "Tablas/sub/../", which cleanPath reduces to "Tablas"; an
  // empty path yields the default folder unchanged.
  QString carpeta = QString::fromStdString(ruta);
  carpeta.replace(u'\\', u'/');
  return carpeta.isEmpty() ? porDefecto : QDir::cleanPath(carpeta);
}

QString Archivo(const std::string& nombre, const char* porDefecto) {
  return nombre.empty() ? QString::fromLatin1(porDefecto) : QString::fromStdString(nombre);
}

QString Ruta(const QString& carpeta, const QString& archivo) { return QDir(carpeta).filePath(archivo); }

}  // namespace

cSaveAsRestore::cSaveAsRestore() : Object("SvrBoskoLib.cSaveAsRestore") {
  struct PropiedadTexto {
    const char* nombre;
    std::string cSaveAsRestore::*campo;
  };
  // Member pointers give the eight text properties one shared getter and setter; a new text
  // property needs only a field and a row here.
  const PropiedadTexto textos[] = {
      {"ArchivoOrigen", &cSaveAsRestore::archivoOrigen_},
      {"ArchivoDestino", &cSaveAsRestore::archivoDestino_},
      {"RutaDestino", &cSaveAsRestore::rutaDestino_},
      {"RutaOrigen", &cSaveAsRestore::rutaOrigen_},
      {"Filtro", &cSaveAsRestore::filtro_},
      {"BDLectura", &cSaveAsRestore::bdLectura_},
      {"BDTabla", &cSaveAsRestore::bdTabla_},
      {"BDCampo", &cSaveAsRestore::bdCampo_},
  };
  for (const PropiedadTexto& t : textos) {
    property(
        t.nombre, [this, c = t.campo] { return Variant(this->*c); },
        [this, c = t.campo](const Variant& v) { this->*c = v.toString(); });
  }
  property(
      "Idioma", [this] { return Variant(idioma_); }, [this](const Variant& v) { idioma_ = v.toInteger(); });
  property(
      "Parent", [this] { return Variant(parent_); }, [this](const Variant& v) { parent_ = v.toLong(); });
  method("CrearBackup", [this](automation::Args) { return Variant(CrearBackup()); });
  method("CrearRestore", [this](automation::Args) { return Variant(CrearRestore()); });
}

bool cSaveAsRestore::CrearBackup() {
  using bosko::Text;
  const QString titulo = bosko::TextOf(Text::BackupTitle, idioma_);
  const QString origen =
      Ruta(Carpeta(rutaOrigen_, bosko::DefaultTablesFolder()), Archivo(archivoOrigen_, kBaseUsuario));
  const QString carpeta = Carpeta(rutaDestino_, bosko::DefaultBackupsFolder());
  // The chooser opens there; should the folder not be made, the user can
  // still choose another. A path whose name the program read wrongly would
  // make new folders beside the ones meant.
  if (forms::UnreadableNamePart(carpeta).isEmpty()) QDir().mkpath(carpeta);
  const QString destino = forms::ChooseSaveFile(titulo, Archivo(archivoDestino_, kCopia), carpeta,
                                                QString::fromStdString(filtro_));
  if (destino.isEmpty()) return false;

  QString fallo;
  // SameFile is true only when both files exist, so a destination that does not exist yet always
  // passes; copying onto the live file itself is refused before anything is written.
  if (bosko::SameFile(origen, destino)) {
    fallo = bosko::TextOf(Text::BackupOverDatabase, idioma_).arg(QDir::toNativeSeparators(origen));
  } else if (const bosko::Outcome copia = bosko::CopyUserDatabase(origen, destino); !copia.ok()) {
    fallo = bosko::Describe(copia, idioma_);
  }
  if (!fallo.isEmpty()) {
    forms::MsgBox(bosko::TextOf(Text::BackupFailed, idioma_).arg(fallo), forms::vbCritical, titulo);
    return false;
  }
  forms::MsgBox(bosko::TextOf(Text::BackupDone, idioma_).arg(QDir::toNativeSeparators(destino)),
                forms::vbInformation, titulo);
  return true;
}

bool cSaveAsRestore::CrearRestore() {
  using bosko::Text;
  const QString titulo = bosko::TextOf(Text::RestoreTitle, idioma_);
  // The roles are swapped from the backup: here the Destino pair names the live database, and the
  // Origen pair the backup name and folder offered.
  const QString actual =
      Ruta(Carpeta(rutaDestino_, bosko::DefaultTablesFolder()), Archivo(archivoDestino_, kBaseUsuario));
  const QString elegido = forms::ChooseOpenFile(titulo, Archivo(archivoOrigen_, kCopia),
                                                Carpeta(rutaOrigen_, bosko::DefaultBackupsFolder()),
                                                QString::fromStdString(filtro_));
  if (elegido.isEmpty()) return false;

  // Anything but a sound user database would leave the program unable to
  // start: it is refused before the user is asked anything.
  const bosko::Outcome comprobacion = bosko::CheckUserDatabase(elegido);
  if (!comprobacion.ok()) {
    forms::MsgBox(bosko::TextOf(Text::RestoreFailed, idioma_).arg(bosko::Describe(comprobacion, idioma_)),
                  forms::vbExclamation, titulo);
    return false;
  }
  const int respuesta =
      forms::MsgBox(bosko::TextOf(Text::RestoreConfirm, idioma_).arg(QDir::toNativeSeparators(elegido)),
                    forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, titulo);
  if (respuesta != forms::vbYes) return false;

  // On failure the live database is left untouched, so the program still starts with its old data.
  const bosko::Outcome copia = bosko::CopyUserDatabase(elegido, actual);
  if (!copia.ok()) {
    forms::MsgBox(bosko::TextOf(Text::RestoreFailed, idioma_).arg(bosko::Describe(copia, idioma_)),
                  forms::vbCritical, titulo);
    return false;
  }
  forms::MsgBox(bosko::TextOf(Text::RestoreDone, idioma_), forms::vbInformation, titulo);
  return true;
}
