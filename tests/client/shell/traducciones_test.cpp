// Qt's own dialogs speak Spanish in both languages of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "client/ground/globales_limpios.h"
#include "forms/dialogs.h"
#include "shell/inicio.h"
#include "support/testsupport.h"

namespace {

// Qt's catalogue for as long as it lives; Qt speaks English again afterwards.
class TraduccionesQt {
 public:
  TraduccionesQt() { cargadas_ = CargarTraduccionesQt(); }
  ~TraduccionesQt() {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
      QCoreApplication::removeTranslator(t);
  }
  bool cargadas() const { return cargadas_; }

 private:
  bool cargadas_ = false;
};

// The catalogue loaded is Qt's Spanish one.
bool CatalogoEspanol() {
  for (const QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
    if (QFileInfo(t->filePath()).fileName() == QStringLiteral("qtbase_es.qm")) return true;
  return false;
}

QStringList Textos(const QWidget& ventana) {
  QStringList textos;
  for (const QLabel* l : ventana.findChildren<QLabel*>()) textos << l->text();
  for (const QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) textos << b->text();
  return textos;
}

// The program's own texts for what Qt's catalogue lacks: the type names a
// chooser lists follow the interface's language, as the names of the file
// types beside them do.
TEST(TraduccionesQt, TheChoosersTypeNamesFollowTheLanguage) {
  const GlobalesLimpios globales;
  const TraduccionesQt traducciones;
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
    const char* const contexto = "QAbstractFileIconProvider";
    EXPECT_EQ(QCoreApplication::translate(contexto, c.fuente, "All other platforms").toStdString(),
              c.castellano);
    UsarIdioma(10000);
    EXPECT_EQ(QCoreApplication::translate(contexto, c.fuente, "All other platforms").toStdString(),
              c.euskera);
  }
}

// Qt's own texts stay Qt's, and Spanish under Basque too: Qt has no Basque.
TEST(TraduccionesQt, QtsOwnTextsStaySpanishInBothLanguages) {
  const GlobalesLimpios globales;
  const TraduccionesQt traducciones;
  ASSERT_TRUE(traducciones.cargadas());
  for (const char* fuente : {"Look in:", "Files of type:", "Detail View"}) {
    SCOPED_TRACE(fuente);
    UsarIdioma(0);
    const QString castellano = QCoreApplication::translate("QFileDialog", fuente);
    EXPECT_NE(castellano, QLatin1String(fuente));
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

// Asked last of all the translations, it notes every text of Qt's printer
// dialog that none of them has: a text that shows in English.
class SinTraducir : public QTranslator {
 public:
  QString translate(const char* contexto, const char* fuente, const char* /*desambiguacion*/,
                    int /*n*/) const override {
    if (QByteArray(contexto).startsWith("QPrint") || QByteArray(contexto).startsWith("QPageSetup"))
      textos << QStringLiteral("%1: %2").arg(QLatin1String(contexto), QString::fromUtf8(fuente));
    return QString();
  }
  bool isEmpty() const override { return false; }
  mutable QStringList textos;
};

// The printer dialog, its options and the properties of the printer chosen
// speak Spanish in both languages of the program: no text of theirs is left
// to Qt's English.
TEST(TraduccionesQt, ThePrinterDialogHasNoEnglishText) {
  const GlobalesLimpios globales;
  SinTraducir sinTraducir;
  QCoreApplication::installTranslator(&sinTraducir);
  {
    const TraduccionesQt traducciones;
    ASSERT_TRUE(traducciones.cargadas());
    for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
      SCOPED_TRACE(idioma);
      UsarIdioma(idioma);
      sinTraducir.textos.clear();
      QPrinter impresora;
      QPrintDialog dialogo(&impresora);
      dialogo.show();
      // The properties of the printer open in a window of their own, closed here once it shows.
      auto* propiedades = dialogo.findChild<QPushButton*>(QStringLiteral("properties"));
      ASSERT_NE(propiedades, nullptr);
      QTimer::singleShot(0, [] {
        if (QWidget* ventana = QApplication::activeModalWidget()) ventana->close();
      });
      propiedades->click();
      EXPECT_TRUE(sinTraducir.textos.isEmpty()) << sinTraducir.textos.join(u'\n').toStdString();
    }
  }
  QCoreApplication::removeTranslator(&sinTraducir);
}

// The chooser of a backup, as the outside library opens it.
TEST(TraduccionesQt, TheBackupChooserSpeaksSpanish) {
  const TraduccionesQt traducciones;
  ASSERT_TRUE(traducciones.cargadas());
  const testsupport::TempDir carpeta;
  QFileDialog chooser(nullptr, QStringLiteral("Crear copia de seguridad"),
                      QString::fromStdString(carpeta.path()),
                      forms::QtFileFilter(QStringLiteral("archivos mdb (*.mdb;*.mdb)|*.mdb;mdb")));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList textos = Textos(chooser);
  // The words are those of the system's Spanish catalogue, whatever its
  // wording; none of Qt's English ones is left.
  EXPECT_TRUE(CatalogoEspanol());
  const QString verEn = QCoreApplication::translate("QFileDialog", "Look in:");
  EXPECT_NE(verEn, QStringLiteral("Look in:"));
  EXPECT_TRUE(textos.contains(verEn)) << textos.join(u'|').toStdString();
  for (const char* ingles :
       {"Look in:", "&Save", "Save", "&Cancel", "Cancel", "File &name:", "Files of type:"})
    EXPECT_FALSE(textos.contains(QLatin1String(ingles))) << ingles << ": " << textos.join(u'|').toStdString();
  const auto* tipos = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(tipos, nullptr);
  ASSERT_EQ(tipos->count(), 1);
  EXPECT_EQ(tipos->itemText(0), QStringLiteral("archivos mdb (*.mdb)"));
  const char* const reemplazar = "%1 already exists.\nDo you want to replace it?";
  EXPECT_NE(QCoreApplication::translate("QFileDialog", reemplazar), QLatin1String(reemplazar));
}

}  // namespace
