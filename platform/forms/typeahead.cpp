#include "forms/typeahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "forms/clock.h"

namespace forms {

namespace {

// How long a closed modal window waits for the window behind it to have the
// keyboard again, and how long what is typed meanwhile waits for a window to
// have it. The display answers in a moment; past the bound the user has gone
// to another program (which Qt does not always tell: a window that closed
// with the keyboard has left none), and what was typed is for no window.
constexpr qint64 kKeyboardBackMs = 2000;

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

// Another program has the keyboard: the display has given it to no window
// of this one. (No focus window alone does not tell it: a window that
// closes with the keyboard leaves none until the display activates another.)
bool KeyboardElsewhere() { return QGuiApplication::applicationState() != Qt::ApplicationActive; }

std::unique_ptr<QKeyEvent> Copy(const QKeyEvent& key, QEvent::Type type) {
  return std::make_unique<QKeyEvent>(type, key.key(), key.modifiers(), key.nativeScanCode(),
                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                     key.isAutoRepeat(), static_cast<quint16>(key.count()));
}

// A mouse event as the display would give it to `window`.
QMouseEvent MouseFor(const QMouseEvent& mouse, const QWindow* window) {
  const QPointF global = mouse.globalPosition();
  const QPointF local = window->mapFromGlobal(global);
  return QMouseEvent(mouse.type(), local, local, global, mouse.button(), mouse.buttons(), mouse.modifiers(),
                     mouse.pointingDevice());
}

// The button of a message box whose access key a plain key is, as Qt's
// message box reads a key typed without Alt, Ctrl or Meta.
QAbstractButton* MessageBoxButton(const QMessageBox& box, const QKeyEvent& key) {
  if ((key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) return nullptr;
  const QList<QAbstractButton*> buttons = box.buttons();
  for (QAbstractButton* button : buttons) {
    const QKeySequence shortcut = button->shortcut();
    if (!shortcut.isEmpty() && shortcut[0].key() == key.key()) return button;
  }
  return nullptr;
}

// The window that a top-level window leaves when it closes: its parent's
// window, else the modal window still shown.
QWidget* WindowLeft(const QWidget* closing) {
  if (const QWidget* parent = closing->parentWidget()) {
    QWidget* window = parent->window();
    if (window != closing && window->isVisible()) return window;
  }
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != closing && modal->isVisible() ? modal : nullptr;
}

class TypeAhead : public QObject {
 public:
  TypeAhead() : QObject(qApp) {
    setObjectName(QStringLiteral("forms_typeAhead"));
    qApp->installEventFilter(this);
    // A window has the keyboard again: the kept keys go to it once the code
    // running now has finished.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { typeLater(); });
    // Another program took the keyboard: nothing typed before is for
    // whatever window the user comes back to.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
      if (KeyboardElsewhere()) kept_.clear();
    });
  }

  void follow(KeyboardBackFrom::State* modal) { modals_.push_back(modal); }

  void unfollow(KeyboardBackFrom::State* modal) {
    modals_.erase(std::remove(modals_.begin(), modals_.end(), modal), modals_.end());
    if (!modal->closed) return;
    const auto release = qScopeGuard([this] {
      if (--holds_ == 0) typeLater();
    });
    const QPointer<QWidget>& window = modal->givenTo;
    Clock::waitFor(
        [&window] {
          return !window || !window->isVisible() || window->isActiveWindow() || KeyboardElsewhere();
        },
        kKeyboardBackMs, QEventLoop::ExcludeUserInputEvents);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // What this object sends goes its way.
    if (event == sending_) return false;
    if (watched->isWidgetType()) return widgetEvent(static_cast<QWidget*>(watched), event);
    if (!watched->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(watched);
    const bool shown = window->isVisible();
    if (IsPointerInput(event)) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A click comes after the keys read before it; while they cannot be
      // typed yet, it waits behind them.
      if (!kept_.empty() && !typeKept()) return keep(*mouse, window);
      return shown ? false : click(*mouse);
    }
    if (!IsKey(event)) return false;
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
  bool widgetEvent(QWidget* widget, QEvent* event) {
    switch (event->type()) {
      case QEvent::Shortcut: {
        // A button's access key: its command runs now, not on the timer of
        // Qt's animated click. A key several controls share moves the focus
        // only, as Qt has it.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (button == nullptr || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
          return false;
        if (button->isEnabled()) button->click();
        return true;
      }
      case QEvent::KeyPress: {
        // The letter of a message box's button, which Qt also clicks late.
        const auto* box = qobject_cast<QMessageBox*>(widget);
        QAbstractButton* button =
            box != nullptr ? MessageBoxButton(*box, *static_cast<QKeyEvent*>(event)) : nullptr;
        if (button == nullptr) return false;
        if (button->isEnabled()) button->click();
        return true;
      }
      case QEvent::Hide:
        // Shown and hidden by the program, not minimised by the display.
        if (!event->spontaneous() && widget->isWindow()) closed(widget);
        return false;
      default:
        return false;
    }
  }

  void closed(QWidget* window) {
    // A pop-up of the window (the file name's completion list) closes with
    // it: left open, it would keep the keyboard from the window behind.
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
      // A completion list has no parent: the box it completes is its focus proxy.
      const QWidget* owner = popup->parentWidget() != nullptr ? popup->parentWidget() : popup->focusProxy();
      if (owner == nullptr || owner->window() != window) break;
      popup->close();
      QWidget* next = QApplication::activePopupWidget();
      popup = next != popup ? next : nullptr;
    }
    QWidget* givenTo = giveKeyboardBack(window);
    for (KeyboardBackFrom::State* modal : modals_) {
      if (modal->modal != window || modal->closed) continue;
      // Keys typed for it wait for the code that showed it.
      modal->closed = true;
      modal->givenTo = givenTo;
      ++holds_;
    }
  }

