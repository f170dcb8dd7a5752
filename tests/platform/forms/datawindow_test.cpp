#include "forms/datawindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "forms/colors.h"

namespace forms {
namespace {

// A data window: two editable boxes around a read-only one, a combo box, a
// last box and a pop-up pick list, in that tab order.
class DataWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("frmDecDatos"));
    auto* layout = new QVBoxLayout(window.get());
    txtnif = AddBox(layout, QStringLiteral("txtnif"));
    txtviaaux = AddBox(layout, QStringLiteral("txtviaaux"));
    txtnombre = AddBox(layout, QStringLiteral("txtnombre"));
    cmbmodelo = new QComboBox(window.get());
    cmbmodelo->setObjectName(QStringLiteral("cmbmodelo"));
    cmbmodelo->addItems({QStringLiteral("430"), QStringLiteral("480")});
    layout->addWidget(cmbmodelo);
    txttelefono = AddBox(layout, QStringLiteral("txttelefono"));
    lstVia = new QTreeWidget(window.get());
    lstVia->setObjectName(QStringLiteral("lstVia"));
    MarkPopupList(lstVia);
    lstVia->hide();
    layout->addWidget(lstVia);

    SetReadOnlyBox(txtviaaux, true);
    for (QLineEdit* box : {txtnif, txtnombre, txttelefono}) SetReadOnlyBox(box, false);
    behaviour = InstallDataWindowBehaviour(window.get());

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QLineEdit* AddBox(QVBoxLayout* layout, const QString& name) {
    auto* box = new QLineEdit(window.get());
    box->setObjectName(name);
    box->setText(name.toUpper());
    layout->addWidget(box);
    return box;
  }

  // The user goes to another window and comes back to this one.
  bool VisitAnotherWindow() const {
    QWidget otra;
    otra.show();
    otra.activateWindow();
    if (!QTest::qWaitForWindowActive(&otra)) return false;
    otra.close();
    window->activateWindow();
    const bool back = QTest::qWaitForWindowActive(window.get());
    QCoreApplication::processEvents();
    return back;
  }

  static void PressEnter(Qt::Key key = Qt::Key_Return) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<QWidget> window;
  QLineEdit* txtnif = nullptr;
  QLineEdit* txtviaaux = nullptr;
  QLineEdit* txtnombre = nullptr;
  QComboBox* cmbmodelo = nullptr;
  QLineEdit* txttelefono = nullptr;
  QTreeWidget* lstVia = nullptr;
  DataWindowBehaviour* behaviour = nullptr;
};

TEST_F(DataWindowTest, EnterMovesTheFocusLikeTab) {
  const struct {
    QWidget* from;
    QWidget* to;
    Qt::Key key;
  } cases[] = {
      {txtnif, txtnombre, Qt::Key_Return},  // the read-only box is no tab stop
      {txtnombre, cmbmodelo, Qt::Key_Return},
      {cmbmodelo, txttelefono, Qt::Key_Enter},
      {txttelefono, txtnif, Qt::Key_Return},  // round to the first
  };
  for (const auto& c : cases) {
    c.from->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(c.from->hasFocus());
    PressEnter(c.key);
    EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
  }
}

TEST_F(DataWindowTest, TheFocusedBoxGetsTheEnterBeforeTheFocusMoves) {
  QWidget* focusAtEnter = nullptr;
  QObject::connect(txtnif, &QLineEdit::returnPressed, [&] { focusAtEnter = QApplication::focusWidget(); });
  txtnif->setFocus();
  PressEnter();
  EXPECT_EQ(focusAtEnter, txtnif);
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
}

