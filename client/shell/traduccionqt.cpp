#include "shell/traduccionqt.h"

#include <cstring>

#include "ground/idioma.h"

namespace {

struct TextoQt {
  const char* contexto;
  const char* fuente;
  const char16_t* castellano;
  // nullptr: the Spanish text in both languages, as the rest of Qt's dialog.
  const char16_t* euskera;
};

// The type names the choosers list follow the interface language, as the
// names of the file types beside them do (Qt's default locale); the rest of
// a chooser speaks Spanish, as Qt's catalogue does.
constexpr TextoQt kTextos[] = {
    {"QAbstractFileIconProvider", "Folder", u"Carpeta", u"Karpeta"},
    {"QAbstractFileIconProvider", "File", u"Archivo", u"Fitxategia"},
    {"QAbstractFileIconProvider", "Drive", u"Unidad", u"Unitatea"},
    {"QAbstractFileIconProvider", "Shortcut", u"Acceso directo", u"Lasterbidea"},
    {"QAbstractFileIconProvider", "Unknown", u"Desconocido", u"Ezezaguna"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no "
     "punctuation marks.",
     u"<b>No se puede usar el nombre «%1».</b><p>Pruebe con otro nombre, más corto o sin signos de "
     u"puntuación.",
     nullptr},
};

}  // namespace

QString TraduccionQtPropia::translate(const char* context, const char* sourceText,
                                      const char* /*disambiguation*/, int /*n*/) const {
  if (context == nullptr || sourceText == nullptr) return QString();
  for (const TextoQt& t : kTextos) {
    if (std::strcmp(t.contexto, context) != 0 || std::strcmp(t.fuente, sourceText) != 0) continue;
    return QString::fromUtf16(gIdioma != 0 && t.euskera != nullptr ? t.euskera : t.castellano);
  }
  return QString();
}
