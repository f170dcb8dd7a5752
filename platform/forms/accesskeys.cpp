#include "forms/accesskeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include "forms/datawindow.h"

namespace forms {

bool IsAccessKey(const QKeyEvent& key) {
  return (key.modifiers() & Qt::AltModifier) != 0 &&
         (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

bool IsAltCharacter(const QKeyEvent& key) {
  return IsAccessKey(key) && !key.text().isEmpty() && key.text().front().isPrint();
}

QAbstractButton* AccessKeyButton(const QWidget& scope, const QKeyEvent& key) {
  if (!IsAccessKey(key)) return nullptr;
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
  QAbstractButton* found = nullptr;
  int controls = 0;
  const QList<QWidget*> children = scope.findChildren<QWidget*>();
  for (QWidget* w : children) {
    auto* button = qobject_cast<QAbstractButton*>(w);
    const auto* label = qobject_cast<const QLabel*>(w);
    // A label's key goes to its buddy.
    if (button == nullptr && (label == nullptr || label->buddy() == nullptr)) continue;
    // Only the controls of this window: not those of a window inside it.
    if (w->window() != scope.window() || !w->isVisibleTo(&scope) || !w->isEnabled()) continue;
    const QString text = button != nullptr ? button->text() : label->text();
    if (QKeySequence::mnemonic(text) != pressed) continue;
    ++controls;
    found = button;
  }
  return controls == 1 ? found : nullptr;
}

QAbstractButton* MessageBoxButton(const QMessageBox& box, const QKeyEvent& key) {
  if ((key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) return nullptr;
  const QList<QAbstractButton*> buttons = box.buttons();
  for (QAbstractButton* button : buttons) {
    const QKeySequence shortcut = button->shortcut();
    if (!shortcut.isEmpty() && shortcut[0].key() == key.key()) return button;
  }
  return nullptr;
}

namespace {

// Alt, Shift, Ctrl and the like, held with other keys rather than acting.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PressByKey(QAbstractButton& button) {
  if (!button.isEnabled()) return;
  // Qt gives a check box or an option button the focus with its key; a
  // command button keeps it where it was.
  if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
    button.setFocus(Qt::ShortcutFocusReason);
  button.click();
}

bool KeyActs(const QKeyEvent& key, const QWidget* receiver) {
  if (IsAccessKey(key)) return true;
  switch (key.key()) {
    case Qt::Key_Escape:
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return receiver == nullptr || !EnterOnlyMovesOn(*receiver);
    case Qt::Key_Space:
      return receiver == nullptr || qobject_cast<const QAbstractButton*>(receiver) != nullptr;
    default:
      break;
  }
  const auto* box = receiver != nullptr ? qobject_cast<const QMessageBox*>(receiver->window()) : nullptr;
  return box != nullptr && MessageBoxButton(*box, key) != nullptr;
}

bool HeldKey::read(const QKeyEvent& key, const QWidget* receiver) {
  if (IsModifierKey(key.key())) return false;
  if (key.type() == QEvent::KeyRelease) {
    releasedKey_ = key.key();
    releasedAt_ = key.timestamp();
    // A release is known for a repeat's only when the display marks it so.
    return key.isAutoRepeat() && key.key() == key_ && acted_;
  }
  repeating_ = key.isAutoRepeat() ||
               (key.timestamp() != 0 && releasedKey_ == key.key() && releasedAt_ == key.timestamp());
  if (!repeating_ || key.key() != key_) {
    key_ = key.key();
    acted_ = KeyActs(key, receiver);
    return repeating_ && acted_;
  }
  // The repeat that would act, and every one after it.
  acted_ = acted_ || KeyActs(key, receiver);
  return acted_;
}

}  // namespace forms