// A focused command button's own Enter is to press it: the focus then stays
// where its command leaves it. A check box has no Enter of its own: the
// focus moves on from it, as from a box.
TEST_F(DataWindowTest, EnterOnAFocusedCommandButtonPressesIt) {
  auto* cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), window.get());
  auto* chkCopia = new QCheckBox(QStringLiteral("Copia"), window.get());
  window->layout()->addWidget(cmdAceptar);
  window->layout()->addWidget(chkCopia);
  cmdAceptar->show();
  chkCopia->show();
  int clicks = 0;
  QWidget* enviarA = nullptr;
  QObject::connect(cmdAceptar, &QPushButton::clicked, [&] {
    ++clicks;
    if (enviarA != nullptr) enviarA->setFocus();
  });
  // A command that keeps the focus, then one that sends it to a box (a
  // refused Accept): the focus moves on from neither.
  for (QWidget* destino : {static_cast<QWidget*>(cmdAceptar), static_cast<QWidget*>(txtnombre)}) {
    enviarA = destino == cmdAceptar ? nullptr : destino;
    cmdAceptar->setFocus();
    PressEnter();
    EXPECT_EQ(QApplication::focusWidget(), destino);
  }
  EXPECT_EQ(clicks, 2);
  chkCopia->setFocus();
  PressEnter();
  EXPECT_FALSE(chkCopia->isChecked());
  EXPECT_NE(QApplication::focusWidget(), chkCopia);
}

TEST_F(DataWindowTest, EnterDoesNotMoveWhileTheComboListIsOpen) {
  cmbmodelo->setFocus();
  cmbmodelo->showPopup();
  ASSERT_TRUE(behaviour->popupListOpen());
  QTest::keyClick(cmbmodelo, Qt::Key_Return);
  EXPECT_EQ(window->focusWidget(), cmbmodelo);  // the window's focus stays on the combo box
  cmbmodelo->hidePopup();
  // The offscreen platform hands the focus back to the window some events later.
  ASSERT_TRUE(QTest::qWaitFor([this] {
    window->activateWindow();
    cmbmodelo->setFocus();
    return cmbmodelo->hasFocus();
  }));
  ASSERT_FALSE(behaviour->popupListOpen());
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), txttelefono);
}

// Opens a combo box's list at a key that types, before the combo box gets
// the key, as the returns window does.
class AbreAlTeclear : public QObject {
 public:
  explicit AbreAlTeclear(QComboBox* combo) : combo_(combo) { combo->installEventFilter(this); }
  ~AbreAlTeclear() override { combo_->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
        !combo_->view()->isVisible())
      combo_->showPopup();
    return false;
  }

 private:
  QComboBox* combo_;
};

