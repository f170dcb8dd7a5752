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

}  // namespace

bool IsRepeat(const QKeyEvent& key) {
  if (key.isAutoRepeat()) return true;
  const Released& last = LastRelease();
  return key.type() != QEvent::KeyRelease && key.timestamp() != 0 && last.key == key.key() &&
         last.at == key.timestamp();
}

void NoteRelease(const QKeyEvent& key) { LastRelease() = {key.key(), key.timestamp()}; }

void PressByKey(QAbstractButton& button, const QKeyEvent& key) { PressByKey(button, IsRepeat(key)); }

void PressByKey(QAbstractButton& button, bool repeat) {
  if (repeat || !button.isEnabled()) return;
  // Qt gives a check box or an option button the focus with its key; a
  // command button keeps it where it was.
  if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
    button.setFocus(Qt::ShortcutFocusReason);
  button.click();
}

}  // namespace forms
