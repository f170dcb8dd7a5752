// The control focus of a window, as the windows' handlers were written for
// it: each window (a top-level window, or an MDI child) has one focused
// control, which changes only when the focus moves from one of its controls
// to another.
//
// Any control a window cares about (a text box, a combo box, a list) gets
// two notifications through Focus(control):
//  - LostFocus, when the window's focus moves from the control to another
//    control of the same window, before that control's GotFocus. Never when
//    the window is deactivated (a message box, a dialog, another window),
//    when a pop-up (menu, drop-down list) opens, when the focus goes to the
//    window itself, or once the window's close has begun (BeginClose).
//  - GotFocus, when the control becomes the window's focused control. The
//    focus coming back after a deactivation or a pop-up is no new GotFocus;
//    coming back on another control, the one that held it loses it first.
// A read-only box (a control whose "readOnly" property is true) passes the
// focus on and gets neither notification.
//
// While a LostFocus handler runs, the window's focus changes are held back:
// a handler may show a message box (whose closing hands the focus back to
// the control that was being entered) and take the focus back to refuse the
// move, and only the outcome counts: the control that has the focus when
// the handler returns gets its GotFocus, once. So a message shown from a
// focus-lost handler never fires a second focus lost.
//
// A mouse press on a button of such a window that the focused control
// refused to leave (its LostFocus took the focus back, or sent it to a pick
// list) is dropped: the click it began never happens.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace forms {

class FocusEvents : public QObject {
  Q_OBJECT
 public:
  // Owned by the control; use Focus(control).
  explicit FocusEvents(QWidget* control);

  QWidget* control() const;
  // Whether the control is its window's focused control.
  bool holds() const;

 signals:
  void GotFocus();
  void LostFocus();
};

// The focus notifications of a control, made on first use and owned by it.
FocusEvents* Focus(QWidget* control);

// The window whose control focus a widget follows: the MDI child it lies in
// (QMdiSubWindow), or else its top-level window.
QWidget* FormOf(const QWidget* widget);

// Whether a focus event with this reason is the focus coming back to the
// control that had it (from a pop-up, the menu bar or another window)
// rather than moving to it.
bool FocusComesBack(Qt::FocusReason reason);

// Commits the focused control before a command acts, as a click on the
// command's control would: the focus moves to `command` (a button, or the
// picture of a command that has no button), so that the focused control's
// LostFocus runs now (it may store its text, or refuse). Needed for a
// command reached by a picture, an access key or code, which move no focus.
// True when the command may go on: the focus stayed on `command`, which is
// still enabled and visible, and its window is not closing. A refusal (the
// handler took the focus back, or disabled the command) gives false, and
// the command stops there.
bool CommitFocus(QWidget* command);

// Runs `handler` each time a mouse button goes down on `control`, before the
// focus moves to it: so before the focused control's LostFocus (the
// declarant window's Cancel marks itself pressed, and the look-ups of the box
// being left then do nothing). Registering again replaces the handler; it
// runs under the handler guard (windowkit.h).
void OnMouseDown(QWidget* control, std::function<void()> handler);

// Marks the window of `control` as closing: from now on none of its
// controls gets a focus notification. A window is never reopened.
void BeginClose(QWidget* control);
// Whether the close of the window of `control` has begun.
bool Closing(const QWidget* control);

}  // namespace forms
