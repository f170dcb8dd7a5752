#include "forms/typeahead.h"

#include <qpa/qwindowsysteminterface_p.h>

#include <QAbstractButton>
#include <QAction>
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
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "forms/accesskeys.h"
#include "forms/clock.h"
#include "forms/keyboardback.h"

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

// The window that has the keyboard now: an open pop-up, else the window the
// display gave the keyboard to; nullptr when none of the program's has it.
QWindow* KeyboardWindow() {
  QWindow* window = QGuiApplication::focusWindow();
  if (const QWidget* popup = QApplication::activePopupWidget()) window = popup->windowHandle();
  return window != nullptr && window->isVisible() ? window : nullptr;
}

// Another program has the keyboard: the display has given it to no window
// of this one. (No focus window alone does not tell it: a window that
// closes with the keyboard leaves none until the display activates another.)
bool KeyboardElsewhere() { return QGuiApplication::applicationState() != Qt::ApplicationActive; }

// A key event made anew of one read, marked as a repeat when it is one.
std::unique_ptr<QKeyEvent> Copy(const QKeyEvent& key, QEvent::Type type, bool repeat) {
  return std::make_unique<QKeyEvent>(type, key.key(), key.modifiers(), key.nativeScanCode(),
                                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(), repeat,
                                     static_cast<quint16>(key.count()));
}

