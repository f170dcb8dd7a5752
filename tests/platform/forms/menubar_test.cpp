// Access keys while a data window is open in the main window: a locked
// (disabled) title takes no key, a button of the window wins over a title
// with the same key, and the keyboard stays with the window.
#include "forms/menubar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "forms/datawindow.h"

using namespace forms;

namespace {

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mnuDeclarante = window.menuBar()->addMenu(QStringLiteral("&Declarante"))->menuAction();
    mnuDeclarante->menu()->addAction(QStringLiteral("&Nuevo declarante"));
    mnuUtilidades = window.menuBar()->addMenu(QStringLiteral("&Utilidades"))->menuAction();
    mnuUtilidades->menu()->addAction(QStringLiteral("&Exportar declarantes"));
    // Help stays open while a data window is.
    window.menuBar()->addMenu(QStringLiteral("&Laguntza"))->addAction(QStringLiteral("&Edukia"));
    DisabledTitlesTakeNoAccessKey(window.menuBar());
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    txtejer = new QLineEdit(central);
    layout->addWidget(txtejer);
    for (const char* texto : {"    &Datos", "     &Lehengoa", "     &Anterior", "     &Aceptar"}) {
      auto* boton = new QPushButton(QLatin1String(texto), central);
      layout->addWidget(boton);
      QObject::connect(boton, &QPushButton::clicked,
                       [this, texto] { pulsados << QLatin1String(texto).trimmed(); });
      botones << boton;
    }
    InstallDataWindowBehaviour(central);
    window.setCentralWidget(central);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The keyboard is still the window's: the menu bar holds no title and
  // typing reaches the box.
  void KeyboardWithTheWindow() {
    EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
    EXPECT_FALSE(window.menuBar()->hasFocus());
    txtejer->setFocus();
    txtejer->clear();
    QTest::keyClicks(txtejer, QStringLiteral("2003"));
    EXPECT_EQ(txtejer->text(), QStringLiteral("2003"));
  }

  QMainWindow window;
  QAction* mnuDeclarante = nullptr;
  QAction* mnuUtilidades = nullptr;
  QLineEdit* txtejer = nullptr;
  QList<QPushButton*> botones;
  QStringList pulsados;
};

TEST_F(MenuBarTest, ALockedTitleLeavesItsKeyToTheWindow) {
  mnuDeclarante->setEnabled(false);
  mnuUtilidades->setEnabled(false);
  EXPECT_EQ(mnuDeclarante->text(), QStringLiteral("Declarante"));
  EXPECT_EQ(TitleCaption(mnuDeclarante), QStringLiteral("&Declarante"));

  // The button that has the key is pressed, not just focused.
  txtejer->setFocus();
  QTest::keyClick(txtejer, Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return pulsados == QStringList{QStringLiteral("&Datos")}; }));
  KeyboardWithTheWindow();
  // A key that only a locked title has does nothing.
  QTest::keyClick(txtejer, Qt::Key_U, Qt::AltModifier);
  QTest::qWait(150);
  EXPECT_EQ(pulsados.size(), 1);
  KeyboardWithTheWindow();

  // Nor does Alt alone, which would take the keyboard to the menu bar on a
  // title that cannot open.
  // The text is as it was left, its selection too.
  txtejer->setFocus();
  txtejer->setText(QStringLiteral("2003"));
  txtejer->setSelection(1, 2);
  QTest::keyClick(txtejer, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(txtejer->hasFocus());
  EXPECT_EQ(txtejer->selectedText(), QStringLiteral("00"));
  KeyboardWithTheWindow();

  // Unlocked, the titles show their keys again.
  mnuDeclarante->setEnabled(true);
  mnuUtilidades->setEnabled(true);
  EXPECT_EQ(mnuDeclarante->text(), QStringLiteral("&Declarante"));
  EXPECT_EQ(mnuUtilidades->text(), QStringLiteral("&Utilidades"));
  EXPECT_EQ(TitleCaption(mnuUtilidades), QStringLiteral("&Utilidades"));
}

TEST_F(MenuBarTest, AButtonOfTheWindowWinsOverAnOpenTitle) {
  txtejer->setFocus();
  QTest::keyClick(txtejer, Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return pulsados == QStringList{QStringLiteral("&Lehengoa")}; }));
  KeyboardWithTheWindow();
  // A key two buttons of the window share: each press focuses the next of them.
  txtejer->setFocus();
  QTest::keyClick(txtejer, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), botones[2]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), botones[3]);
  QTest::qWait(150);
  EXPECT_EQ(pulsados.size(), 1);
}

TEST_F(MenuBarTest, ACaptionSetWhileLockedIsTheOneItGetsBack) {
  mnuDeclarante->setEnabled(false);
  // The language changed while a data window was open.
  mnuDeclarante->setText(QStringLiteral("&Aitortzailea"));
  EXPECT_EQ(mnuDeclarante->text(), QStringLiteral("Aitortzailea"));
  EXPECT_EQ(TitleCaption(mnuDeclarante), QStringLiteral("&Aitortzailea"));
  mnuDeclarante->setEnabled(true);
  EXPECT_EQ(mnuDeclarante->text(), QStringLiteral("&Aitortzailea"));
  // A caption that has no key needs nothing.
  mnuUtilidades->setText(QStringLiteral("Asistencia on-line"));
  mnuUtilidades->setEnabled(false);
  mnuUtilidades->setEnabled(true);
  EXPECT_EQ(mnuUtilidades->text(), QStringLiteral("Asistencia on-line"));
}

TEST(MenuCaptions, WithoutTheAccessKeyAShownAmpersandStays) {
  const struct {
    const char* caption;
    const char* plain;
  } cases[] = {
      {"&Declarante", "Declarante"}, {"A&ukerak", "Aukerak"}, {"Asistencia on-line", "Asistencia on-line"},
      {"A && B", "A && B"},          {"&&&Datos", "&&Datos"}, {"Fin&", "Fin"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutAccessKey(QLatin1String(c.caption)), QLatin1String(c.plain));
}

}  // namespace
