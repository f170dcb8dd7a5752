#include "forms/keyboardback.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

// The window a top-level window belongs to: its parent's, or, for a
// completion list (which has no parent), that of the box it completes.
const QWidget* OwnerOf(const QWidget* window) {
  if (const QWidget* parent = window->parentWidget()) return parent->window();
  if (const QWidget* proxy = window->focusProxy()) return proxy->window();
  return nullptr;
}

}  // namespace

QWidget* WidgetOf(const QWindow* window) {
  if (window == nullptr) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

bool BelongsTo(const QWindow* window, const QWidget* owner) {
  if (window == nullptr || owner == nullptr) return false;
  const QWidget* top = owner->window();
  const QWidget* w = WidgetOf(window);
  for (int depth = 0; w != nullptr && depth < 64; ++depth, w = OwnerOf(w))
    if (w == top) return true;
  // A window of Qt's own with no widget: by the windows it is transient for.
  for (const QWindow* x = window; x != nullptr; x = x->transientParent())
    if (x == top->windowHandle()) return true;
  return false;
}

namespace {

bool BlockedBy(const QWidget* window, const QWidget* modal) {
  if (modal == nullptr || window == nullptr) return false;
  const QWidget* top = window->window();
  return top != modal && !BelongsTo(top->windowHandle(), modal);
}

// The modal window shown on top of the others, but `except`.
QWidget* TopModal(const QWidget* except) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != except && modal != nullptr && modal->isVisible()) return modal;
  // `except` may still stand in Qt's list while it closes: the modal window
  // that no other shown one belongs to.
  QWidget* top = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == except || !w->isVisible() || !w->isModal()) continue;
    if (top == nullptr || BelongsTo(w->windowHandle(), top)) top = w;
  }
  return top;
}

}  // namespace

bool BlockedByModal(const QWidget* window) { return BlockedBy(window, TopModal(nullptr)); }

QWidget* WindowLeft(const QWidget* closing) {
  QWidget* modal = TopModal(closing);
  if (const QWidget* parent = closing->parentWidget()) {
    QWidget* window = parent->window();
    // A window that a modal one blocks takes no input: the modal one it is.
    if (window != closing && window->isVisible() && !BlockedBy(window, modal)) return window;
  }
  return modal;
}

void ClosePopupsOf(const QWidget* window) {
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
    const QWidget* owner = OwnerOf(popup);
    if (owner == nullptr || owner != window) break;
    popup->close();
    QWidget* next = QApplication::activePopupWidget();
    popup = next != popup ? next : nullptr;
  }
}

QWidget* GiveKeyboardBack(const QWidget* closing) {
  const Qt::WindowType type = closing->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip) return nullptr;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
  // Only while no window has the keyboard, or the closing one (or a window
  // of its own) has it: another window that has it keeps it. (Qt may name
  // the window left as the focus window already, before it is active.)
  QWidget* left = WindowLeft(closing);
  if (const QWindow* focus = QGuiApplication::focusWindow();
      focus != nullptr && focus->isVisible() && !BelongsTo(focus, closing) &&
      (left == nullptr || focus != left->windowHandle()))
    return nullptr;
  if (left != nullptr) left->activateWindow();
  return left;
}

}  // namespace forms
