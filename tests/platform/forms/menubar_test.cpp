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
#include <QShortcutEvent>
#include <QTest>
#include <QVBoxLayout>

#include "forms/datawindow.h"

namespace forms {
namespace {

// Where the keys went while it lives: the widgets that received a key press
// and the shortcuts Qt delivered, each with its receiver and whether another
// control shares its key. Both arrive while the key is being sent.
class KeyRoutes : public QObject {
 public:
  struct Shortcut {
    QObject* receiver;
    bool ambiguous;
    bool operator==(const Shortcut&) const = default;
  };

  KeyRoutes() { qApp->installEventFilter(this); }
  ~KeyRoutes() override { qApp->removeEventFilter(this); }
  KeyRoutes(const KeyRoutes&) = delete;
  KeyRoutes& operator=(const KeyRoutes&) = delete;

  void clear() {
    pressed.clear();
    shortcuts.clear();
  }

  QList<QObject*> pressed;
  QList<Shortcut> shortcuts;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !pressed.contains(receiver))
      pressed << receiver;
    else if (event->type() == QEvent::Shortcut)
      shortcuts << Shortcut{receiver, static_cast<QShortcutEvent*>(event)->isAmbiguous()};
    return false;
  }
};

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
      // A button pressed by its key goes down at once and clicks a moment later.
      QObject::connect(boton, &QPushButton::pressed, [this, boton] { down << boton; });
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
  QList<QPushButton*> down;
  KeyRoutes routes;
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
  // A key that only a locked title has does nothing: it is a plain key press
  // of the box, no shortcut of the bar, and no button goes down.
  txtejer->setFocus();
  routes.clear();
  down.clear();
  QTest::keyClick(txtejer, Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(routes.pressed.value(0), txtejer);
  EXPECT_TRUE(routes.shortcuts.isEmpty());
  EXPECT_TRUE(down.isEmpty());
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
  // A key two buttons of the window share: each press is a shortcut the two
  // share, which focuses the next of them and presses neither.
  txtejer->setFocus();
  routes.clear();
  down.clear();
  QTest::keyClick(txtejer, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), botones[2]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), botones[3]);
  const QList<KeyRoutes::Shortcut> shared{{botones[2], true}, {botones[3], true}};
  EXPECT_EQ(routes.shortcuts, shared);
  EXPECT_TRUE(down.isEmpty());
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
}  // namespace forms
