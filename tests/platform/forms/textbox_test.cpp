#include "forms/textbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

using forms::TextBox;

namespace {

// The declarant window's street box: 20 characters typed, but an imported
// street of 30 must be shown whole, or the next Accept would store it cut.
TEST(TextBox, TheLengthLimitAppliesToTypingAndPastingOnly) {
  TextBox txtdomicilio(QStringLiteral("txtdomicilio"), nullptr);
  txtdomicilio.setProperty("maxLength", 20);  // as a form sets it
  EXPECT_EQ(txtdomicilio.maxLength(), 20);
  int changes = 0;
  QObject::connect(&txtdomicilio, &TextBox::Change, [&] { ++changes; });

  const QString imported = QStringLiteral("AVENIDA DE LOS PLATANOS DE ARB");  // 30
  txtdomicilio.SetText(imported);
  EXPECT_EQ(txtdomicilio.Text(), imported);
  EXPECT_EQ(changes, 1);
  txtdomicilio.setText(imported + QStringLiteral(" 2"));  // Qt's own setter cuts nothing either
  EXPECT_EQ(txtdomicilio.Text().size(), 32);

  // Typing cannot lengthen it; typing over a selection can replace it.
  txtdomicilio.SetText(imported);
  QTest::keyClicks(&txtdomicilio, QStringLiteral("X"));
  EXPECT_EQ(txtdomicilio.Text(), imported);
  txtdomicilio.selectAll();
  QTest::keyClicks(&txtdomicilio, QStringLiteral("CALLE MAYOR DE ARBELIA NORTE"));
  EXPECT_EQ(txtdomicilio.Text(), QStringLiteral("CALLE MAYOR DE ARBEL"));

  // A paste stops at the limit.
  txtdomicilio.SetText(QStringLiteral("PLAZA "));
  QGuiApplication::clipboard()->setText(QStringLiteral("DE LA CONSTITUCION ESPAÑOLA"));
  QTest::keySequence(&txtdomicilio, QKeySequence::Paste);
  EXPECT_EQ(txtdomicilio.Text(), QStringLiteral("PLAZA DE LA CONSTITU"));

  // No limit at all.
  txtdomicilio.setMaxLength(0);
  QTest::keyClicks(&txtdomicilio, QStringLiteral("CION"));
  EXPECT_EQ(txtdomicilio.Text(), QStringLiteral("PLAZA DE LA CONSTITUCION"));
}

TEST(TextBox, KeyPressFiltersTypedAndPastedCharacters) {
  TextBox txtnombre(QStringLiteral("txtnombre"), nullptr);
  txtnombre.setMaxLength(10);
  // As the declarant window's filter: letters upper-cased, "#" and "@" dropped.
  QObject::connect(&txtnombre, &TextBox::KeyPress, [](int16_t& key) {
    if (key == '#' || key == '@') key = 0;
    key = static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode());
  });
  QTest::keyClicks(&txtnombre, QStringLiteral("ab#"));
  QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
  QCoreApplication::sendEvent(&txtnombre, &enie);
  EXPECT_EQ(txtnombre.Text(), QStringLiteral("ABÑ"));
  QGuiApplication::clipboard()->setText(QStringLiteral("c@d\r\ne"));
  QTest::keySequence(&txtnombre, QKeySequence::Paste);
  EXPECT_EQ(txtnombre.Text(), QStringLiteral("ABÑCDE"));  // the line end is no character of a box
  // Dropped characters leave room: the limit counts what was kept.
  QTest::keyClicks(&txtnombre, QStringLiteral("####fghij"));
  EXPECT_EQ(txtnombre.Text(), QStringLiteral("ABÑCDEFGHI"));
}

// A window of two boxes and a button, and a second window.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("frmDecDatos"));
    auto* layout = new QVBoxLayout(window.get());
    txtdni = new TextBox(QStringLiteral("txtdni"), window.get());
    txtnombre = new TextBox(QStringLiteral("txtnombre"), window.get());
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), window.get());
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtdni, txtnombre, cmdAceptar}) layout->addWidget(w);
    Watch(txtdni);
    Watch(txtnombre);
    Show(window.get());
    txtdni->setFocus();
    log.clear();
  }

  void Watch(TextBox* box) {
    QObject::connect(box, &TextBox::GotFocus, [this, box] { Log("got", box); });
    QObject::connect(box, &TextBox::LostFocus, [this, box] { Log("lost", box); });
  }

  void Log(const char* what, const QWidget* box) {
    log.push_back(what + (" " + box->objectName().toStdString()));
  }

  static void Show(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  std::vector<std::string> log;  // outlives the window, whose boxes write to it
  std::unique_ptr<QWidget> window;
  TextBox* txtdni = nullptr;
  TextBox* txtnombre = nullptr;
  QPushButton* cmdAceptar = nullptr;
};

