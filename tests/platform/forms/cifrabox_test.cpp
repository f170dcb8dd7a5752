#include "forms/cifrabox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/datawindow.h"

using forms::CifraBox;

namespace {

// How the keys reach the box.
enum class Input {
  kType,       // typed on the main keyboard ("\b" is Backspace)
  kKeypad,     // typed on the numeric keypad
  kPaste,      // put on the clipboard and pasted with Ctrl+V
  kPasteMenu,  // pasted through the box's context menu
  kCompose,    // committed by the platform's input method
};

struct TypingCase {
  const char* what;
  const char* typed;
  const char* expected;
  Input input = Input::kType;
  const char* before = "";  // the text the box holds first, written by code
  int cursor = -1;          // where the cursor stands in it; -1 the end
  bool selectAll = false;   // or the whole of it selected
  int enteros = 4;
  int decimales = 2;
  const char* signo = "-";
  int maxlength = 0;
  bool locked = false;
};

void Paste(CifraBox& box, const QString& text, Input input) {
  QGuiApplication::clipboard()->setText(text);
  if (input == Input::kPaste) {
    QTest::keySequence(&box, QKeySequence::Paste);
    return;
  }
  QContextMenuEvent event(QContextMenuEvent::Keyboard, box.rect().center(),
                          box.mapToGlobal(box.rect().center()));
  QCoreApplication::sendEvent(&box, &event);
  auto* menu = box.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  // The menu's Paste item, as the user picks it.
  QAction* pasteAction = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QLineEdit::tr("&Paste"))) pasteAction = action;
  }
  ASSERT_NE(pasteAction, nullptr);
  pasteAction->trigger();
  menu->close();
}

void Type(CifraBox& box, const TypingCase& c) {
  const QString typed = QString::fromUtf8(c.typed);
  switch (c.input) {
    case Input::kType:
      QTest::keyClicks(&box, typed);
      break;
    case Input::kKeypad:
      for (const QChar ch : typed) {
        const Qt::Key key =
            ch == u'.' ? Qt::Key_Period : static_cast<Qt::Key>(Qt::Key_0 + (ch.unicode() - u'0'));
        QTest::keyClick(&box, key, Qt::KeypadModifier);
      }
      break;
    case Input::kPaste:
    case Input::kPasteMenu:
      Paste(box, typed, c.input);
      break;
    case Input::kCompose: {
      QInputMethodEvent commit;
      commit.setCommitString(typed);
      QCoreApplication::sendEvent(&box, &commit);
      break;
    }
  }
}

