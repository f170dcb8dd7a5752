#include "forms/focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "forms/windowkit.h"

namespace forms {

namespace {

const char kClosingProperty[] = "forms_closing";
const char kStateName[] = "forms_focusState";
const char kPressHookName[] = "forms_pressHook";

// The helper object of that name among the direct children of `owner`.
template <class T>
T* Helper(const QObject* owner, const char* name) {
  return dynamic_cast<T*>(owner->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
}

// The control focus of one window.
class FormState : public QObject {
 public:
  explicit FormState(QWidget* form) : QObject(form) { setObjectName(QLatin1String(kStateName)); }

  QPointer<QWidget> holder;  // the window's focused control
  bool notified = false;     // the holder got its GotFocus, so it gets a LostFocus
  bool busy = false;         // a LostFocus handler of the window is running
  // The control a LostFocus handler sent the focus back to while its window
  // was not active (it showed a message box): the one to have it when the
  // window is active again, wherever Qt puts the focus back.
  QPointer<QWidget> sentBack;
};

FormState* StateOf(QWidget* form, bool create) {
  auto* state = Helper<FormState>(form, kStateName);
  if (state == nullptr && create) state = new FormState(form);  // owned by the window
  return state;
}

// A control's mouse-down handler.
class PressHook : public QObject {
 public:
  PressHook(QWidget* control, std::function<void()> handler)
      : QObject(control), handler_(std::move(handler)) {
    setObjectName(QLatin1String(kPressHookName));
  }
  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // Runs the handler once for a press: at the focus the press gives, or at
  // the press itself when it moves no focus.
  void focused() {
    ranForPress_ = true;
    RunHandler(handler_);
  }
  void pressed() {
    if (!std::exchange(ranForPress_, false)) RunHandler(handler_);
  }

 private:
  std::function<void()> handler_;
  bool ranForPress_ = false;
};

PressHook* PressHookOf(const QObject* control) { return Helper<PressHook>(control, kPressHookName); }

FocusEvents* EventsOf(const QWidget* control) {
  return control->findChild<FocusEvents*>(QString(), Qt::FindDirectChildrenOnly);
}

bool IsReadOnly(const QWidget* control) { return control->property("readOnly").toBool(); }

// The window itself, or the window inside an MDI child: not a control.
bool IsTheWindow(const QWidget* widget, const QWidget* form) {
  if (widget == form) return true;
  const auto* sub = qobject_cast<const QMdiSubWindow*>(form);
  return sub != nullptr && sub->widget() == widget;
}

// The control that has the focus inside `form`, as its top-level window
// keeps it (also while that window is not active); the watched control a
// focus widget belongs to (the combo box of its line edit) stands for it.
QWidget* FocusedControlIn(QWidget* form) {
  QWidget* focus = form->window()->focusWidget();
  if (focus == nullptr || FormOf(focus) != form || IsTheWindow(focus, form)) return nullptr;
  for (QWidget* w = focus; w != nullptr && !IsTheWindow(w, form); w = w->parentWidget()) {
    if (EventsOf(w) != nullptr) return w;
  }
  return focus;
}

// Whether the window's focused control can have the keyboard back.
bool CanTakeFocus(const QWidget* control, const QWidget* form) {
  return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus &&
         FormOf(control) == form;
}

// Brings the window's focused control up to where the focus is now, with
// the notifications of that move. `activation`: the focus moved because the
// window became active again (a message box or another window closed). If a
// LostFocus handler sent the focus back to a control meanwhile, that control
// has it, and the move Qt made is none of the user's.
void Settle(QWidget* form, bool activation = false) {
  if (form == nullptr || !form->isVisible() || Closing(form)) return;
  QWidget* now = FocusedControlIn(form);
  if (now == nullptr) return;
  FormState* state = StateOf(form, EventsOf(now) != nullptr);
  if (state == nullptr || state->busy) return;
  if (const QPointer<QWidget> back = std::exchange(state->sentBack, nullptr); back && back != now) {
    if (activation && CanTakeFocus(back, form)) {
      back->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
  }
  if (state->holder == now) return;

  const QPointer<FocusEvents> leaving = state->notified && state->holder ? EventsOf(state->holder) : nullptr;
  state->holder = nullptr;
  state->notified = false;
  if (leaving) {
    const QPointer<QWidget> guard(form);
    const QPointer<FormState> held(state);
    state->busy = true;
    const auto release = qScopeGuard([held] {
      if (held) held->busy = false;
    });
    emit leaving->LostFocus();
    if (!guard || !form->isVisible() || Closing(form)) return;
    // Only where the handler left the focus counts.
    now = FocusedControlIn(form);
    if (now == nullptr) return;
    if (!form->window()->isActiveWindow()) state->sentBack = now;
  }
  state->holder = now;
  if (FocusEvents* entering = EventsOf(now); entering != nullptr && !IsReadOnly(now)) {
    state->notified = true;
    emit entering->GotFocus();
  }
}

// Follows the focus of every window, and drops the press on a button that
// the focused control refused to leave.
class Tracker : public QObject {
 public:
  Tracker() : QObject(qApp) {
    connect(qApp, &QApplication::focusChanged, this, [this] {
      if (QWidget* focus = QApplication::focusWidget()) Settle(FormOf(focus), activating_);
    });
    // The activation of a window ends here, once Qt has put the focus back
    // in it (where it had it when the window was left, or where the window
    // itself chose): the window's focused control has it again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
      activating_ = false;
      if (QWidget* focus = QApplication::focusWidget()) Settle(FormOf(focus), true);
    });
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      // A window of the display getting the keyboard: its activation begins.
      if (watched->isWindowType()) {
        activating_ = true;
        return false;
      }
      // A press gives the focus before the control sees the press.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        if (PressHook* hook = PressHookOf(watched)) hook->focused();
      }
      return false;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
      return false;
    if (event->type() == QEvent::MouseButtonPress) {
      if (PressHook* hook = PressHookOf(watched)) hook->pressed();
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    QWidget* form = FormOf(button);
    if (form == nullptr || StateOf(form, false) == nullptr) return false;
    if (Closing(form)) return true;
    // Qt has given the button the focus by now (a press from the user); a
    // window that was not active got no focus change yet.
    if (!event->spontaneous() || (button->focusPolicy() & Qt::ClickFocus) == 0) return false;
    Settle(form);
    return button->window()->focusWidget() != button;
  }

 private:
  // Between a window of the display getting the keyboard and the end of
  // its activation.
  bool activating_ = false;
};

void EnsureTracker() {
  static QPointer<Tracker> tracker;
  if (!tracker && qApp != nullptr) tracker = new Tracker;  // owned by the application
}

}  // namespace

FocusEvents::FocusEvents(QWidget* control) : QObject(control) { EnsureTracker(); }

QWidget* FocusEvents::control() const { return static_cast<QWidget*>(parent()); }

bool FocusEvents::holds() const {
  QWidget* form = FormOf(control());
  FormState* state = form != nullptr ? StateOf(form, false) : nullptr;
  return state != nullptr && state->holder == control();
}

FocusEvents* Focus(QWidget* control) {
  if (FocusEvents* events = EventsOf(control)) return events;
  return new FocusEvents(control);  // owned by the control
}

QWidget* FormOf(const QWidget* widget) {
  for (auto* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w) != nullptr) return w;
  }
  return nullptr;
}

bool FocusComesBack(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

bool CommitFocus(QWidget* command) {
  if (command == nullptr || Closing(command)) return false;
  const QPointer<QWidget> target(command);
  if (command->window()->focusWidget() != command) command->setFocus(Qt::OtherFocusReason);
  if (target) Settle(FormOf(target));
  return target && !Closing(target) && target->isEnabled() && target->isVisible() &&
         target->window()->focusWidget() == target;
}

void OnMouseDown(QWidget* control, std::function<void()> handler) {
  EnsureTracker();
  if (PressHook* hook = PressHookOf(control)) {
    hook->setHandler(std::move(handler));
  } else {
    new PressHook(control, std::move(handler));  // owned by the control
  }
}

void BeginClose(QWidget* control) {
  if (QWidget* form = FormOf(control)) form->setProperty(kClosingProperty, true);
}

bool Closing(const QWidget* control) {
  const QWidget* form = FormOf(control);
  return form != nullptr && form->property(kClosingProperty).toBool();
}

}  // namespace forms
