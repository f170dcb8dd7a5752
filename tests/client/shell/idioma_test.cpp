// The language window of the first start, on fresh copies of the databases.
#include "ground/idioma.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ajustes_fixture.h"
#include "automation/object.h"
#include "client/ground/globales_limpios.h"
#include "forms/colors.h"
#include "forms/dialogs.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/rutas.h"
#include "shell/cactonline.h"
#include "shell/frmidioma.h"
#include "shell/mdizelvar.h"
#include "support/testsupport.h"

namespace {

// Reads through the user data object, so the checks see what reached the database rather than the
// client's globals.
int16_t ActOnlineGuardado() { return DatosUsuario()->call("ObtenerActOnline").toInteger(); }
QString IdiomaGuardado() { return QString::fromStdString(DatosUsuario()->call("ObtenerIdioma").toString()); }

// A missing box counts as unchecked.
bool Marcado(const QWidget& ventana) {
  auto* chk = Control<QCheckBox>(ventana, "chkActOnline");
  return chk != nullptr && chk->isChecked();
}

using IdiomaTest = AjustesTest;

TEST_F(IdiomaTest, TheBoxOnOpeningAndWhatItStores) {
  const struct {
    int16_t guardado;
    bool marcado;     // the box as the window opens
    int16_t alAbrir;  // stored once the window is open, before any click
    int clicks;       // clicks on the box
    int16_t alFinal;  // stored after the clicks
  } casos[] = {
      {-1, true, 1, 0, 1},  // undecided: checked, and 1 is stored at once
      {-1, true, 1, 1, 0},    {1, true, 1, 0, 1},
      {2, true, 1, 0, 1},  // any positive value counts as checked and is stored as 1
      {0, false, 0, 0, 0},    {0, false, 0, 1, 1},
      {-2, false, -2, 0, -2},  // nothing stored unless clicked: asked again at the next start
      {-2, false, -2, 1, 1},  {-2, false, -2, 2, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.guardado << " clicks " << c.clicks);
    // The value is stored before the window is built, because building the window reads it and may
    // store it again, as -1 becomes 1.
    Guardar(c.guardado, "C");
    // A new window for each case, so every case starts from its own opening.
    FrmIdioma ventana;
    EXPECT_EQ(Marcado(ventana), c.marcado);
    EXPECT_EQ(ActOnlineGuardado(), c.alAbrir);
    EXPECT_EQ(gActOnline().ActOnline, c.alAbrir);
    // Each click toggles the box and stores the result at once. From -2, two clicks store 1 and
    // then 0.
    for (int i = 0; i < c.clicks; ++i) Click(ventana, "chkActOnline");
    EXPECT_EQ(ActOnlineGuardado(), c.alFinal);
    EXPECT_EQ(gActOnline().ActOnline, c.alFinal);
    EXPECT_EQ(IdiomaGuardado(), QStringLiteral("C"));
  }
}

TEST_F(IdiomaTest, ALanguageButtonStoresTheLanguageAndCloses) {
  const struct {
    const char* idioma;  // stored before
    const char* boton;
    const char* letra;
    int16_t gIdioma;
    const char* mascara;
  } casos[] = {
      {"C", "cmdeuskera", "E", 10000, "____/__/__"},
      {"E", "cmdcastellano", "C", 0, "__/__/____"},
      {"C", "cmdcastellano", "C", 0, "__/__/____"},
      {"E", "cmdeuskera", "E", 10000, "____/__/__"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.boton);
    // -2 is stored first, so any write of the online setting by the button would show.
    Guardar(-2, c.idioma);
    FrmIdioma ventana;
    // The queued callback runs inside ExecModal once the dialog is shown, and the button click
    // ends it with Accepted.
    responder_.queueModal([&](QDialog& d) { Click(d, c.boton); });
    EXPECT_EQ(forms::ExecModal(ventana), QDialog::Accepted);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(IdiomaGuardado(), QString::fromLatin1(c.letra));
    EXPECT_EQ(gEntrada().IDI(), QString::fromLatin1(c.letra));
    EXPECT_EQ(gIdioma, c.gIdioma);
    // The mask follows the language chosen: year first in Basque, day first in Spanish.
    EXPECT_EQ(gFecha().FecVacia(), QString::fromLatin1(c.mascara));
    // The button stores the language only.
    EXPECT_EQ(ActOnlineGuardado(), -2);
  }
}

TEST_F(IdiomaTest, FixedBilingualTextsInEitherLanguage) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    Guardar(0, idioma);
    FrmIdioma ventana;
    // These texts are fixed and the same whichever language is stored.
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Hautatu Hizkuntza/Selección de idioma"));
    EXPECT_EQ(Control<QGroupBox>(ventana, "Frame1")->title(), QStringLiteral("Hizkuntza/Idioma"));
    EXPECT_EQ(Control<QPushButton>(ventana, "cmdcastellano")->text(), QStringLiteral("Castellano"));
    EXPECT_EQ(Control<QPushButton>(ventana, "cmdeuskera")->text(), QStringLiteral("Euskera"));
    EXPECT_EQ(
        Control<QCheckBox>(ventana, "chkActOnline")->text(),
        QStringLiteral("¿desea que se le informe sobre la existencia de actualizaciones cada vez que se "
                       "inicie el programa?"));
  }
}