// Typing and pasting keep the digit, sign, decimal and length limits; each
// pasted character passes the same filter as a typed one.
TEST(CifraBox, TypingAndPastingKeepTheLimits) {
  const std::vector<TypingCase> cases = {
      {.what = "digits", .typed = "123", .expected = "123"},
      {.what = "letters and other signs dropped", .typed = "1a2b+3 ", .expected = "123"},
      {.what = "a leading minus", .typed = "-12", .expected = "-12"},
      {.what = "a minus where signo is not \"-\"", .typed = "-12", .expected = "12", .signo = ""},
      {.what = "a minus after a digit", .typed = "1-2", .expected = "12"},
      {.what = "a second minus", .typed = "--1", .expected = "-1"},
      {.what = "one comma only", .typed = "1,2,3", .expected = "1,23"},
      {.what = "a comma first", .typed = ",5", .expected = ",5"},
      {.what = "no comma without decimals", .typed = "12,5", .expected = "125", .decimales = 0},
      {.what = "decimals up to decimales", .typed = "1,234", .expected = "1,23"},
      {.what = "integer digits up to enteros", .typed = "12345", .expected = "1234"},
      {.what = "decimals after the integer limit", .typed = "12345,67", .expected = "1234,67"},
      {.what = "at most maxlength characters", .typed = "1234,56", .expected = "1234,", .maxlength = 5},
      {.what = "a point among the integer digits", .typed = "1.234,5", .expected = "1.234,5"},
      {.what = "a point counts towards maxlength", .typed = "1.2345", .expected = "1.23", .maxlength = 4},
      {.what = "a point first", .typed = ".5", .expected = "5"},
      {.what = "a point after the minus", .typed = "-.5", .expected = "-5"},
      {.what = "a point among the decimals", .typed = "1,.5", .expected = "1,5"},
      {.what = "keypad decimal key types a comma",
       .typed = "1.5",
       .expected = "1,5",
       .input = Input::kKeypad},
      {.what = "keypad decimal key without decimals",
       .typed = "1.5",
       .expected = "15",
       .input = Input::kKeypad,
       .decimales = 0},
      {.what = "typing over the whole selection",
       .typed = "5",
       .expected = "5",
       .before = "1234",
       .selectAll = true},
      {.what = "a digit past enteros in the middle",
       .typed = "3",
       .expected = "12,5",
       .before = "12,5",
       .cursor = 2,
       .enteros = 2},
      {.what = "a decimal digit in the middle",
       .typed = "3",
       .expected = "12,35",
       .before = "12,5",
       .cursor = 3},
      {.what = "backspace", .typed = "\b", .expected = "12,", .before = "12,5"},
      {.what = "backspace over the comma that fits",
       .typed = "\b",
       .expected = "1234",
       .before = "12,34",
       .cursor = 3},
      {.what = "backspace over the comma that would pass enteros",
       .typed = "\b",
       .expected = "1234,56",
       .before = "1234,56",
       .cursor = 5},
      {.what = "paste filtered character by character",
       .typed = "a1b2,3c4,5",
       .expected = "12,34",
       .input = Input::kPaste},
      {.what = "paste past enteros", .typed = "123456", .expected = "1234", .input = Input::kPaste},
      {.what = "paste past maxlength",
       .typed = "1234,56",
       .expected = "1234,5",
       .input = Input::kPaste,
       .maxlength = 6},
      {.what = "paste over the whole selection",
       .typed = "-7,5",
       .expected = "-7,5",
       .input = Input::kPaste,
       .before = "99",
       .selectAll = true},
      {.what = "paste through the context menu",
       .typed = "x9,999",
       .expected = "9,99",
       .input = Input::kPasteMenu},
      {.what = "input method text filtered character by character",
       .typed = "-1x2,345",
       .expected = "-12,34",
       .input = Input::kCompose},
      {.what = "a locked box takes no typing", .typed = "12", .expected = "", .locked = true},
      {.what = "a locked box takes no paste",
       .typed = "12",
       .expected = "",
       .input = Input::kPaste,
       .locked = true},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    CifraBox box(QStringLiteral("txtbliq"), nullptr);
    box.SetEnteros(c.enteros);
    box.SetDecimales(c.decimales);
    box.SetSigno(QString::fromUtf8(c.signo));
    box.setMaxLength(c.maxlength);
    box.SetLocked(c.locked);
    box.SetText(QString::fromUtf8(c.before));
    if (c.selectAll) box.selectAll();
    if (c.cursor >= 0) box.setCursorPosition(c.cursor);
    Type(box, c);
    EXPECT_EQ(box.Text().toStdString(), std::string(c.expected)) << "typed \"" << c.typed << "\"";
  }
}

TEST(CifraBox, CodeWritesAreKeptWholeAndRaiseChange) {
  CifraBox box(QStringLiteral("txtcodprov"), nullptr);
  box.SetLocked(false);
  box.SetEnteros(2);
  box.setMaxLength(2);
  int changes = 0;
  QObject::connect(&box, &CifraBox::Change, [&] { ++changes; });

  // Longer than maxlength, more digits than enteros, a comma and a minus the
  // box would not let anyone type.
  const QString written = QStringLiteral("-12345,678");
  box.SetText(written);
  EXPECT_EQ(box.Text(), written);
  EXPECT_EQ(box.property("Text").toString(), written);
  EXPECT_EQ(changes, 1);

  // Typing cannot lengthen it, but the user can shorten it.
  QTest::keyClicks(&box, QStringLiteral("9"));
  EXPECT_EQ(box.Text(), written);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), QStringLiteral("-12345,67"));
  EXPECT_EQ(changes, 2);

  box.SetText(QString());
  EXPECT_EQ(box.Text(), QString());
  EXPECT_EQ(changes, 3);
  // Once within the limits again, they hold.
  QTest::keyClicks(&box, QStringLiteral("123"));
  EXPECT_EQ(box.Text(), QStringLiteral("12"));
}

