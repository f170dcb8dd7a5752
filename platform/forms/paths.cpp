#include "forms/paths.h"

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
    reached += u'/' + part;
    struct stat st {};
    if (::lstat(QFile::encodeName(reached).constData(), &st) == 0) continue;
    return part.contains(QChar::ReplacementCharacter) ? part : QString();
  }
  return QString();
}

}  // namespace forms
