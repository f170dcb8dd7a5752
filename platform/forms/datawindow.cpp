#include "forms/datawindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "forms/accesskeys.h"
#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/focus.h"
#include "forms/typeahead.h"

namespace forms {

namespace {

const char kPopupListProperty[] = "forms_popupList";

bool HasReadOnlyProperty(const QObject* object) {
  return object->metaObject()->indexOfProperty("readOnly") >= 0;
}

// The box a widget belongs to: the widget itself or the nearest parent inside
// the window that has a "readOnly" property (the inner edit of a spin box).
QWidget* BoxOf(QWidget* widget, const QWidget* window) {
  for (QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
    if (HasReadOnlyProperty(w)) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

// The text a control is typed in: a line edit, or the text of a combo box.
QLineEdit* TextOf(QObject* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(control);
}

bool IsReturn(const QEvent* event) {
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

DataWindowBehaviour::DataWindowBehaviour(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("forms_dataWindowBehaviour"));
  FollowTypedKeys();
  // The window sees every key, press and focus change before its controls,
  // including those of controls added later.
  qApp->installEventFilter(this);
  const QList<QComboBox*> combos = window->findChildren<QComboBox*>();
  for (QComboBox* combo : combos)
    if (combo->isEditable()) SetTypedChoice(combo);
}

DataWindowBehaviour::~DataWindowBehaviour() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool DataWindowBehaviour::belongs(QWidget* widget) const {
  return window_ && widget != nullptr && (widget == window_ || window_->isAncestorOf(widget));
}

bool DataWindowBehaviour::popupListOpen() const {
  if (!window_) return false;
  // A combo box's drop-down is a pop-up window whose parent is the combo box.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    if (belongs(popup->parentWidget())) return true;
  }
  const QList<QWidget*> children = window_->findChildren<QWidget*>();
  for (const QWidget* w : children) {
    if (IsPopupList(w) && w->isVisible()) return true;
  }
  return false;
}

bool DataWindowBehaviour::enterOnlyMovesOn(const QWidget& control) const {
  if (popupListOpen()) return false;
  if (qobject_cast<const QPushButton*>(&control) != nullptr) return !enterPressesButtons_;
  return qobject_cast<const QAbstractItemView*>(&control) == nullptr;
}

bool EnterOnlyMovesOn(const QWidget& control) {
  // The behaviour of the nearest data window the control is in.
  for (const QWidget* w = &control; w != nullptr; w = w->parentWidget()) {
    if (const auto* behaviour = w->findChild<DataWindowBehaviour*>(QString(), Qt::FindDirectChildrenOnly))
      return behaviour->enterOnlyMovesOn(control);
    if (w->isWindow()) break;
  }
  return false;
}

bool DataWindowBehaviour::eventFilter(QObject* watched, QEvent* event) {
  if (!window_ || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The key stays a key press of the window (no shortcut of the main
      // window takes it), and the press below clicks the button.
      if (belongs(static_cast<QWidget*>(watched)) &&
          AccessKeyButton(*window_, *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      return false;
    case QEvent::KeyPress: {
      if (!belongs(static_cast<QWidget*>(watched))) return false;
      const auto* key = static_cast<QKeyEvent*>(event);
      if (QAbstractButton* button = AccessKeyButton(*window_, *key)) {
        // Its command runs now, before the next key is read: the keys typed
        // after it go to what the command leaves.
        PressByKey(*button);
        return true;
      }
      // An access key that presses nothing types nothing either.
      if (IsAltCharacter(*key)) return true;
      // A key typed ahead finds the text selected, as it would have.
      if (entry_.control == watched) selectOnEntry();
      if (!delivering_ && IsReturn(event)) return handleEnter(static_cast<QWidget*>(watched), event);
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!belongs(static_cast<QWidget*>(watched))) return false;
      // A press of its own places the cursor; the press that gave the focus
      // leaves the text to be selected.
      if (entry_.control == watched && !std::exchange(entry_.byPress, false)) entry_ = {};
      return handleReadOnlyPress(static_cast<QWidget*>(watched));
    case QEvent::FocusIn: {
      if (!belongs(static_cast<QWidget*>(watched))) return false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus coming back leaves the text as it was.
      if (!FocusComesBack(reason)) {
        handleFocusIn(static_cast<QWidget*>(watched), reason);
      } else if (reason == Qt::MenuBarFocusReason && kept_.edit && kept_.edit == TextOf(watched)) {
        kept_.restore();
      }
      kept_.edit = nullptr;
      return false;
    }
    case QEvent::FocusOut:
      if (!belongs(static_cast<QWidget*>(watched))) return false;
      if (entry_.control == watched && !FocusComesBack(static_cast<QFocusEvent*>(event)->reason()))
        entry_ = {};
      // Qt drops a text's selection when the menu bar takes the keyboard; it
      // is there again when the keyboard comes back.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) kept_.keep(TextOf(watched));
      return false;
    default:
      return false;
  }
}

bool DataWindowBehaviour::handleEnter(QWidget* widget, QEvent* event) {
  // While a pop-up list is open, Enter is the list's.
  if (popupListOpen()) return false;
  // A focused command button's own Enter is to press it; the focus then
  // stays where its command leaves it (a refused command sends it to the box
  // to correct).
  if (auto* button = qobject_cast<QPushButton*>(widget); button != nullptr && enterPressesButtons_) {
    event->accept();
    if (button->isEnabled()) button->click();
    return true;
  }
  // The control gets the Enter first (its own Enter handling still runs), then
  // the focus moves on as a Tab would move it.
  QPointer<QWidget> target(widget);
  QPointer<DataWindowBehaviour> self(this);
  delivering_ = true;
  QCoreApplication::sendEvent(widget, event);
  event->accept();
  if (!self) return true;
  delivering_ = false;
  // The control's Enter may have closed the window or sent the focus elsewhere;
  // a window that is gone or hidden moves no focus.
  if (!window_ || !window_->isVisible()) return true;
  QWidget* from = QApplication::focusWidget();
  if (!belongs(from)) from = belongs(target) ? target.data() : nullptr;
  if (from == nullptr) return true;
  if (QWidget* next = NextTabStop(window_, from)) next->setFocus(Qt::TabFocusReason);
  return true;
}

bool DataWindowBehaviour::handleReadOnlyPress(QWidget* widget) {
  QWidget* box = BoxOf(widget, window_);
  if (box == nullptr || !box->property("readOnly").toBool()) return false;
  // A read-only box never keeps the focus: it goes on to the next tab stop.
  if (QWidget* next = NextTabStop(window_, box)) next->setFocus(Qt::TabFocusReason);
  return true;
}

void DataWindowBehaviour::handleFocusIn(QWidget* widget, Qt::FocusReason reason) {
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->isEditable()) {
    // A combo box made editable or added since the window was made.
    SetTypedChoice(combo);
  } else if (!HasReadOnlyProperty(widget) || widget->property("readOnly").toBool() ||
             widget->metaObject()->indexOfMethod("selectAll()") < 0) {
    return;
  }
  // Selected once the focus change (and a mouse press that caused it) is
  // done, so that neither the press nor an input mask moves the cursor back;
  // but before any key that reaches the control, however soon it comes.
  entry_ = {widget, reason == Qt::MouseFocusReason};
  QTimer::singleShot(0, this, [this, control = QPointer<QWidget>(widget)] {
    if (entry_.control == control) selectOnEntry();
  });
}

void DataWindowBehaviour::selectOnEntry() {
  QPointer<QWidget> control = std::exchange(entry_, {}).control;
  if (!control || !control->hasFocus()) return;
  if (auto* combo = qobject_cast<QComboBox*>(control.data())) {
    // Not while its list is open: the text is being typed in.
    if (combo->lineEdit() != nullptr && !combo->view()->isVisible()) combo->lineEdit()->selectAll();
    return;
  }
  QMetaObject::invokeMethod(control, "selectAll");
}

void DataWindowBehaviour::KeptText::keep(QLineEdit* text) {
  edit = text;
  if (text == nullptr) return;
  cursor = text->cursorPosition();
  start = text->selectionStart();
  length = text->selectionLength();
}

void DataWindowBehaviour::KeptText::restore() const {
  if (length <= 0) {
    edit->setCursorPosition(cursor);
  } else if (cursor == start) {
    edit->setSelection(start + length, -length);  // selected backwards
  } else {
    edit->setSelection(start, length);
  }
}

DataWindowBehaviour* InstallDataWindowBehaviour(QWidget* window) {
  // Parent ownership: the behaviour lives and dies with its window.
  return new DataWindowBehaviour(window);
}

void MarkPopupList(QWidget* list, bool popup) { list->setProperty(kPopupListProperty, popup); }

bool IsPopupList(const QWidget* list) { return list->property(kPopupListProperty).toBool(); }

void SetReadOnlyBox(QWidget* box, bool readOnly) {
  box->setProperty("readOnly", readOnly);
  SetBackColor(box, readOnly ? ReadOnlyBoxColor() : EditableBoxColor());
  SetTabStop(box, !readOnly);
}

void SetTabStop(QWidget* widget, bool tabStop) {
  Qt::FocusPolicy policy = widget->focusPolicy();
  if (tabStop) {
    policy = policy == Qt::NoFocus ? Qt::StrongFocus : static_cast<Qt::FocusPolicy>(policy | Qt::TabFocus);
  } else {
    // Still reachable by a click, as a control that is no tab stop was.
    policy = static_cast<Qt::FocusPolicy>((policy & ~Qt::TabFocus) | Qt::ClickFocus);
  }
  widget->setFocusPolicy(policy);
}

bool TabStop(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

void SetBackColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, color);
  palette.setColor(QPalette::Button, color);
  widget->setPalette(palette);
}

QColor BackColor(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

QWidget* NextTabStop(QWidget* window, QWidget* from) {
  if (window == nullptr || from == nullptr) return nullptr;
  // The same test Qt applies to Tab, kept inside the window.
  QWidget* w = from;
  for (int guard = 0; guard < 100000; ++guard) {
    w = w->nextInFocusChain();
    if (w == nullptr || w == from) return nullptr;
    if (!window->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
    if (w->focusProxy() != nullptr) continue;
    if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
    return w;
  }
  return nullptr;
}

}  // namespace forms