// A combo box with typed text: entering it selects its text, and with its
// list open the typing goes on to the text, the list follows it, and Enter,
// Tab and Esc leave what was typed as the user expects.
TEST_F(DataWindowTest, ATypedComboTakesWhatIsTyped) {
  cmbmodelo->setEditable(true);
  QLineEdit* texto = cmbmodelo->lineEdit();
  QStringList elegidos;
  QObject::connect(cmbmodelo, &QComboBox::textActivated, [&](const QString& t) { elegidos << t; });

  // Entered by Tab its text is selected, so that what is typed replaces it,
  // also when the window opens the list at the first key, as the returns
  // window does.
  txtnombre->setFocus();
  QTest::keyClick(txtnombre, Qt::Key_Tab);
  QCoreApplication::processEvents();
  ASSERT_TRUE(cmbmodelo->hasFocus());
  EXPECT_EQ(texto->selectedText(), QStringLiteral("430"));
  AbreAlTeclear abre(cmbmodelo);
  QTest::keyClicks(cmbmodelo, QStringLiteral("480"));
  EXPECT_TRUE(cmbmodelo->view()->isVisible());
  EXPECT_EQ(texto->text(), QStringLiteral("480"));
  EXPECT_EQ(cmbmodelo->view()->currentIndex().row(), 1);
  QTest::keyClick(cmbmodelo->view(), Qt::Key_Escape);

  const struct {
    const char* caso;
    const char* tecleado;
    int resaltado;  // the list's highlighted row as the text is typed
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    const char* texto;  // the text when the list has closed
    int elegido;        // the combo box's item then
    bool activado;      // the choice as a click on the item
    QWidget* foco;
  } casos[] = {
      {"Enter takes the item the text chooses", "48", 1, Qt::Key_Return, {}, "480", 1, true, cmbmodelo},
      {"the first item a text begins", "4", 0, Qt::Key_Enter, {}, "430", 0, true, cmbmodelo},
      {"Enter keeps a text that chooses none", "49", -1, Qt::Key_Return, {}, "49", 0, false, cmbmodelo},
      {"Tab takes the item and moves on", "48", 1, Qt::Key_Tab, {}, "480", 1, false, txttelefono},
      {"Shift+Tab takes it and moves back", "48", 1, Qt::Key_Backtab, Qt::ShiftModifier, "480", 1, false,
       txtnombre},
      {"Tab keeps a text that chooses none", "7", -1, Qt::Key_Tab, {}, "7", 0, false, txttelefono},
      {"Esc keeps the text", "48", 1, Qt::Key_Escape, {}, "48", 0, false, cmbmodelo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    cmbmodelo->setCurrentIndex(0);
    cmbmodelo->setFocus();
    texto->clear();
    elegidos.clear();
    cmbmodelo->showPopup();
    ASSERT_TRUE(cmbmodelo->view()->isVisible());
    for (const QChar ch : QString::fromLatin1(c.tecleado)) QTest::keyClick(cmbmodelo->view(), ch.toLatin1());
    EXPECT_EQ(texto->text(), QLatin1String(c.tecleado)) << "the typing goes on to the text";
    EXPECT_EQ(cmbmodelo->view()->currentIndex().row(), c.resaltado);
    QTest::keyClick(cmbmodelo->view(), c.tecla, c.mods);
    EXPECT_FALSE(cmbmodelo->view()->isVisible());
    EXPECT_EQ(texto->text(), QLatin1String(c.texto));
    EXPECT_EQ(cmbmodelo->currentIndex(), c.elegido);
    EXPECT_EQ(elegidos, c.activado ? QStringList{QLatin1String(c.texto)} : QStringList{});
    EXPECT_EQ(window->focusWidget(), c.foco);
  }

  // Back from another window the text stays as it was left.
  cmbmodelo->setFocus();
  QCoreApplication::processEvents();
  texto->setText(QStringLiteral("48"));
  texto->deselect();
  ASSERT_TRUE(VisitAnotherWindow());
  EXPECT_TRUE(cmbmodelo->hasFocus());
  EXPECT_EQ(texto->selectedText(), QString());
}

TEST_F(DataWindowTest, EnterDoesNotMoveWhileAMarkedListIsVisible) {
  lstVia->show();
  txtnif->setFocus();
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), txtnif);
  lstVia->hide();
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
}

TEST_F(DataWindowTest, ClickOnAReadOnlyBoxPassesTheFocusOn) {
  txtnif->setFocus();
  QTest::mouseClick(txtviaaux, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), txtnombre);
  EXPECT_FALSE(txtviaaux->hasFocus());

  // The same box made editable keeps the click.
  SetReadOnlyBox(txtviaaux, false);
  QTest::mouseClick(txtviaaux, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), txtviaaux);
}

TEST_F(DataWindowTest, EditableBoxSelectsItsWholeText) {
  // By Enter, by a click and by code.
  txtnif->setFocus();
  PressEnter();
  ASSERT_TRUE(txtnombre->hasFocus());
  EXPECT_EQ(txtnombre->selectedText(), QStringLiteral("TXTNOMBRE"));

  QTest::mouseClick(txttelefono, Qt::LeftButton, {}, QPoint(3, 3));
  QCoreApplication::processEvents();
  ASSERT_TRUE(txttelefono->hasFocus());
  EXPECT_EQ(txttelefono->selectedText(), QStringLiteral("TXTTELEFONO"));

  txtnif->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(txtnif->selectedText(), QStringLiteral("TXTNIF"));

  // The focus coming back from another window leaves the text as it was.
  txtnif->setCursorPosition(2);
  ASSERT_TRUE(VisitAnotherWindow());
  ASSERT_TRUE(txtnif->hasFocus());
  EXPECT_EQ(txtnif->selectedText(), QString());
  EXPECT_EQ(txtnif->cursorPosition(), 2);
}

