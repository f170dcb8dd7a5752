#include "forms/focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/picturebutton.h"
#include "forms/textbox.h"
#include "windows_util.h"

using forms::CommitFocus;
using forms::Focus;
using forms::TextBox;

namespace {

// The returns window's new-return panel in small: the year box, the model
// combo box (a control that is no text box), the period box, and Accept with
// its picture.
class ControlFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FrmDecResumen"));
    auto* layout = new QVBoxLayout(window.get());
    txtejer = new TextBox(QStringLiteral("txtejer"), window.get());
    cmbmodelo = new QComboBox(window.get());
    cmbmodelo->setObjectName(QStringLiteral("cmbmodelo"));
    cmbmodelo->setEditable(true);
    cmbmodelo->addItems({QStringLiteral("430"), QStringLiteral("480")});
    txtperiodo = new TextBox(QStringLiteral("txtperiodo"), window.get());
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), window.get());
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    PicAce = new forms::PictureButton(QStringLiteral("PicAce"), cmdAceptar, window.get());
    for (QWidget* w : std::initializer_list<QWidget*>{txtejer, cmbmodelo, txtperiodo, PicAce, cmdAceptar})
      layout->addWidget(w);
    for (QWidget* control : std::initializer_list<QWidget*>{txtejer, cmbmodelo, txtperiodo}) Watch(control);
    // As a command of the window: the focused control commits first.
    QObject::connect(cmdAceptar, &QPushButton::clicked, [this] {
      if (CommitFocus(cmdAceptar)) log.push_back("accepted");
    });
    ShowActive(window.get());
    txtejer->setFocus();
    log.clear();
  }

  void Watch(QWidget* control) {
    const std::string name = control->objectName().toStdString();
    QObject::connect(Focus(control), &forms::FocusEvents::GotFocus,
                     [this, name] { log.push_back("got " + name); });
    QObject::connect(Focus(control), &forms::FocusEvents::LostFocus,
                     [this, name] { log.push_back("lost " + name); });
  }

  // Every way the user has to click Accept.
  struct Way {
    const char* way;
    std::function<void()> act;
  };
  std::vector<Way> WaysToAccept() {
    return {
        {"mouse", [this] { QTest::mouseClick(cmdAceptar, Qt::LeftButton); }},
        {"picture", [this] { QTest::mouseClick(PicAce, Qt::LeftButton, {}, PicAce->rect().center()); }},
        {"access key",
         [this] {
           QSignalSpy clicked(cmdAceptar, &QPushButton::clicked);
           QTest::keyClick(txtejer, Qt::Key_A, Qt::AltModifier);
           ASSERT_EQ(clicked.count(), 1);  // while the key was read
         }},
        {"code", [this] { cmdAceptar->click(); }},
    };
  }

  // The offscreen platform hands no activation back when a modal window
  // closes; a desktop does, and the focus returns to the window's focus widget.
  void ActivateAgain() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::vector<std::string> log;  // outlives the window, whose controls write to it
  std::unique_ptr<QWidget> window;
  TextBox* txtejer = nullptr;
  QComboBox* cmbmodelo = nullptr;
  TextBox* txtperiodo = nullptr;
  QPushButton* cmdAceptar = nullptr;
  forms::PictureButton* PicAce = nullptr;
};

TEST_F(ControlFocusTest, AComboBoxFollowsTheWindowsControlFocus) {
  QTest::keyClick(txtejer, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), cmbmodelo);
  // Its drop-down list and another window take no focus from the window.
  cmbmodelo->showPopup();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  cmbmodelo->hidePopup();
  QWidget other;
  ShowActive(&other);
  ActivateAgain();
  ASSERT_EQ(QApplication::focusWidget(), cmbmodelo);
  // Typing goes to its line edit; the combo box is still the control.
  QTest::keyClicks(cmbmodelo, QStringLiteral("4"));
  QTest::keyClick(cmbmodelo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtperiodo);
  EXPECT_EQ(log,
            (std::vector<std::string>{"lost txtejer", "got cmbmodelo", "lost cmbmodelo", "got txtperiodo"}));
  EXPECT_TRUE(Focus(txtperiodo)->holds());
  EXPECT_FALSE(Focus(cmbmodelo)->holds());
}

// A focus-lost handler that shows a message box through the seam, the
// platform's real box. While it is shown the window is not active; when it
// closes the focus goes back to the control that was being entered, before
// the handler goes on. Either way the handler ends, only its outcome counts:
// one LostFocus, and one GotFocus for where the focus is left.
TEST_F(ControlFocusTest, AMessageFromAFocusLostHandlerFiresNoSecondLostFocus) {
  const struct {
    const char* what;
    bool refuse;
    std::vector<std::string> expected;
  } cases[] = {
      {"refused: the focus back to the year", true, {"lost txtejer", "got txtejer"}},
      {"only a message", false, {"lost txtejer", "got cmbmodelo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    txtejer->setFocus();
    log.clear();
    bool shown = false;
    const QMetaObject::Connection handler = QObject::connect(txtejer, &TextBox::LostFocus, [&] {
      if (shown) return;
      shown = true;
      QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
      });
      forms::MsgBox(QStringLiteral("La casilla Ejercicio debe tener algún valor"), forms::vbExclamation);
      ActivateAgain();
      EXPECT_EQ(QApplication::focusWidget(), cmbmodelo);  // handed back to the control being entered
      if (c.refuse) txtejer->setFocus();
    });
    QTest::keyClick(txtejer, Qt::Key_Tab);
    QObject::disconnect(handler);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(log, c.expected);
  }
}

