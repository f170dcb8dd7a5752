// Qt's own dialogs speak Spanish in both languages of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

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
