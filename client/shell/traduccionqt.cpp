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
// a chooser, and the printer dialog, speak Spanish, as Qt's catalogue does.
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
    {"QPrintSettingsOutput", "Pages", u"Páginas", nullptr},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"Indique páginas o intervalos separados por comas. Un intervalo son dos números separados por un "
     u"guion. Por ejemplo: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9.",
     nullptr},
    {"QPrintSettingsOutput", "Double Sided Printing", u"Impresión a doble cara", nullptr},
    {"QPrintSettingsOutput", "Off", u"Desactivada", nullptr},
    {"QPrintSettingsOutput", "Long side binding", u"Encuadernación por el lado largo", nullptr},
    {"QPrintSettingsOutput", "Short side binding", u"Encuadernación por el lado corto", nullptr},
    {"QPrintPropertiesWidget", "Advanced", u"Avanzado", nullptr},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     u"Hay conflictos entre algunas opciones. Corríjalos.", nullptr},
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