TEST_F(FocusTest, LostFocusComesBeforeTheNextControlsGotFocus) {
  QTest::keyClick(txtdni, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
  QTest::mouseClick(cmdAceptar, Qt::LeftButton);
  txtdni->setFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtdni", "got txtnombre", "lost txtnombre", "got txtdni"}));
}

TEST_F(FocusTest, AnotherWindowOrAPopUpTakesNoFocusFromTheWindow) {
  // A second window (as a message box is) comes and goes.
  QWidget other;
  auto* edit = new QLineEdit(&other);
  edit->setFocus();
  Show(&other);
  ASSERT_EQ(QApplication::focusWidget(), edit);
  Show(window.get());
  EXPECT_EQ(QApplication::focusWidget(), txtdni);

  // A pop-up menu opens over the box and closes.
  QMenu menu(window.get());
  menu.addAction(QStringLiteral("Pegar"));
  menu.popup(txtdni->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.empty()) << log.front();

  // The focus leaving with the window closing is no focus lost either.
  window->close();
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(FocusTest, ComingBackOnAnotherControlTheBoxLosesTheFocusFirst) {
  QWidget other;
  Show(&other);
  txtnombre->setFocus();  // the window is not active: only its focused control changes
  EXPECT_TRUE(log.empty());
  Show(window.get());
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtdni", "got txtnombre"}));

  // The same, coming back on a control that is no box.
  Show(&other);
  cmdAceptar->setFocus();
  Show(window.get());
  EXPECT_EQ(log.back(), "lost txtnombre");
}

TEST_F(FocusTest, AHandlerCanTakeTheFocusBack) {
  // A refusal: the box that was left keeps the focus.
  int refusals = 0;
  QObject::connect(txtdni, &TextBox::LostFocus, [&] {
    if (refusals++ == 0) txtdni->setFocus();
  });
  QTest::keyClick(txtdni, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtdni);
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtdni", "got txtdni"}));
  // The next move goes through.
  QTest::keyClick(txtdni, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
  EXPECT_EQ(log.back(), "got txtnombre");
}

// A handler that refuses with a message (a modal window) and takes the
// focus back, in either order: one focus lost, whatever the message box does
// to the focus while it is shown.
TEST_F(FocusTest, AMessageFromAHandlerFiresNoSecondLostFocus) {
  for (const bool focusFirst : {false, true}) {
    SCOPED_TRACE(focusFirst ? "focus back, then the message" : "the message, then the focus back");
    txtdni->setFocus();
    log.clear();
    bool refused = false;
    const QMetaObject::Connection handler = QObject::connect(txtdni, &TextBox::LostFocus, [&] {
      if (refused) return;
      refused = true;
      if (focusFirst) txtdni->setFocus();
      QDialog message(window.get());
      message.setModal(true);
      QTimer::singleShot(0, &message, [&message] {
        EXPECT_TRUE(message.isActiveWindow() || QApplication::activeModalWidget() == &message);
        message.accept();
      });
      message.exec();
      if (!focusFirst) txtdni->setFocus();
    });
    QTest::keyClick(txtdni, Qt::Key_Tab);
    QObject::disconnect(handler);
    // The offscreen platform does not hand the activation back by itself.
    ASSERT_TRUE(QTest::qWaitFor([this] {
      window->activateWindow();
      return QApplication::focusWidget() == txtdni;
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"lost txtdni", "got txtdni"}));
  }
}

// MDI children are windows of their own: moving between them is no focus lost.
TEST(TextBoxFocus, EachMdiChildIsAWindowOfItsOwn) {
  std::vector<std::string> log;
  QMdiArea area;
  auto child = [&](const QString& name) {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* box = new TextBox(name, form);
    layout->addWidget(box);
    layout->addWidget(new TextBox(name + QStringLiteral("2"), form));
    QObject::connect(box, &TextBox::GotFocus,
                     [&log, box] { log.push_back("got " + box->objectName().toStdString()); });
    QObject::connect(box, &TextBox::LostFocus,
                     [&log, box] { log.push_back("lost " + box->objectName().toStdString()); });
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    return std::pair{sub, box};
  };
  auto [subDatos, txtdni] = child(QStringLiteral("txtdni"));
  auto [subResumen, txtejer] = child(QStringLiteral("txtejer"));
  area.show();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

  area.setActiveSubWindow(subDatos);
  txtdni->setFocus();
  area.setActiveSubWindow(subResumen);
  txtejer->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), txtejer);
  log.clear();
  area.setActiveSubWindow(subDatos);
  EXPECT_EQ(QApplication::focusWidget(), txtdni);
  area.setActiveSubWindow(subResumen);
  EXPECT_EQ(QApplication::focusWidget(), txtejer);
  area.setActiveSubWindow(subDatos);
  EXPECT_TRUE(log.empty()) << log.front();

  // Inside one child the focus moves as in any window.
  QTest::keyClick(txtdni, Qt::Key_Tab);
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtdni"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), txtdni);

  // Closing the child with the focus in it is no focus lost.
  log.clear();
  subDatos->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
