// The program's own translation of what Qt's file choosers show and Qt's
// Spanish catalogue lacks: the type names of the entries follow the
// interface's language; the rest of a chooser is Qt's, in Spanish.
#include "shell/traduccionqt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "globales_limpios.h"
#include "shell/inicio.h"

namespace {

// The translations for as long as it lives; Qt speaks English again afterwards.
class Traducciones {
 public:
  Traducciones() { cargadas_ = CargarTraduccionesQt(); }
  ~Traducciones() {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
      QCoreApplication::removeTranslator(t);
  }
  Traducciones(const Traducciones&) = delete;
  Traducciones& operator=(const Traducciones&) = delete;
  bool cargadas() const { return cargadas_; }

 private:
  bool cargadas_ = false;
};

QString Tipo(const char* fuente) {
  return QCoreApplication::translate("QAbstractFileIconProvider", fuente, "All other platforms");
}

TEST(TraduccionQtPropia, TheChoosersTypeNamesFollowTheLanguage) {
  const GlobalesLimpios globales;
  const Traducciones traducciones;
  ASSERT_TRUE(traducciones.cargadas());
  const struct {
    const char* fuente;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {"Folder", "Carpeta", "Karpeta"},        {"File", "Archivo", "Fitxategia"},
      {"Drive", "Unidad", "Unitatea"},         {"Shortcut", "Acceso directo", "Lasterbidea"},
      {"Unknown", "Desconocido", "Ezezaguna"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fuente);
    UsarIdioma(0);
    EXPECT_EQ(Tipo(c.fuente).toStdString(), c.castellano);
    UsarIdioma(10000);
    EXPECT_EQ(Tipo(c.fuente).toStdString(), c.euskera);
  }
}

TEST(TraduccionQtPropia, QtsOwnTextsStayQtsAndSpanishInBothLanguages) {
  const GlobalesLimpios globales;
  const Traducciones traducciones;
  ASSERT_TRUE(traducciones.cargadas());
  const char* const fuentes[] = {"Look in:", "Files of type:", "Detail View"};
  for (const char* fuente : fuentes) {
    SCOPED_TRACE(fuente);
    UsarIdioma(0);
    const QString castellano = QCoreApplication::translate("QFileDialog", fuente);
    EXPECT_NE(castellano, QLatin1String(fuente));  // Qt's catalogue answers
    UsarIdioma(10000);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", fuente), castellano);
  }
  // The one question of the choosers the catalogue lacks is the program's, in Spanish.
  const char* const renombre =
      "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no "
      "punctuation marks.";
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    EXPECT_TRUE(QCoreApplication::translate("QFileSystemModel", renombre).startsWith(u"<b>No se puede usar"));
  }
}

}  // namespace
