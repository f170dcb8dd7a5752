#include "forms/accesskeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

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

// The last key released, and when.
struct Released {
  int key = 0;
  quint64 at = 0;
};
Released& LastRelease() {
  static Released released;
  return released;
}

// The key whose press pressed a button, while it may still be held down.
int& KeyThatPressed() {
  static int key = 0;
  return key;
}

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

bool IsRepeat(const QKeyEvent& key) {
  if (key.isAutoRepeat()) return true;
  const Released& last = LastRelease();
  return key.type() != QEvent::KeyRelease && key.timestamp() != 0 && last.key == key.key() &&
         last.at == key.timestamp();
}

void NoteRelease(const QKeyEvent& key) { LastRelease() = {key.key(), key.timestamp()}; }

bool RepeatReachesNoWindow(const QKeyEvent& key) {
  // A release is known for a repeat's only when the display marks it so.
  const bool repeat = key.type() == QEvent::KeyRelease ? key.isAutoRepeat() : IsRepeat(key);
  if (!repeat) {
    if (key.type() != QEvent::KeyRelease) KeyThatPressed() = 0;
    return false;
  }
  if (IsModifierKey(key.key())) return false;
  return IsAccessKey(key) || key.key() == KeyThatPressed();
}

void PressByKey(QAbstractButton& button, const QKeyEvent& key) {
  const bool repeat = IsRepeat(key);
  // Noted before the command runs: its repeats, while it is held down, may
  // come while the command shows a message.
  if (!repeat && button.isEnabled()) KeyThatPressed() = key.key();
  PressByKey(button, repeat);
}

void PressByKey(QAbstractButton& button, bool repeat) {
  if (repeat || !button.isEnabled()) return;
  // Qt gives a check box or an option button the focus with its key; a
  // command button keeps it where it was.
  if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
    button.setFocus(Qt::ShortcutFocusReason);
  button.click();
}

}  // namespace forms