// A LostFocus handler that shows a message (another window, active while it
// shows) and sends the focus back while its window is not active yet: when
// the window is active again the focus is where the handler sent it, even
// where Qt puts it back elsewhere (where it was when the window was left, as
// an MDI area does on a desktop), and the handler's check does not run again.
TEST_F(ControlFocusTest, TheFocusAHandlerSendsBackIsTheFocusTheWindowGetsBack) {
  QWidget mensaje;
  int avisos = 0;
  const QMetaObject::Connection handler =
      QObject::connect(Focus(cmbmodelo), &forms::FocusEvents::LostFocus, [&] {
        if (++avisos > 1) return;
        ShowActive(&mensaje);
        mensaje.hide();
        cmbmodelo->setFocus();
      });
  cmbmodelo->setFocus();
  log.clear();
  QTest::keyClick(cmbmodelo, Qt::Key_Tab);
  ASSERT_FALSE(window->isActiveWindow());
  txtperiodo->setFocus();
  ActivateAgain();
  QObject::disconnect(handler);
  EXPECT_EQ(QApplication::focusWidget(), cmbmodelo);
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"lost cmbmodelo", "got cmbmodelo"}));
}

// Accept reached by every way the user has: the focused box commits before
// the command acts, once.
TEST_F(ControlFocusTest, EveryWayToACommandCommitsTheFocusedBoxFirst) {
  for (const auto& w : WaysToAccept()) {
    SCOPED_TRACE(w.way);
    txtejer->setFocus();
    QTest::keyClicks(txtejer, QStringLiteral("2003"));
    log.clear();
    w.act();
    EXPECT_EQ(log, (std::vector<std::string>{"lost txtejer", "accepted"}));
    EXPECT_EQ(QApplication::focusWidget(), cmdAceptar);
    txtejer->clear();
  }
}

// The box refuses to be left (it takes the focus back, as after a message):
// the command stops, by whatever way it came, and the box is asked once.
TEST_F(ControlFocusTest, ARefusalStopsTheCommandAndIsAskedOnce) {
  const QMetaObject::Connection refusal =
      QObject::connect(txtejer, &TextBox::LostFocus, [this] { txtejer->setFocus(); });
  for (const auto& w : WaysToAccept()) {
    SCOPED_TRACE(w.way);
    txtejer->setFocus();
    log.clear();
    w.act();
    EXPECT_EQ(log, (std::vector<std::string>{"lost txtejer", "got txtejer"}));
    EXPECT_EQ(QApplication::focusWidget(), txtejer);
  }
  QObject::disconnect(refusal);
  // Nothing lingers: the next click goes through.
  QTest::mouseClick(cmdAceptar, Qt::LeftButton);
  EXPECT_EQ(log.back(), "accepted");
}

// A command run while its window is not active (from code, with another
// window in front) still commits: the box loses the focus now, not when the
// window comes back.
TEST_F(ControlFocusTest, ACommandCommitsAlsoWhileItsWindowIsNotActive) {
  QTest::keyClicks(txtejer, QStringLiteral("2004"));
  QWidget other;
  ShowActive(&other);
  cmdAceptar->click();
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtejer", "accepted"}));
  ActivateAgain();
  EXPECT_EQ(log.size(), 2u);  // the window coming back changes nothing more
}

// Once the window's close has begun, leaving a control notifies nothing and
// a command does not commit.
TEST_F(ControlFocusTest, AClosingWindowNotifiesNothing) {
  forms::BeginClose(txtejer);
  EXPECT_TRUE(forms::Closing(cmbmodelo));
  QTest::keyClick(txtejer, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), cmbmodelo);
  cmdAceptar->click();
  QTest::mouseClick(cmdAceptar, Qt::LeftButton);
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_FALSE(CommitFocus(cmdAceptar));
}

// The declarant window's Cancel: a mouse button going down on it marks it
// pressed before the box being left looks its code up, so the look-up (which
// would open a pick list and keep the focus) does nothing on the way out.
TEST(MouseDown, RunsBeforeTheBoxBeingLeftLosesTheFocus) {
  std::vector<std::string> log;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* txtvia = new TextBox(QStringLiteral("txtvia"), &window);
  auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), &window);
  layout->addWidget(txtvia);
  layout->addWidget(cmdCancelar);
  bool cancelarPulsado = false;
  QObject::connect(txtvia, &TextBox::LostFocus, [&] {
    if (cancelarPulsado) {
      log.push_back("look-up skipped");
    } else {
      log.push_back("look-up");
      txtvia->setFocus();  // the code is unknown: the box keeps the focus
    }
  });
  QObject::connect(cmdCancelar, &QPushButton::clicked, [&] { log.push_back("cancel"); });
  forms::OnMouseDown(cmdCancelar, [&] {
    cancelarPulsado = true;
    log.push_back("pressed");
  });
  ShowActive(&window);

  const QPoint centre = cmdCancelar->rect().center();
  const struct {
    const char* way;
    std::function<void()> press;
  } ways[] = {
      {"through the window",
       [&] {
         QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, cmdCancelar->mapTo(&window, centre));
       }},
      {"to the button", [&] { QTest::mouseClick(cmdCancelar, Qt::LeftButton, {}, centre); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    cancelarPulsado = false;
    txtvia->setFocus();
    log.clear();
    w.press();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "look-up skipped", "cancel"}));
    // Pressed again with the focus already on it: once a press.
    log.clear();
    w.press();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "cancel"}));
  }
  // The keyboard presses no mouse button.
  log.clear();
  QTest::keyClick(cmdCancelar, Qt::Key_Space);
  EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
}

}  // namespace
