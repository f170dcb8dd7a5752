/*
 * Tests forms::ApplyCaptions, which, as these tests expect, takes a window, a table of Caption
 * entries and a function from text id to QString, finds each entry's control by object name among
 * the window's descendants or the window itself, and sets that entry's property to the function's
 * text. Controls are built as children of a local window, named as a table would name them, and
 * their texts are read back after the call. A name nothing carries, or a control with no such
 * text, raises std::logic_error naming the entry.
 */
#include "forms/captions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace {

using forms::Property;

// A text function that tells which id it was asked for.
QString Numbered(int id) { return QStringLiteral("t%1").arg(id); }

// The control is created with `parent` as its Qt parent, so the local window deletes it. The
// object name set here is the only thing ApplyCaptions matches an entry by.
template <typename T>
T* Add(QWidget* parent, const char* name) {
  auto* control = new T(parent);  // owned by the parent
  control->setObjectName(QLatin1String(name));
  return control;
}

// The table reaches every kind of target: the window's own title, a label, a button's text and
// tooltip, a check box, a group box's title, a label nested inside that group box, a menu's title
// and a QAction inside the menu.
TEST(Captions, EachEntrySetsItsTextOnItsControl) {
  QWidget window;
  window.setObjectName(QStringLiteral("frmPrueba"));
  auto* label = Add<QLabel>(&window, "lblNombre");
  auto* button = Add<QPushButton>(&window, "cmdAceptar");
  auto* check = Add<QCheckBox>(&window, "chkAuto");
  auto* frame = Add<QGroupBox>(&window, "fraDatos");
  auto* inner = Add<QLabel>(frame, "lblDentro");
  auto* menu = Add<QMenu>(&window, "mnuAyuda");
  // A QAction is not a QWidget, yet its entries still find it by object name through the menu that
  // holds it.
  QAction* item = menu->addAction(QString());
  item->setObjectName(QStringLiteral("mnuAcerca"));

  // The optional fourth field is put before the looked-up text, so "   &" and "t3" give "   &t3"
  // on the button; the button's tooltip entry has none and gets just "t4".
  constexpr forms::Caption kTable[] = {
      {"frmPrueba", Property::Caption, 1},
      {"lblNombre", Property::Caption, 2},
      {"cmdAceptar", Property::Caption, 3, "   &"},
      {"cmdAceptar", Property::ToolTip, 4},
      {"chkAuto", Property::Caption, 5},
      {"fraDatos", Property::Caption, 6},
      {"lblDentro", Property::Caption, 7},
      {"mnuAyuda", Property::Caption, 8},
      {"mnuAcerca", Property::Caption, 9},
      {"mnuAcerca", Property::ToolTip, 10},
  };
  forms::ApplyCaptions(&window, kTable, Numbered);

  EXPECT_EQ(window.windowTitle(), QStringLiteral("t1"));
  EXPECT_EQ(label->text(), QStringLiteral("t2"));
  EXPECT_EQ(button->text(), QStringLiteral("   &t3"));
  EXPECT_EQ(button->toolTip(), QStringLiteral("t4"));
  EXPECT_EQ(check->text(), QStringLiteral("t5"));
  EXPECT_EQ(frame->title(), QStringLiteral("t6"));
  EXPECT_EQ(inner->text(), QStringLiteral("t7"));
  EXPECT_EQ(menu->title(), QStringLiteral("t8"));
  EXPECT_EQ(item->text(), QStringLiteral("t9"));
  EXPECT_EQ(item->toolTip(), QStringLiteral("t10"));
}

// Texts are asked of the function on each call and none is kept, so moving the offset from 0 to
// 10000 turns id 117 from "117" into "10117".
TEST(Captions, AppliedAgainTheTextsFollowTheTextFunction) {
  QWidget window;
  auto* label = Add<QLabel>(&window, "lblNombre");
  constexpr forms::Caption kTable[] = {{"lblNombre", Property::Caption, 117}};
  int offset = 0;
  const auto text = [&offset](int id) { return QString::number(id + offset); };
  forms::ApplyCaptions(&window, kTable, text);
  EXPECT_EQ(label->text(), QStringLiteral("117"));
  offset = 10000;
  forms::ApplyCaptions(&window, kTable, text);
  EXPECT_EQ(label->text(), QStringLiteral("10117"));
}

// A misspelt control, or one that shows no such text, would leave a text
// unset in silence: the table is wrong, and the message names the entry.
TEST(Captions, AnEntryTheWindowCannotTakeIsAProgrammingError) {
  // Each case pairs a bad entry with a piece of the expected message. The misspelt "lblNombr"
  // fails for either property, and a QLineEdit that exists still has no caption to take.
  const struct {
    forms::Caption entry;
    const char* named;
  } cases[] = {
      {{"lblNombr", Property::Caption, 1}, "no control lblNombr in frmPrueba"},
      {{"lblNombr", Property::ToolTip, 1}, "no control lblNombr in frmPrueba"},
      {{"txtNombre", Property::Caption, 1}, "no caption to set on txtNombre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    QWidget window;
    window.setObjectName(QStringLiteral("frmPrueba"));
    Add<QLabel>(&window, "lblNombre");
    Add<QLineEdit>(&window, "txtNombre");
    // A one-entry table per case, on a fresh window, so the error caught can only come from that
    // entry.
    const forms::Caption table[] = {c.entry};
    try {
      forms::ApplyCaptions(&window, table, Numbered);
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // A tooltip a box takes like any control.
  QWidget window;
  auto* box = Add<QLineEdit>(&window, "txtNombre");
  constexpr forms::Caption kTip[] = {{"txtNombre", Property::ToolTip, 1}};
  forms::ApplyCaptions(&window, kTip, Numbered);
  EXPECT_EQ(box->toolTip(), QStringLiteral("t1"));
}

}  // namespace