TEST(CifraBox, KeyPressCanChangeOrDropACharacter) {
  CifraBox box(QStringLiteral("txtnumero"), nullptr);
  box.SetLocked(false);
  box.SetEnteros(5);
  std::vector<int> seen;
  // As a window's filter: "x" becomes 7, 9 and Backspace are dropped.
  QObject::connect(&box, &CifraBox::KeyPress, [&](int16_t& key) {
    seen.push_back(key);
    if (key == 'x') key = '7';
    if (key == '9' || key == 8) key = 0;
  });
  QTest::keyClicks(&box, QStringLiteral("1x9"));
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.Text(), QStringLiteral("17"));
  EXPECT_EQ(seen, (std::vector<int>{'1', 'x', '9', 8, 13}));

  // A pasted text passes the same hook, one character at a time.
  seen.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("x29"));
  QTest::keySequence(&box, QKeySequence::Paste);
  EXPECT_EQ(box.Text(), QStringLiteral("1772"));
  EXPECT_EQ(seen, (std::vector<int>{'x', '2', '9'}));
}

TEST(CifraBox, KeyUpReportsTheKeyAndModifiers) {
  CifraBox box(QStringLiteral("txtejer"), nullptr);
  box.SetLocked(false);
  box.SetEnteros(4);
  std::vector<std::pair<int, Qt::KeyboardModifiers>> released;
  QObject::connect(&box, &CifraBox::KeyUp,
                   [&](int key, Qt::KeyboardModifiers shift) { released.emplace_back(key, shift); });
  QTest::keyClicks(&box, QStringLiteral("20"));
  QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
  // Every key released, Shift too; modifiers still held come with the key.
  ASSERT_EQ(released.size(), 4u);
  EXPECT_EQ(released[0].first, Qt::Key_2);
  EXPECT_EQ(released[1].first, Qt::Key_0);
  EXPECT_EQ(released[2].first, Qt::Key_Left);
  EXPECT_EQ(released[2].second, Qt::ShiftModifier);
  EXPECT_EQ(released[3].first, Qt::Key_Shift);
}

TEST(CifraBox, PropertiesAsTheWindowsSetThem) {
  CifraBox box(QStringLiteral("txtbrect"), nullptr);
  EXPECT_EQ(box.objectName(), QStringLiteral("txtbrect"));
  EXPECT_TRUE(box.locked());  // locked until a window unlocks it
  EXPECT_TRUE(box.isReadOnly());

  // By name, as a form or a late-bound caller sets them.
  box.setProperty("formato", QStringLiteral("#,###,###,###,##0.00"));
  box.setProperty("enteros", 13);
  box.setProperty("decimales", 2);
  box.setProperty("signo", QStringLiteral("-"));
  box.setProperty("maxlength", 20);
  box.setProperty("locked", false);
  box.setProperty("backcolor", 0xCEFFFFu);
  box.setProperty("TextoInicial", QStringLiteral("1.234,56"));
  EXPECT_EQ(box.formato(), QStringLiteral("#,###,###,###,##0.00"));
  EXPECT_EQ(box.enteros(), 13);
  EXPECT_EQ(box.decimales(), 2);
  EXPECT_EQ(box.signo(), QStringLiteral("-"));
  EXPECT_EQ(box.maxLength(), 20);
  EXPECT_FALSE(box.isReadOnly());
  EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 206));
  EXPECT_EQ(box.backcolor(), 0xCEFFFFu);
  EXPECT_EQ(box.TextoInicial(), QStringLiteral("1.234,56"));
  EXPECT_EQ(box.Text(), QString());  // TextoInicial is not shown

  // Selection start and length, as SeleccionarTexto sets them by name.
  box.SetText(QStringLiteral("1.234,56"));
  box.setProperty("SelStart", 0);
  box.setProperty("SelLength", static_cast<int>(box.Text().size()));
  EXPECT_EQ(box.selectedText(), QStringLiteral("1.234,56"));
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 8);
  box.SetSelStart(2);
  EXPECT_EQ(box.SelLength(), 0);
  box.SetSelLength(100);  // up to the end
  EXPECT_EQ(box.selectedText(), QStringLiteral("234,56"));

  box.SetTabStop(false);
  EXPECT_FALSE(box.property("TabStop").toBool());
  EXPECT_TRUE(box.focusPolicy() & Qt::ClickFocus);
  box.SetTabStop(true);
  EXPECT_TRUE(box.TabStop());
}