// Keys typed ahead of a slow machine: the program reads the focus change
// and the first keys in one go, before it is idle again, and the rest after.
// The text entered is replaced by all of them, in order, however the box or
// combo box was entered.
TEST_F(DataWindowTest, KeysTypedAheadReplaceTheEnteredTextWhole) {
  cmbmodelo->setEditable(true);
  cmbmodelo->setCurrentIndex(0);
  const struct {
    const char* caso;
    QWidget* control;
    std::function<void()> entrar;
  } casos[] = {
      {"a box, by Tab", txtnombre, [this] { QTest::keyClick(txtnif, Qt::Key_Tab); }},
      {"a box, by a click", txttelefono,
       [this] { QTest::mouseClick(txttelefono, Qt::LeftButton, {}, QPoint(3, 3)); }},
      {"a box, by code", txtnif, [this] { txtnif->setFocus(Qt::OtherFocusReason); }},
      {"a combo box, by Tab", cmbmodelo, [this] { QTest::keyClick(txtnombre, Qt::Key_Tab); }},
      {"a combo box, by code", cmbmodelo, [this] { cmbmodelo->setFocus(Qt::OtherFocusReason); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QLineEdit* texto = c.control == cmbmodelo ? cmbmodelo->lineEdit() : qobject_cast<QLineEdit*>(c.control);
    ASSERT_NE(texto, nullptr);
    texto->setText(QStringLiteral("TEXTO ANTERIOR"));
    txtnif->setFocus(Qt::OtherFocusReason);
    if (c.control == cmbmodelo) txtnombre->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    c.entrar();
    ASSERT_TRUE(c.control->hasFocus());
    QTest::keyClicks(c.control, QStringLiteral("20"));  // read with the focus change
    QCoreApplication::processEvents();                  // idle
    QTest::keyClicks(c.control, QStringLiteral("24"));
    EXPECT_EQ(texto->text(), QStringLiteral("2024"));
  }
}

// Alt with a character that is no access key of the window's (nor of a
// menu the main window leaves open) types nothing, in a box or a combo box.
TEST_F(DataWindowTest, AnAltCharacterThatPressesNothingTypesNothing) {
  cmbmodelo->setEditable(true);
  for (QWidget* control : std::initializer_list<QWidget*>{txtnif, cmbmodelo}) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setFocus();
    QCoreApplication::processEvents();
    QLineEdit* texto = control == cmbmodelo ? cmbmodelo->lineEdit() : txtnif;
    texto->setText(QStringLiteral("12345678"));
    texto->end(false);
    for (Qt::Key tecla : {Qt::Key_D, Qt::Key_U, Qt::Key_X, Qt::Key_5})
      QTest::keyClick(control, tecla, Qt::AltModifier);
    EXPECT_EQ(texto->text(), QStringLiteral("12345678"));
    // Without Alt the same keys type.
    QTest::keyClick(control, Qt::Key_X);
    EXPECT_EQ(texto->text(), QStringLiteral("12345678x"));
  }
}

TEST_F(DataWindowTest, BoxStatesHaveTheirLook) {
  const struct {
    bool readOnly;
    QColor color;
    bool tabStop;
  } cases[] = {{true, QColor(255, 255, 206), false}, {false, QColor(255, 255, 255), true}};
  for (const auto& c : cases) {
    SetReadOnlyBox(txtnombre, c.readOnly);
    EXPECT_EQ(txtnombre->isReadOnly(), c.readOnly);
    EXPECT_EQ(BackColor(txtnombre), c.color);
    EXPECT_EQ(TabStop(txtnombre), c.tabStop);
    EXPECT_EQ(txtnombre->palette().color(QPalette::Base), c.color);
  }
}

TEST_F(DataWindowTest, EnterThatHidesTheWindowMovesNoFocus) {
  QObject::connect(txttelefono, &QLineEdit::returnPressed, [this] { window->hide(); });
  txttelefono->setFocus();
  QTest::keyClick(txttelefono, Qt::Key_Return);
  EXPECT_FALSE(txtnif->hasFocus());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(DataWindowTest, EnterOutsideTheWindowIsLeftAlone) {
  QWidget other;
  auto* box = new QLineEdit(&other);
  auto* next = new QLineEdit(&other);
  new QVBoxLayout(&other);
  other.layout()->addWidget(box);
  other.layout()->addWidget(next);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(box->hasFocus());
}

}  // namespace
}  // namespace forms