// The control a key the display gave `window` goes to: the one grabbing the
// keyboard, an open pop-up's, else the window's focused control (that of
// the window the keyboard is with now, for a window no longer shown);
// nullptr when no window has the keyboard.
const QWidget* KeyReceiver(const QWindow* window) {
  if (const QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
  if (const QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
  const QWidget* top = WidgetOf(window->isVisible() ? window : KeyboardWindow());
  if (top == nullptr) return nullptr;
  return top->focusWidget() != nullptr ? top->focusWidget() : top;
}

// A mouse event as the display would give it to `window`.
QMouseEvent MouseFor(const QMouseEvent& mouse, const QWindow* window) {
  const QPointF global = mouse.globalPosition();
  const QPointF local = window->mapFromGlobal(global);
  return QMouseEvent(mouse.type(), local, local, global, mouse.button(), mouse.buttons(), mouse.modifiers(),
                     mouse.pointingDevice());
}

// The window a shortcut acts in: its control's, or that of the widget an
// action belongs to.
const QWidget* ShortcutWindow(const QObject* owner) {
  if (owner->isWidgetType()) return static_cast<const QWidget*>(owner)->window();
  if (const auto* action = qobject_cast<const QAction*>(owner)) {
    for (const QObject* o = action->parent(); o != nullptr; o = o->parent())
      if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window();
  }
  return nullptr;
}

// What becomes of input read while a command runs: read where it is for,
// dropped, or kept for later.
enum class Gate { Read, Drop, Keep };

// A key or a click of the display before Qt reads it: Qt drops one for a
// window that a modal window blocks before any filter of the program sees
// it.
using DisplayEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

class TypeAhead : public QObject, private QWindowSystemEventHandler {
 public:
  TypeAhead() : QObject(qApp) {
    setObjectName(QStringLiteral("forms_typeAhead"));
    qApp->installEventFilter(this);
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    // A window has the keyboard again: the kept keys go to it once the code
    // running now has finished. None has it: the bound runs from now.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
      if (focus != nullptr) {
        if (opened_.window && BelongsTo(focus, opened_.window)) opened_.keyboard = true;
        lostAt_ = QDateTime();
        dropping_ = false;
        typeLater();
      } else {
        keyboardLost();
      }
    });
    // Another program took the keyboard: nothing typed before is for
    // whatever window the user comes back to.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
      if (KeyboardElsewhere()) drop();
    });
  }

  ~TypeAhead() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

  void follow(KeyboardBackFrom::State* modal) { modals_.push_back(modal); }

  // The code that showed the modal window goes on; with `wait`, once the
  // window it gave the keyboard to has it.
  void unfollow(KeyboardBackFrom::State* modal, bool wait) {
    modals_.erase(std::remove(modals_.begin(), modals_.end(), modal), modals_.end());
    if (!modal->closed) return;
    const auto release = qScopeGuard([this] {
      if (--holds_ == 0) typeLater();
    });
    if (!wait) return;
    const QPointer<QWidget>& window = modal->givenTo;
    Clock::waitFor(
        [&window] {
          return !window || !window->isVisible() || window->isActiveWindow() || KeyboardElsewhere();
        },
        kKeyboardBackMs, QEventLoop::ExcludeUserInputEvents);
  }

  void commandStarts() { commands_.emplace_back(QApplication::activeModalWidget()); }
  void commandEnds() {
    commands_.pop_back();
    typeLater();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Shortcut) return shortcut(watched, static_cast<QShortcutEvent*>(event));
    if (watched->isWidgetType()) return widgetEvent(static_cast<QWidget*>(watched), event);
    // What this object sends to a window goes its way there; the filters of
    // the window's controls still see it.
    if (event == sending_ || !watched->isWindowType()) return false;
    if (!IsKey(event) && !IsPointerInput(event)) return false;
    return read(static_cast<QWindow*>(watched), event);
  }

 private:
  // Every event of the display passes here first.
  bool sendEvent(DisplayEvent* event) override {
    return forOpenedWindow(event) || QWindowSystemEventHandler::sendEvent(event);
  }

  // A key or a click for a window that the modal window a command opened
  // blocks, typed before that window had the keyboard: kept for it (the
  // display gave it to the window the user was typing in when it came).
  bool forOpenedWindow(DisplayEvent* event) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (commands_.empty() || modal == nullptr || modal != opened_.window || opened_.keyboard) return false;
    if (event->type != QWindowSystemInterfacePrivate::Key &&
        event->type != QWindowSystemInterfacePrivate::Mouse)
      return false;
    const auto* input = static_cast<QWindowSystemInterfacePrivate::UserEvent*>(event);
    QWindow* window = input->window;
    if (window == nullptr || BelongsTo(window, modal)) return false;
    if (event->type == QWindowSystemInterfacePrivate::Mouse) {
      const auto* m = static_cast<QWindowSystemInterfacePrivate::MouseEvent*>(event);
      if (m->buttonType != QEvent::MouseButtonPress && m->buttonType != QEvent::MouseButtonRelease)
        return false;
      const QMouseEvent mouse(m->buttonType, m->localPos, m->localPos, m->globalPos, m->button, m->buttons,
                              m->modifiers);
      return keep(mouse, window, true);
    }
    const auto* k = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event);
    QKeyEvent key(k->keyType, k->key, k->modifiers, k->nativeScanCode, k->nativeVirtualKey,
                  k->nativeModifiers, k->unicode, k->repeat, k->repeatCount);
    key.setTimestamp(k->timestamp);
    if (held_.read(key, KeyReceiver(modal->windowHandle()))) return true;
    if (key.type() == QEvent::KeyRelease && !keptPress(key.key())) return true;
    return keep(key, true);
  }

  // A key or a click the display gives `window`, read in steps; true when
  // it goes no further its own way.
  bool read(QWindow* window, QEvent* event) {
    // A key held down: a repeat that must not act reaches no window, and is
    // not kept for later either.
    if (IsKey(event) && held_.read(*static_cast<QKeyEvent*>(event), KeyReceiver(window))) {
      event->accept();
      return true;
    }
    // One command at a time: what a running command must not see is
    // dropped, or kept until it may be typed.
    if (!commands_.empty()) {
      switch (gate(window)) {
        case Gate::Read:
          break;
        case Gate::Drop:
          // A shortcut override accepted asks Qt's shortcuts nothing.
          event->accept();
          return true;
        case Gate::Keep:
          return keepForLater(window, event);
      }
    }
    // To the window it is for.
    if (!IsKey(event)) return route(window, *static_cast<QMouseEvent*>(event));
    return route(window, *static_cast<QKeyEvent*>(event));
  }

  // Input kept while a command runs: typed once it may be.
  bool keepForLater(QWindow* window, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    if (!IsKey(event)) return keep(*static_cast<QMouseEvent*>(event), window, true);
    auto* key = static_cast<QKeyEvent*>(event);
    // The release of a key whose press went its way (the Enter that closed
    // the message) goes nowhere.
    if (key->type() == QEvent::KeyRelease && !keptPress(key->key())) {
      event->accept();
      return true;
    }
    return keep(*key, true);
  }

  // A click for `window`: to the window shown where the user clicked when
  // `window` is no longer shown, after the keys read before it.
  bool route(QWindow* window, QMouseEvent& mouse) {
    // A click comes after the keys read before it; while they cannot be
    // typed yet, it waits behind them.
    if (!kept_.empty() && !typeKept()) return keep(mouse, window, false);
    return window->isVisible() ? false : click(mouse);
  }

  // A key for `window`: to the window that has the keyboard now when
  // `window` is no longer shown, after the keys read before it.
  bool route(QWindow* window, QKeyEvent& press) {
    const bool shown = window->isVisible();
    // Keys read before this one come first; while they cannot be typed yet,
    // this one waits behind them.
    if ((!kept_.empty() || dropping_) && !typeKept()) return keep(press, false);
    switch (press.type()) {
      case QEvent::ShortcutOverride:
        // Each key is offered first as a possible shortcut: where the
        // keyboard is then is where the key is read.
        reader_ = {KeyboardWindow(), press.key()};
        if (shown) return dialogAccessKey(press);
        return deliver(press);
      case QEvent::KeyPress:
        // The window that had the keyboard took the key and closed (the
        // Enter that takes an item of a list, the Esc that closes it): the
        // key is done, it goes nowhere else.
        if (const Reader reader = std::exchange(reader_, {});
            reader.key == press.key() && reader.window && !reader.window->isVisible()) {
          done_.insert(press.key());
          return true;
        }
        if (shown) return false;
        routed_.insert(press.key());
        return deliver(press);
      case QEvent::KeyRelease:
        if (done_.erase(press.key()) != 0) return true;
        // Only the release of a key whose press went elsewhere follows it.
        if (shown || routed_.erase(press.key()) == 0) return false;
        return deliver(press);
      default:
        return false;
    }
  }

  // Input for `window` while a command runs: read by the modal window the
  // command showed, dropped where that window blocks it (what was typed for
  // such a window before a window of the program's own had the keyboard
  // never comes here: forOpenedWindow keeps it), else kept until the
  // command has returned.
  Gate gate(const QWindow* window) const {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != commands_.back()) {
      if (BelongsTo(window, modal)) return Gate::Read;
      return Gate::Drop;
    }
    // A pop-up of the command's own (a list it opened) reads its input.
    if (const QWidget* popup = QApplication::activePopupWidget();
        popup != nullptr && window == popup->windowHandle())
      return Gate::Read;
    return Gate::Keep;
  }

  // Qt's shortcut for a button's access key, or a menu's, reaches a window
  // by the window Qt takes as active, which a modal window shown a moment
  // before may not have replaced yet: a window that a modal one blocks runs
  // none. A repeat runs none either, and a key whose press ran one acts no
  // more. A button's access key presses it now.
  bool shortcut(QObject* owner, QShortcutEvent* shortcut) {
    if (BlockedByModal(ShortcutWindow(owner))) return true;
    // The key is one this object types now, or the one read last.
    const int key = shortcut->key().isEmpty() ? 0 : shortcut->key()[0].key();
    const auto* typed =
        sending_ != nullptr && IsKey(sending_) ? static_cast<const QKeyEvent*>(sending_) : nullptr;
    if (typed != nullptr ? typed->isAutoRepeat() : held_.repeating(key)) return true;
    if (typed == nullptr) held_.acted(key);
    auto* button = qobject_cast<QAbstractButton*>(owner);
    if (button == nullptr || shortcut->isAmbiguous() || shortcut->key() != button->shortcut()) return false;
    PressByKey(*button);
    return true;
  }

  // The access key of a button of a dialog, read as a data window reads its
  // own: taken from Qt's shortcuts (the override accepted) and pressed when
  // the key itself reaches the window.
  bool dialogAccessKey(QKeyEvent& key) {
    const QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible() || KeyboardWindow() != dialog->windowHandle()) return false;
    if (AccessKeyButton(*dialog, key) == nullptr) return false;
    key.accept();
    return true;
  }

  bool widgetEvent(QWidget* widget, QEvent* event) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        QAbstractButton* button = nullptr;
        // The letter of a message box's button, which Qt also clicks late.
        if (const auto* box = qobject_cast<QMessageBox*>(widget)) button = MessageBoxButton(*box, key);
        if (const QWidget* dialog = QApplication::activeModalWidget();
            button == nullptr && dialog != nullptr && widget->window() == dialog && IsAccessKey(key))
          button = AccessKeyButton(*dialog, key);
        if (button == nullptr) return false;
        PressByKey(*button);
        return true;
      }
      case QEvent::Show:
        if (widget->isWindow() && widget->isModal()) modalShown(widget);
        return false;
      case QEvent::Hide:
        // Shown and hidden by the program, not minimised by the display.
        if (!event->spontaneous() && widget->isWindow()) closed(widget);
        return false;
      default:
        return false;
    }
  }

  // A modal window shows. A message or a question: what was kept from
  // before it showed answers nothing in it, it is dropped. A window of the
  // program's own: what was kept, typed after the key or click that opened
  // it, is for it, and so is what comes for a window it blocks until it has
  // had the keyboard. It waits for the window within the bound.
  void modalShown(QWidget* modal) {
    if (qobject_cast<QMessageBox*>(modal) != nullptr) {
      opened_ = {};
      drop();
      return;
    }
    opened_ = {modal, Clock::now(), false};
    Clock::callAfter(kKeyboardBackMs, this, [this] { typeLater(); });
  }

  void closed(QWidget* window) {
    // Closed before it had the keyboard: what was kept for it goes, never
    // into the window behind.
    if (window == opened_.window) {
      if (!opened_.keyboard) drop();
      opened_ = {};
    }
    ClosePopupsOf(window);
    // A window that closes with the keyboard loses it for the program until
    // the window it gives it to has it.
    if (const QWindow* focus = QGuiApplication::focusWindow(); focus == nullptr || BelongsTo(focus, window))
      keyboardLost();
    QWidget* givenTo = GiveKeyboardBack(window);
    for (KeyboardBackFrom::State* modal : modals_) {
      if (modal->modal != window || modal->closed) continue;
      // Keys typed for it wait for the code that showed it.
      modal->closed = true;
      modal->givenTo = givenTo;
      ++holds_;
    }
  }

  // Whether what is kept may be typed as far as the modal window opened last
  // goes: once it has had the keyboard. Past the bound without it, what is
  // kept is dropped.
  bool openedWindowReady() {
    if (!opened_.at.isValid() || opened_.keyboard) return true;
    if (opened_.window && Clock::now() < opened_.at.addMSecs(kKeyboardBackMs)) return false;
    drop();
    opened_ = {};
    return true;
  }

  // No window of the program has the keyboard from now on.
  void keyboardLost() {
    if (!lostAt_.isValid()) lostAt_ = Clock::now();
  }

  // A key the display gave a window that is no longer shown: to the window
  // that has the keyboard now, or kept until one has it.
  bool deliver(QKeyEvent& key) {
    QWindow* target = holds_ == 0 ? KeyboardWindow() : nullptr;
    if (target == nullptr) return keep(key, false);
    const std::unique_ptr<QKeyEvent> copy = Copy(key, key.type(), repeats(key));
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

  // Kept to be typed when a window has the keyboard (and, `forCommand`, the
  // running command has returned), unless it is to be dropped. A shortcut
  // override asks nothing yet: it is asked again when its key is typed; it
  // is accepted, so that no shortcut of Qt's runs for it meanwhile.
  bool keep(QKeyEvent& key, bool forCommand) {
    if (key.type() == QEvent::ShortcutOverride) {
      key.accept();
      return true;
    }
    key.setAccepted(false);
    if (!forCommand && (dropping_ || KeyboardElsewhere())) return true;
    return keep(Kept{Copy(key, key.type(), repeats(key)), std::nullopt, nullptr});
  }
  bool keep(const QMouseEvent& mouse, QWindow* window, bool forCommand) {
    if (!forCommand && (dropping_ || KeyboardElsewhere())) return true;
    Click click{mouse.type(), mouse.globalPosition(), mouse.button(), mouse.buttons(), mouse.modifiers()};
    // Qt gives the release of a press it did not deliver the place of the
    // last point it did: a click is made where its button went down.
    if (click.type == QEvent::MouseButtonRelease && !kept_.empty() && kept_.back().click &&
        kept_.back().click->type == QEvent::MouseButtonPress && kept_.back().click->button == click.button)
      click.global = kept_.back().click->global;
    return keep(Kept{nullptr, click, window});
  }

  // What is kept of a mouse button's press or release: a new event is made
  // of it when it is replayed (Qt moves the points of an event it delivers).
  struct Click {
    QEvent::Type type;
    QPointF global;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QMouseEvent on(const QWindow* window) const {
      const QPointF local = window->mapFromGlobal(global);
      return QMouseEvent(type, local, local, global, button, buttons, modifiers);
    }
  };

  // A key, or a click on the window the display gave it.
  struct Kept {
    std::unique_ptr<QKeyEvent> key;
    std::optional<Click> click;
    QPointer<QWindow> window;
  };

  bool keep(Kept kept) {
    if (kept_.size() < kMostKept) kept_.push_back(std::move(kept));
    typeLater();
    return true;
  }

  // Whether a key read is a repeat: a release only when marked so.
  bool repeats(const QKeyEvent& key) const {
    return key.isAutoRepeat() || (key.type() != QEvent::KeyRelease && held_.repeating());
  }

  // Whether a press of `key` is kept.
  bool keptPress(int key) const {
    return std::any_of(kept_.begin(), kept_.end(), [key](const Kept& k) {
      return k.key && k.key->type() == QEvent::KeyPress && k.key->key() == key;
    });
  }

  // Drops what is kept, whole, and, with `beep`, tells the user so.
  void drop(bool beep = true) {
    if (kept_.empty()) return;
    kept_.clear();
    if (beep) QApplication::beep();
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
    while (!kept_.empty() || dropping_) {
      if (holds_ > 0 || !openedWindowReady()) return false;
      QWindow* target = KeyboardWindow();
      // A click goes to the window it was made on, which needs no keyboard.
      const bool clickFirst =
          !kept_.empty() && kept_.front().click && kept_.front().window && kept_.front().window->isVisible();
      if (target == nullptr && !clickFirst) {
        // No window has had the keyboard within the bound since it was
        // lost (at the latest, since now): the user went elsewhere. All of
        // it goes, and what is read until a window has the keyboard again.
        keyboardLost();
        if (Clock::now() >= lostAt_.addMSecs(kKeyboardBackMs)) {
          drop();
          dropping_ = true;
        }
        return false;
      }
      if (target != nullptr) {
        // A window has the keyboard.
        lostAt_ = QDateTime();
        dropping_ = false;
      }
      if (kept_.empty()) break;
      const Kept& front = kept_.front();
      // A click goes to the window it was made on; to the one shown where it
      // was made when that window is gone or blocked (by the modal window
      // it was made for).
      const bool onItsWindow =
          front.click && front.window && front.window->isVisible() && !BlockedByModal(WidgetOf(front.window));
      QWindow* aimed = !front.click  ? target
                       : onItsWindow ? front.window.data()
                                     : QGuiApplication::topLevelAt(front.click->global.toPoint());
      if (aimed == nullptr) {
        // No window of the program is shown where the click was made.
        kept_.pop_front();
        continue;
      }
      if (!commands_.empty()) {
        const Gate g = gate(aimed);
        if (g == Gate::Keep) return false;
        if (g == Gate::Drop) {
          kept_.pop_front();
          continue;
        }
      }
      const Kept kept = std::move(kept_.front());
      kept_.pop_front();
      if (kept.click) {
        if (!onItsWindow) {
          const QMouseEvent mouse = kept.click->on(aimed);
          click(mouse);
          continue;
        }
        QMouseEvent mouse = kept.click->on(kept.window);
        send(kept.window, &mouse);
        continue;
      }
      QKeyEvent& key = *kept.key;
      if (key.type() == QEvent::KeyPress) {
        const std::unique_ptr<QKeyEvent> override = Copy(key, QEvent::ShortcutOverride, key.isAutoRepeat());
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
  // When the program's windows lost the keyboard; invalid while one has it.
  QDateTime lostAt_;
  // What was kept has been dropped, and what is read is dropped too until a
  // window has the keyboard again.
  bool dropping_ = false;
  // The modal windows of code that has not gone on since: while one has
  // closed, what is typed is kept.
  std::vector<KeyboardBackFrom::State*> modals_;
  int holds_ = 0;
  bool armed_ = false;
  // The key held down.
  HeldKey held_;
  // The modal window of the program's own shown last (not a message or a
  // question), when, and whether it has had the keyboard since: until it
  // has, what is typed for the windows it blocks is for it.
  struct Opened {
    QPointer<QWidget> window;
    QDateTime at;
    bool keyboard = false;
  };
  Opened opened_;
  // The event this object is sending.
  const QEvent* sending_ = nullptr;
  // The commands running, innermost last, each by the modal window that was
  // already shown when it began.
  std::vector<QPointer<QWidget>> commands_;
};

TypeAhead* Instance() {
  static QPointer<TypeAhead> instance;
  if (!instance && qApp != nullptr) instance = new TypeAhead;  // owned by the application
  return instance;
}

}  // namespace

void FollowTypedKeys() { Instance(); }

RunningCommand::RunningCommand() : typeAhead_(Instance()) {
  if (typeAhead_) static_cast<TypeAhead*>(typeAhead_.data())->commandStarts();
}

RunningCommand::~RunningCommand() {
  if (typeAhead_) static_cast<TypeAhead*>(typeAhead_.data())->commandEnds();
}

KeyboardBackFrom::KeyboardBackFrom(QWidget& modal) {
  state_.modal = &modal;
  if (TypeAhead* t = Instance()) {
    t->follow(&state_);
    followed_ = true;
  }
}

void KeyboardBackFrom::waitForKeyboard() {
  if (!std::exchange(followed_, false)) return;
  if (TypeAhead* t = Instance()) t->unfollow(&state_, true);
}

KeyboardBackFrom::~KeyboardBackFrom() {
  if (!followed_) return;
  if (TypeAhead* t = Instance()) t->unfollow(&state_, false);
}

}  // namespace forms