  // A window closing while the program has the keyboard gives it to the
  // window it leaves; that window, or nullptr. The closing window may not
  // have the keyboard yet: the display activates a window some time after
  // it shows, and a box can close before.
  static QWidget* giveKeyboardBack(QWidget* closing) {
    const Qt::WindowType type = closing->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || KeyboardElsewhere()) return nullptr;
    QWidget* left = WindowLeft(closing);
    if (left != nullptr) left->activateWindow();
    return left;
  }

  // A key the display gave a window that is no longer shown: to the window
  // that has the keyboard now, or kept until one has it.
  bool deliver(QKeyEvent& key) {
    QWindow* target = holds_ == 0 ? KeyboardWindow() : nullptr;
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
    QWindow* target = QGuiApplication::topLevelAt(press.globalPosition().toPoint());
    if (target == nullptr || !target->isVisible()) return false;
    QMouseEvent copy = MouseFor(press, target);
    if (press.type() != QEvent::MouseButtonRelease) clicked_ |= press.button();
    send(target, &copy);
    return true;
  }

  void send(QWindow* target, QEvent* event) {
    const QScopedValueRollback<const QEvent*> ours(sending_, event);
    QCoreApplication::sendEvent(target, event);
  }

  // Kept to be typed when a window has the keyboard, unless another program
  // has it. A shortcut override asks nothing yet: it is asked again when its
  // key is typed.
  bool keep(QKeyEvent& key) {
    key.setAccepted(false);
    if (key.type() == QEvent::ShortcutOverride || KeyboardElsewhere()) return true;
    return keep(Kept{Copy(key, key.type()), nullptr});
  }
  bool keep(const QMouseEvent& mouse, QWindow* window) {
    if (KeyboardElsewhere()) return true;
    return keep(Kept{std::unique_ptr<QEvent>(mouse.clone()), window});
  }

  // A key, or a click on the window the display gave it.
  struct Kept {
    std::unique_ptr<QEvent> event;
    QPointer<QWindow> window;
  };

  bool keep(Kept kept) {
    if (kept_.empty()) keptSince_ = Clock::now();
    if (kept_.size() < kMostKept) kept_.push_back(std::move(kept));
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

  // Types the kept keys and clicks, in order, where the keyboard is; true
  // when none is left. One key may change where the next goes (an Enter
  // that closes a window), or run code that reads more input meanwhile:
  // each leaves the queue before it is typed.
  bool typeKept() {
    // No window has had the keyboard within the bound: the user went elsewhere.
    if (!kept_.empty() && Clock::now() >= keptSince_.addMSecs(kKeyboardBackMs)) kept_.clear();
    while (!kept_.empty()) {
      QWindow* target = holds_ == 0 ? KeyboardWindow() : nullptr;
      if (target == nullptr) return false;
      const Kept kept = std::move(kept_.front());
      kept_.pop_front();
      if (IsPointerInput(kept.event.get())) {
        const auto& mouse = static_cast<const QMouseEvent&>(*kept.event);
        if (!kept.window || !kept.window->isVisible()) {
          click(mouse);
          continue;
        }
        QMouseEvent copy = MouseFor(mouse, kept.window);
        send(kept.window, &copy);
        continue;
      }
      auto& key = static_cast<QKeyEvent&>(*kept.event);
      if (key.type() == QEvent::KeyPress) {
        const std::unique_ptr<QKeyEvent> override = Copy(key, QEvent::ShortcutOverride);
        override->setAccepted(false);
        send(target, override.get());
      }
      send(target, &key);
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
  std::deque<Kept> kept_;
  QDateTime keptSince_;  // when the first of them was kept
  // The modal windows of code that has not gone on since: while one has
  // closed, what is typed is kept.
  std::vector<KeyboardBackFrom::State*> modals_;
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

KeyboardBackFrom::KeyboardBackFrom(QWidget& modal) {
  state_.modal = &modal;
  if (TypeAhead* t = Instance()) t->follow(&state_);
}

KeyboardBackFrom::~KeyboardBackFrom() {
  if (TypeAhead* t = Instance()) t->unfollow(&state_);
}

}  // namespace forms
