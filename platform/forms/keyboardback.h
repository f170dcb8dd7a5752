// The keyboard given back by a window that closes. A window manager gives
// the keyboard to the window a closing window leaves; on a display without
// one nothing does, and the keyboard would be left with no window at all.
//  - A top-level window of the program that closes gives the keyboard to
//    the window it leaves: its parent's window, unless a modal window of
//    the program is still shown that blocks it (a box of the main window
//    closing under an open dialog), then that modal window. A window
//    blocked by a modal one would take no input.
//  - It gives it only while the keyboard is with no window or with the
//    window that closes: never while another window has it, another
//    program's included.
//  - Its pop-ups (a completion list) close with it: left open, they would
//    keep the keyboard from the window behind.
#pragma once

class QWidget;
class QWindow;

namespace forms {

// The window that `closing` leaves: its parent's window, or the modal
// window still shown that blocks it; nullptr when none is shown.
QWidget* WindowLeft(const QWidget* closing);

// Closes the pop-ups that belong to `window`.
void ClosePopupsOf(const QWidget* window);

// Gives the keyboard to the window `closing` leaves, when the keyboard is
// still the program's to give; that window, or nullptr.
QWidget* GiveKeyboardBack(const QWidget* closing);

// The top-level widget a window of the display shows; nullptr when none.
QWidget* WidgetOf(const QWindow* window);

// Whether `window` is `owner`'s window or one that belongs to it (its
// dialogs and pop-ups, at any depth).
bool BelongsTo(const QWindow* window, const QWidget* owner);

// Whether a modal window of the program blocks `window`'s input now.
bool BlockedByModal(const QWidget* window);

}  // namespace forms
