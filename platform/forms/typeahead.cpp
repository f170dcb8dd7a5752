#include "forms/typeahead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <set>
#include <utility>

namespace forms {

namespace {

bool IsKey(const QEvent* event) {
  return event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
         event->type() == QEvent::KeyRelease;
}

// A mouse button going down or up, which the user aims at a place.
bool IsPointerInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      return true;
    default:
      return false;
  }
}

// The window that has the keyboard now: an open pop-up, else the window of
// the focused control, else the active window; nullptr when none is shown.
QWindow* KeyboardWindow() {
  QWidget* widget = QApplication::activePopupWidget();
  if (widget == nullptr) {
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->isVisible())
      widget = focus->window();
  }
  if (widget == nullptr) widget = QApplication::activeWindow();
  if (widget == nullptr || !widget->isVisible()) return nullptr;
  QWindow* window = widget->window()->windowHandle();
  return window != nullptr && window->isVisible() ? window : nullptr;
}

std::unique_ptr<QKeyEvent> Copy(const QKeyEvent& key, QEvent::Type type) {
  return std::make_unique<QKeyEvent>(type, key.key(), key.modifiers(), key.nativeScanCode(),
                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                     key.isAutoRepeat(), static_cast<quint16>(key.count()));
}

class TypeAhead : public QObject {
 public:
  TypeAhead() : QObject(qApp) {
    setObjectName(QStringLiteral("forms_typeAhead"));
    qApp->installEventFilter(this);
    // A window has the keyboard again: the kept keys go to it once the code
    // running now has finished.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { typeLater(); });
  }

  void hold() { ++holds_; }
  void release() {
    if (--holds_ == 0) typeLater();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // What this object sends goes its way.
    if (event == sending_ || !watched->isWindowType()) return false;
    const bool shown = static_cast<QWindow*>(watched)->isVisible();
    if (!IsKey(event)) {
      if (!IsPointerInput(event)) return false;
      // A click comes after the keys read before it.
      if (!kept_.empty()) typeKept();
      return shown ? false : click(*static_cast<QMouseEvent*>(event));
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys read before this one come first; while they cannot be typed yet,
    // this one waits behind them.
    if (!kept_.empty() && !typeKept()) return keep(*key);
    switch (key->type()) {
      case QEvent::ShortcutOverride:
        // Each key is offered first as a possible shortcut: where the
        // keyboard is then is where the key is read.
        reader_ = {KeyboardWindow(), key->key()};
        return shown ? false : deliver(*key);
      case QEvent::KeyPress:
        // The window that had the keyboard took the key and closed (the
        // Enter that takes an item of a list, the Esc that closes it): the
        // key is done, it goes nowhere else.
        if (const Reader reader = std::exchange(reader_, {});
            reader.key == key->key() && reader.window && !reader.window->isVisible()) {
          done_.insert(key->key());
          return true;
        }
        if (shown) return false;
        routed_.insert(key->key());
        return deliver(*key);
      case QEvent::KeyRelease:
        if (done_.erase(key->key()) != 0) return true;
        // Only the release of a key whose press went elsewhere follows it.
        if (shown || routed_.erase(key->key()) == 0) return false;
        return deliver(*key);
      default:
        return false;
    }
  }

 private:
  // A key the display gave a window that is no longer shown: to the window
  // that has the keyboard now, or kept until one has it.
  bool deliver(QKeyEvent& key) {
    QWindow* target = KeyboardWindow();
    if (target == nullptr) return keep(key);
    const std::unique_ptr<QKeyEvent> copy = Copy(key, key.type());
    send(target, copy.get());
    key.setAccepted(copy->isAccepted());
    return true;
  }

  // A click the display gave a window that is no longer shown (a list that
  // had the mouse until the key before it closed the list): to the window
  // shown where the user clicked.
  bool click(const QMouseEvent& press) {
    // Only the release of a press that went elsewhere follows it.
    if (press.type() == QEvent::MouseButtonRelease && (clicked_ & press.button()) == 0) return false;
    if (press.type() == QEvent::MouseButtonRelease) clicked_ &= ~press.button();
    const QPointF global = press.globalPosition();
    QWindow* target = QGuiApplication::topLevelAt(global.toPoint());
    if (target == nullptr || !target->isVisible()) return false;
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent copy(press.type(), local, local, global, press.button(), press.buttons(), press.modifiers(),
                     press.pointingDevice());
    if (press.type() != QEvent::MouseButtonRelease) clicked_ |= press.button();
    send(target, &copy);
    return true;
  }

  void send(QWindow* target, QEvent* event) {
    const QScopedValueRollback<const QEvent*> ours(sending_, event);
    QCoreApplication::sendEvent(target, event);
  }

  // Kept to be typed when a window has the keyboard. A shortcut override
  // asks nothing yet: it is asked again when its key is typed.
  bool keep(QKeyEvent& key) {
    key.setAccepted(false);
    if (key.type() == QEvent::ShortcutOverride) return true;
    if (kept_.size() < kMostKept) kept_.push_back(Copy(key, key.type()));
    typeLater();
    return true;
  }

  void typeLater() {
    if (kept_.empty() || armed_) return;
    armed_ = true;
    QTimer::singleShot(0, this, [this] {
      armed_ = false;
      typeKept();
    });
  }

  // Types the kept keys, in order, where the keyboard is; true when none is
  // left. One key may change where the next goes (an Enter that closes a
  // window), or run code that reads more input meanwhile: each key leaves
  // the queue before it is typed.
  bool typeKept() {
    while (!kept_.empty()) {
      QWindow* target = holds_ == 0 ? KeyboardWindow() : nullptr;
      if (target == nullptr) return false;
      const std::unique_ptr<QKeyEvent> key = std::move(kept_.front());
      kept_.pop_front();
      if (key->type() == QEvent::KeyPress) {
        const std::unique_ptr<QKeyEvent> override = Copy(*key, QEvent::ShortcutOverride);
        override->setAccepted(false);
        send(target, override.get());
      }
      send(target, key.get());
    }
    return true;
  }

  // A user types a few keys ahead, not pages: past this many, more are dropped.
  static constexpr std::size_t kMostKept = 256;

  // The window that had the keyboard when the last key was offered as a shortcut.
  struct Reader {
    QPointer<QWindow> window;
    int key = 0;
  };
  Reader reader_;
  // Keys pressed that the window reading them took, and keys pressed that
  // went to another window: their releases go the same way.
  std::set<int> done_;
  std::set<int> routed_;
  // Mouse buttons whose press went to another window.
  Qt::MouseButtons clicked_;
  std::deque<std::unique_ptr<QKeyEvent>> kept_;
  int holds_ = 0;
  bool armed_ = false;
  // The event this object is sending.
  const QEvent* sending_ = nullptr;
};

TypeAhead* Instance() {
  static QPointer<TypeAhead> instance;
  if (!instance && qApp != nullptr) instance = new TypeAhead;  // owned by the application
  return instance;
}

}  // namespace

void FollowTypedKeys() { Instance(); }

HoldTypedKeys::HoldTypedKeys() {
  if (TypeAhead* t = Instance()) t->hold();
}

HoldTypedKeys::~HoldTypedKeys() {
  if (TypeAhead* t = Instance()) t->release();
}

}  // namespace forms
