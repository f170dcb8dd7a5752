#include "forms/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace forms {

namespace {

qsizetype UltimoSeparador(const QString& ruta) {
  return std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
}

// Whether an entry of the folder is read by Qt as `name` (QFile::decodeName).
// The system's own listing: Qt's passes over names it cannot give back.
bool FolderHoldsEntryReadAs(const QString& folder, const QString& name) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (QFile::decodeName(entry->d_name) == name) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

QString ObtenerDirectorio(const QString& ruta) {
  const qsizetype p = UltimoSeparador(ruta);
  return p < 0 ? QString() : ruta.left(p + 1);
}

QString ObtenerNombreFichero(const QString& ruta) {
  const qsizetype p = UltimoSeparador(ruta);
  return p < 0 ? ruta : ruta.mid(p + 1);
}

QString UnreadableNamePart(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return QString();
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString reached;
  for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
    const QString folder = reached.isEmpty() ? QStringLiteral("/") : reached;
    reached += u'/' + part;
    struct stat st {};
    if (::lstat(QFile::encodeName(reached).constData(), &st) == 0) continue;
    if (!part.contains(QChar::ReplacementCharacter)) return QString();
    // Qt reads the folder's entries as it read the path: an entry read as
    // this part has another name on the disk. None: a new name.
    return FolderHoldsEntryReadAs(folder, part) ? part : QString();
  }
  return QString();
}

}  // namespace forms
