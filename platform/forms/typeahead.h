// The keyboard of a slow machine: keys typed (and clicks made) ahead of the
// program reach the control the user aimed them at, in the order they were
// made, and a command given by a key runs before the next key is read.
//
// The display hands each key to the window that had the keyboard when the
// key was typed. By the time the program reads it that window may be gone:
// a drop-down list that the key before closed (Enter takes an item, Esc
// closes it), or a message box closed by Enter. Qt would give such a key to
// the hidden window, and it would be lost. Instead:
//  - a key for a hidden window goes to the window that has the keyboard now
//    (an open pop-up, else the window of the focused control, else the
//    active window), unless that window took the key itself before it hid
//    (the Enter that closed a list);
//  - a click for a hidden window goes to the window shown where the user
//    clicked;
//  - a key read while no window of the program has the keyboard (a box has
//    closed and the window behind is not active yet) is kept, and so is a
//    click read after a key that is kept. What is kept is typed (and
//    clicked) once a window has the keyboard and the code that showed the
//    box has finished (it may send the focus back to the control to
//    correct), in order, and always before any key or click read after it;
//  - when another program takes the keyboard, what is kept is dropped, and
//    so is any key read for a hidden window until the program has the
//    keyboard again: a key typed long before never presses a button of a
//    window the user comes back to.
// A key typed for a window that a modal window (a message, a question) has
// blocked since is dropped, as Qt drops it: no key typed before a question
// was shown answers it. The keys typed once it shows go to it.
//
// A command given by a key runs at once, while the key is read, so that the
// keys typed after it go to what the command leaves (the window it opens,
// the box it sends the focus to): a button's access key (Alt+letter, or the
// letter of a message box's button) clicks the button then and there,
// instead of Qt's animated click, which clicks it a tenth of a second later.
// A key that several buttons of a window share only moves the focus, as Qt
// has it.
//
// A top-level window of the program that closes while it has the keyboard
// gives it to the window it leaves (its parent's window, else the modal
// window still shown), as a window manager does; on a display without one
// nothing else would, and the keyboard would be left with no window. Qt's
// own dialogs (the printer's properties) do so too. A window that closes
// after the user switched to another program gives nothing: a window of the
// program never takes the keyboard back from another program.
#pragma once

#include <QPointer>
#include <QWidget>

namespace forms {

// Starts following the keys and windows of the application; calling it
// again does nothing. The program calls it at start; the data-window
// behaviour and the dialog seam call it too.
void FollowTypedKeys();

// Held by the code that shows a modal window (a message, a chooser, a
// dialog), from before it shows until that code goes on after it closed:
//  - once the window has closed, keys typed for it are kept rather than
//    typed into the window behind, where that code may still send the focus
//    back to the control to correct; they are typed once the holder is gone
//    and the program is idle;
//  - the holder going out of scope waits, reading no input, until the window
//    the modal window gave the keyboard to has it, so that what the code
//    does next happens in an active window and is the focus the user gets
//    (the activation itself moves no focus after it). The display answers in
//    a moment; the wait is bounded (two seconds on forms::Clock) only so that
//    a display that never answers does not hold the program. It returns at
//    once when the window gave the keyboard to no window.
class KeyboardBackFrom {
 public:
  explicit KeyboardBackFrom(QWidget& modal);
  ~KeyboardBackFrom();
  KeyboardBackFrom(const KeyboardBackFrom&) = delete;
  KeyboardBackFrom& operator=(const KeyboardBackFrom&) = delete;

  // What the keyboard does with the window.
  struct State {
    QPointer<QWidget> modal;
    bool closed = false;        // it has closed: keys typed for it are kept
    QPointer<QWidget> givenTo;  // the window it gave the keyboard to
  };

 private:
  State state_;
};

}  // namespace forms