// A window of three boxes: an editable one, a locked one that is a tab stop
// and another editable one; a button last.
class LockedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FrmDatos430"));
    auto* layout = new QVBoxLayout(window.get());
    for (CifraBox** box : {&txtbliq, &txtcliq, &txtbrect}) {
      *box = new CifraBox(window.get());
      layout->addWidget(*box);
    }
    txtbliq->setObjectName(QStringLiteral("txtbliq"));
    txtcliq->setObjectName(QStringLiteral("txtcliq"));
    txtbrect->setObjectName(QStringLiteral("txtbrect"));
    txtbliq->SetLocked(false);
    txtbrect->SetLocked(false);
    txtcliq->SetText(QStringLiteral("74,07"));
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), window.get());
    layout->addWidget(cmdAceptar);
    for (CifraBox* box : {txtbliq, txtcliq, txtbrect}) {
      QObject::connect(box, &CifraBox::GotFocus, [this, box] { Log("got", box); });
      QObject::connect(box, &CifraBox::LostFocus, [this, box] { Log("lost", box); });
    }
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void Log(const char* what, const QWidget* box) {
    log.push_back(what + (" " + box->objectName().toStdString()));
  }

  std::vector<std::string> log;  // outlives the window, whose boxes write to it
  std::unique_ptr<QWidget> window;
  CifraBox* txtbliq = nullptr;
  CifraBox* txtcliq = nullptr;
  CifraBox* txtbrect = nullptr;
  QPushButton* cmdAceptar = nullptr;
};

TEST_F(LockedBoxTest, PassesTheFocusOnHoweverItArrives) {
  ASSERT_TRUE(txtcliq->TabStop());
  const struct {
    const char* how;
    std::function<void()> arrive;
    CifraBox* lands;
  } cases[] = {
      {"Tab", [this] { QTest::keyClick(txtbliq, Qt::Key_Tab); }, txtbrect},
      {"click", [this] { QTest::mouseClick(txtcliq, Qt::LeftButton); }, txtbrect},
      {"set by code", [this] { txtcliq->setFocus(); }, txtbrect},
      {"Shift+Tab, backwards",
       [this] {
         txtbrect->setFocus();
         QTest::keyClick(txtbrect, Qt::Key_Backtab, Qt::ShiftModifier);
       },
       txtbliq},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    txtbliq->setFocus();
    log.clear();
    c.arrive();
    EXPECT_EQ(QApplication::focusWidget(), c.lands);
    // The locked box takes part in no notification.
    for (const std::string& line : log) EXPECT_EQ(line.find("txtcliq"), std::string::npos) << line;
  }
  // Tab from the first box: the first box loses the focus, then the box
  // after the locked one gets it.
  txtbliq->setFocus();
  log.clear();
  QTest::keyClick(txtbliq, Qt::Key_Tab);
  EXPECT_EQ(log, (std::vector<std::string>{"lost txtbliq", "got txtbrect"}));
  // A locked box never selects or edits its text on the way.
  EXPECT_EQ(txtcliq->Text(), QStringLiteral("74,07"));
  EXPECT_FALSE(txtcliq->hasSelectedText());
}

TEST_F(LockedBoxTest, UnlockedByTheWindowItKeepsTheFocus) {
  txtcliq->SetLocked(false);
  txtbliq->setFocus();
  QTest::keyClick(txtbliq, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtcliq);
  EXPECT_EQ(log, (std::vector<std::string>{"got txtbliq", "lost txtbliq", "got txtcliq"}));
  txtcliq->SetLocked(true);
  txtbliq->setFocus();
  QTest::keyClick(txtbliq, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), txtbrect);
}

// In a data window Enter moves on like Tab even when the box's own filter
// drops the Enter, as the declarant window's digit filter does.
TEST_F(LockedBoxTest, EnterMovesOnAfterTheBoxsFilterDropsIt) {
  forms::InstallDataWindowBehaviour(window.get());
  std::vector<int> seen;
  QObject::connect(txtbliq, &CifraBox::KeyPress, [&](int16_t& key) {
    seen.push_back(key);
    if (key < '0' || key > '9') key = 0;
  });
  txtbliq->setFocus();
  QTest::keyClick(txtbliq, Qt::Key_Return);
  EXPECT_EQ(seen, std::vector<int>{13});
  EXPECT_EQ(QApplication::focusWidget(), txtbrect);  // over the locked box
}

}  // namespace
