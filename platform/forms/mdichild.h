// The data windows (declarant data, declarant list, returns, model 430, the
// model 480 screens, export, import): each lives in an MDI child of the main
// window, modeless, and leaves by closing itself and showing the next one.
//
// A window is opened with OpenDataWindow<W>(placement): W is made with its
// DataWindow as parent, and its constructor (the window's load) registers
// its hooks on DataWindow::Of(this):
//  - OnActivate: each time the window becomes the active MDI child: when it
//    is first shown, and when it is activated again after another child was
//    active. Not when the focus comes back from a message box, a dialog, a
//    pop-up or another program.
//  - OnClose: once, as the window closes, however it closes (its own code, a
//    hand-over, its close box, the main window closing). The client passes
//    HabilitarMenu here, so the main window is unlocked at once. Also run
//    when the window's load fails, so it must not use the window.
//  - OnCloseBox: after OnClose, only when the user closed the window with its
//    close box (or its system menu, Ctrl+F4), and not while the program
//    ends: the place to show the window the close box leads to.
//
// In a window (the model 430 window: menus locked at load and at each
// activation, unlocked at close; Accept hands back to the returns window):
//   FrmDatos430::FrmDatos430(QWidget* parent) : QWidget(parent) {
//     forms::DataWindow* ventana = forms::DataWindow::Of(this);
//     ventana->OnClose(HabilitarMenu);
//     ventana->OnActivate(
//         [this] { DeshabilitarMenu(); ui.txtbliq->setFocus(); });
//     ...the load...
//   }
//   void FrmDatos430::cmdAceptar_Click() {
//     // The typed base counts before the check (see CommitFocus).
//     if (!forms::CommitFocus(ui.cmdAceptar)) return;
//     ...validate and save...
//     forms::DataWindow::Of(this)->HandOver(
//         ui.cmdAceptar, [] { /* gDecResumen: ENTRADA "P", CSDE */ },
//         [] { /* show the returns window */ });
//   }
//
// Guards:
//  - Closing: once the close has begun, none of the window's controls gets a
//    focus notification (no focus-lost look-up or store), no hand-over
//    starts, and its activation hook no longer runs.
//  - Program ending: while the main window closes (ProgramEndingScope), every
//    data window closes with its OnClose only: no hand-over, no OnCloseBox,
//    and OpenDataWindow opens nothing, so the program does end.
//
// A hand-over is one call, HandOver: commit the focused control, write the
// shared record, close this window (its OnClose runs at once), then create
// and show the next. Nothing waits for the old window's deferred deletion:
// it leaves the MDI area's list the moment it closes.
#pragma once

#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <utility>

class QMdiArea;

namespace forms {

// Where a data window opens in the main window's area.
enum class Placement {
  TopLeft,    // at the top-left corner of the area, at the window's own size
  Maximized,  // filling the area
};

// The area data windows open in: the main window registers its MDI area.
// A data window larger than the area is reached with the area's scroll bars,
// and the control that gets the focus is scrolled into view.
void SetDataWindowArea(QMdiArea* area);
QMdiArea* DataWindowArea();
// Scrolls the area so that a control of one of its windows shows.
void ScrollIntoView(QMdiArea* area, const QWidget* control);

// True while the main window closes and the program ends.
bool ProgramEnding();
// The main window's close runs under one: the program is ending.
class ProgramEndingScope {
 public:
  ProgramEndingScope();
  ~ProgramEndingScope();
  ProgramEndingScope(const ProgramEndingScope&) = delete;
  ProgramEndingScope& operator=(const ProgramEndingScope&) = delete;

 private:
  bool previous_;
};

class DataWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  // The data window that holds `widget` (the window or any of its
  // controls); nullptr outside one.
  static DataWindow* Of(const QWidget* widget);

  void OnActivate(std::function<void()> hook) { activateHook_ = std::move(hook); }
  void OnClose(std::function<void()> hook) { closeHook_ = std::move(hook); }
  void OnCloseBox(std::function<void()> hook) { closeBoxHook_ = std::move(hook); }

  bool Closing() const { return closing_; }

  // Closes the window from its own code (Cancel, Close, an accepted panel):
  // OnClose runs, OnCloseBox does not. False when the close had already begun.
  bool Close();

  // Hands over to the next window: commits the focused control to `command`
  // (the button, or picture, that gave the command; nullptr: nothing to
  // commit, see CommitFocus in focus.h), runs `write` (the shared record),
  // closes this window, then runs `showNext` (which opens the next window).
  // False, with nothing done, when the window is closing, the program is
  // ending or the focused control refused to let go. A failure of `write`
  // leaves this window open; a failure of `showNext` leaves the user on the
  // main window, unlocked by OnClose. Either failure goes on to the caller.
  // Touches nothing of this window after the close, so `showNext` may run a
  // modal window.
  bool HandOver(QWidget* command, const std::function<void()>& write, const std::function<void()>& showNext);

  // Made by OpenDataWindow.
  DataWindow();

  // Adds the child holding `window` to the area, placed, and shows it: its
  // first activation runs now. Without an area the window never opens: its
  // OnClose runs and a std::logic_error goes on.
  static void Show(std::unique_ptr<DataWindow> host, QWidget* window, Placement placement);
  // After a failed load: the window never opened; OnClose runs.
  void LoadFailed() noexcept;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void activated(QMdiSubWindow* child);

  std::function<void()> activateHook_;
  std::function<void()> closeHook_;
  std::function<void()> closeBoxHook_;
  bool active_ = false;
  bool closing_ = false;
  bool closingByCode_ = false;
};

// Opens the data window W, made as W(args..., parent) with its DataWindow as
// the parent, as a child of the main window's area. Returns the window, or
// nullptr while the program ends (nothing is made then). A failure of the
// window's load goes on to the caller, after the window's OnClose has run.
template <class W, class... Args>
W* OpenDataWindow(Placement placement, Args&&... args) {
  if (ProgramEnding()) return nullptr;
  auto host = std::make_unique<DataWindow>();
  W* window = nullptr;
  try {
    window = new W(std::forward<Args>(args)..., host.get());  // owned by its MDI child
  } catch (...) {
    host->LoadFailed();
    throw;
  }
  DataWindow::Show(std::move(host), window, placement);
  return window;
}

}  // namespace forms