TEST_F(IdiomaTest, FocusOnTheButtonOfTheCurrentLanguage) {
  const struct {
    const char* idioma;
    const char* boton;
  } casos[] = {{"C", "cmdcastellano"}, {"E", "cmdeuskera"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    Guardar(0, c.idioma);
    FrmIdioma ventana;
    QString enfocado;
    responder_.queueModal([&](QDialog& d) {
      // Records which control has the focus when the dialog first runs.
      if (QWidget* foco = d.focusWidget()) enfocado = foco->objectName();
    });
    forms::ExecModal(ventana);
    EXPECT_EQ(enfocado, QString::fromLatin1(c.boton));
  }
}

TEST_F(IdiomaTest, EnterMovesTheFocusAndChoosesNothing) {
  Guardar(0, "C");
  FrmIdioma ventana;
  QStringList recorrido;
  bool abierta = false;
  responder_.queueModal([&](QDialog& d) {
    // Three Returns: each moves the focus to the next control instead of pressing it, so no
    // language is chosen, nothing is stored and the window stays open.
    for (int i = 0; i < 3; ++i) {
      QWidget* foco = d.focusWidget();
      if (foco == nullptr) break;
      recorrido << foco->objectName();
      QTest::keyClick(foco, Qt::Key_Return);
    }
    abierta = d.isVisible();
  });
  forms::ExecModal(ventana);
  EXPECT_EQ(recorrido, (QStringList{"cmdcastellano", "cmdeuskera", "chkActOnline"}));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(IdiomaGuardado(), QStringLiteral("C"));
  EXPECT_EQ(ActOnlineGuardado(), 0);
}

TEST_F(IdiomaTest, FailedStoreIsReportedAndTheWindowStaysOpen) {
  Guardar(0, "C");
  FrmIdioma ventana;
  const QString mod = gMdbMod;
  bool abierta = false;
  responder_.queueModal([&](QDialog& d) {
    // The database path is broken only inside the dialog and put back before it closes. Both the
    // click and the button fail to store, each raising one critical box that names the file.
    gMdbMod = QString::fromStdString(tablas_.folder() + "/NoExiste.mdb");
    Click(d, "chkActOnline");
    Click(d, "cmdeuskera");
    abierta = d.isVisible();
    gMdbMod = mod;
  });
  forms::ExecModal(ventana);
  EXPECT_TRUE(abierta);
  ASSERT_EQ(responder_.boxes().size(), 2);
  for (const forms::MsgBoxCall& caja : responder_.boxes()) {
    EXPECT_EQ(caja.flags & forms::vbCritical, forms::vbCritical);
    EXPECT_TRUE(caja.text.contains(QStringLiteral("NoExiste.mdb"))) << caja.text.toStdString();
  }
  // The failed stores leave the in-memory values unchanged, as well as the stored ones.
  EXPECT_EQ(gActOnline().ActOnline, 0);
  EXPECT_EQ(gEntrada().IDI(), QStringLiteral("C"));
  EXPECT_EQ(gIdioma, 0);
  EXPECT_EQ(ActOnlineGuardado(), 0);
  EXPECT_EQ(IdiomaGuardado(), QStringLiteral("C"));
}

// With the main window: the window opens over it at a fixed place, locks its
// menus, and a language chosen changes its texts.
TEST_F(IdiomaTest, OverTheMainWindow) {
  const struct {
    const char* boton;
    const char16_t* titulo;
  } casos[] = {{"cmdeuskera", u"Aseguru Zelvarak"}, {"cmdcastellano", u"Zelvar de seguros"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.boton);
    Guardar(-1, "C");
    // Building MDIZelvar registers it as gMDIZelvar(), which FrmIdioma uses to place itself and
    // lock the menus.
    MDIZelvar principal;
    ASSERT_EQ(gMDIZelvar(), &principal);
    principal.move(40, 30);
    FrmIdioma ventana;
    // The window sits at a fixed twips offset from the main window's position: with the main
    // window at (40, 30), its place is (40 + Twips(3150), 30 + Twips(2655)).
    EXPECT_EQ(ventana.pos(), QPoint(40 + forms::Twips(3150), 30 + forms::Twips(2655)));
    for (const char* nombre : {"mnuDeclarante", "mnuUtilidades", "nuedec", "abrdec", "elidec", "salir"}) {
      SCOPED_TRACE(nombre);
      EXPECT_FALSE(principal.findChild<QAction*>(QLatin1String(nombre))->isEnabled());
    }
    // Help and online assistance stay usable while the window is open.
    EXPECT_TRUE(principal.findChild<QAction*>(QStringLiteral("ayu"))->isEnabled());
    EXPECT_TRUE(principal.findChild<QAction*>(QStringLiteral("mnuAsistenciaOnline"))->isEnabled());
    responder_.queueModal([&](QDialog& d) { Click(d, c.boton); });
    forms::ExecModal(ventana);
    // The main window's title follows the language chosen.
    EXPECT_EQ(principal.windowTitle(), QString::fromUtf16(c.titulo));
  }
}

}  // namespace
