#include "forms/paths.h"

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

}  // namespace forms
