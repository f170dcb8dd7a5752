// Qt's own dialogs speak Spanish in both languages of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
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
  EXPECT_TRUE(textos.contains(QStringLiteral("Ver en:"))) << textos.join(u'|').toStdString();
  EXPECT_TRUE(textos.contains(QStringLiteral("&Guardar")) || textos.contains(QStringLiteral("Guardar")))
      << textos.join(u'|').toStdString();
  EXPECT_FALSE(textos.contains(QStringLiteral("Look in:")));
  const auto* tipos = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(tipos, nullptr);
  ASSERT_EQ(tipos->count(), 1);
  EXPECT_EQ(tipos->itemText(0), QStringLiteral("archivos mdb (*.mdb)"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
            QStringLiteral("El fichero %1 ya existe.\n¿Desea reemplazarlo?"));
}

}  // namespace
