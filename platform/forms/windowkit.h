// What every window's code needs around its event handlers, written once:
// finding a control by its name, the hourglass for a long step, and the
// guard that every event handler runs under.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <concepts>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "forms/typeahead.h"

namespace forms {

// The control (or menu item) named `name` among the window's children, at
// any depth; nullptr when there is none.
template <class T = QWidget>
T* Child(const QObject* window, const QString& name) {
  return window != nullptr ? window->findChild<T*>(name) : nullptr;
}

// A window's flag held at `during` for as long as the guard lives and given
// back the value it found when it ends, however the scope ends: "the grid is
// ready" cleared while code moves its highlight, "loading" set while code
// fills a list, so that the events this causes are not taken for the user's.
// A guard inside another leaves the flag as the outer one holds it; a flag
// that becomes true for good (a grid ready once loaded) is set by the code
// where it does.
class FlagDuring {
 public:
  FlagDuring(bool& flag, bool during) : flag_(flag), found_(flag) { flag_ = during; }
  ~FlagDuring() { flag_ = found_; }
  FlagDuring(const FlagDuring&) = delete;
  FlagDuring& operator=(const FlagDuring&) = delete;

 private:
  bool& flag_;
  bool found_;
};

// The hourglass pointer for as long as the guard lives. When it ends the
// pointer it set is taken back, unless a window shown meanwhile (a message
// box, a result window) has already put the default pointer back, or the
// step asked to keep it.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // The hourglass stays up after the guard: the program is ending with it.
  void keep() { kept_ = true; }

 private:
  bool kept_ = false;
};

// Takes back every hourglass set: the default pointer again.
void RestoreDefaultCursor();

// How a failure that leaves an event handler is shown to the user. The
// program hands in its one error function; until then a plain critical box
// shows the failure's text.
using ErrorReporter = std::function<void(const std::exception&)>;
void SetErrorReporter(ErrorReporter reporter);
// Shows a failure with the default pointer back; never raises.
void ReportError(const std::exception& error) noexcept;

// Runs an event handler. A failure that leaves it ends the handler there and
// is reported once, with the default pointer back; it goes no further, so
// the window stays as the handler left it and usable. True when the handler
// ran to its end. A handler that must undo a step on failure does so and
// raises again; it never reports by itself. While it runs, input for the
// program's other windows waits for it, or is dropped where a message it
// shows blocks them (typeahead.h): one command at a time.
template <class F>
bool RunHandler(F&& handler) noexcept {
  const RunningCommand running;
  try {
    std::invoke(std::forward<F>(handler));
    return true;
  } catch (const std::exception& e) {
    ReportError(e);
  } catch (...) {
    ReportError(std::runtime_error("unknown failure"));
  }
  return false;
}

// The handler as a slot for connect(), run under RunHandler. The slot takes
// the arguments the handler takes (none, or the signal's first ones).
template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)](
             auto&&... args) -> void requires std::invocable<const F&, decltype(args)...> {
    RunHandler([&] { std::invoke(handler, std::forward<decltype(args)>(args)...); });
  };
}

// Runs `handler` under the handler guard when the control is clicked with
// the left button (released inside it); the click goes no further. For
// controls with no clicked signal of their own: a label that acts as a link,
// a read-only box. The watch lives and dies with the control.
void OnClick(QWidget* control, std::function<void()> handler);

// Shows a top-level window maximised. Where nothing maximises it (a display
// without a window manager) it still fills the available area of its screen,
// which is also the size it has when the user restores it.
void ShowMaximized(QWidget* window);

// Places a top-level window that belongs to `owner` at `offset` from the top
// left of `anchor` (a part of the owner, so the owner's menu bar stays in
// view), fitted into the available area of the screen.
void PlaceOver(QWidget* window, const QWidget* anchor, QPoint offset);

// Tells every open window that the program's language changed: each receives
// Qt's LanguageChange event (its changeEvent) and sets its own texts again.
// Sent at once, so the texts have changed when this returns.
void AnnounceLanguageChange();

}  // namespace forms
