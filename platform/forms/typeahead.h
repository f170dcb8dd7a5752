// The keyboard of a slow machine: keys typed (and clicks made) ahead of the
// program reach the control the user aimed them at, in the order they were
// made, one command at a time, whatever the pace they come at (typed at a
// person's speed, in one burst, or while the program was held back).
//
// Every key and click the display gives is read here first, in four steps
// (TypeAhead::read):
//  1. Read the key: a press, its repeat or its release (HeldKey, accesskeys.h).
//  2. Drop what a held key must not do: a repeat never runs a command. A key
//     whose press acts (KeyActs) acts once: its repeats reach no window. A
//     key whose press typed or moved the focus repeats so until a repeat
//     would act: that one and every later one reach no window. Dropped
//     repeats are not kept for later either.
//  3. Hold what a running command must not see (gate, forOpenedWindow).
//  4. Route it to its window (route).
//
// One command at a time. A command (an event handler of a window, run
// under RunHandler, windowkit.h) may show a message, a question or a modal
// window and wait for the user. While it runs:
//  - input for the modal window it showed (and that window's own windows)
//    is read as usual: that is the user answering it;
//  - input for a window that a message or a question blocks is dropped, as
//    Qt drops it: no key typed before a message or a question showed
//    answers it, wherever it shows, and no access key of the window behind
//    runs a second command under the first one's message (Qt's shortcuts
//    would, until the display activates the message);
//  - input for a window that a modal window of the program's own blocks
//    (the print options, a data window shown modally, a file chooser, the
//    printer dialog), typed after the key or click that opened it and
//    before it had the keyboard, is for that window: it is kept, and typed
//    there once it has the keyboard. It waits for no longer than the two
//    seconds (on forms::Clock) from when the window showed, and is dropped,
//    with a beep, past them or when the window closes first: never typed
//    into the window behind. Once the window has had the keyboard, input
//    for a window it blocks is dropped;
//  - input read once the command's modal window has closed, while the
//    command has not returned yet, waits until it has: a click on Cancel
//    made together with the Enter that closed a message closes the window
//    after the command that showed the message has finished, never under it.
//
// Typed ahead. The display hands each key to the window that had the
// keyboard when the key was typed. By the time the program reads it that
// window may be gone: a drop-down list that the key before closed (Enter
// takes an item, Esc closes it), or a message box closed by Enter. Qt would
// give such a key to the hidden window, and it would be lost. Instead:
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
//  - what is kept is typed whole or dropped whole, never a part of it: it
//    is dropped, with a beep, when another program takes the keyboard, or
//    when no window of the program has had the keyboard for two seconds
//    (on forms::Clock) since it lost it; and so is what is read after that
//    until a window has the keyboard again;
//  - a modal window that shows takes what is kept as above: a message or a
//    question drops it, with a beep; a window of the program's own (opened
//    by a key or click typed before what is kept) has it typed into it
//    once it has the keyboard.
//
// The filters of the keyboard, in the order a key meets them (Qt runs the
// application's filters last installed first; this one is installed at the
// program's start, before any other):
//  0. this one, on the display's events before Qt reads them: a key or
//     click for a window a modal window of the program's own blocks, which
//     Qt would drop unread;
//  1. this one, on the display's windows: the four steps above;
//  2. the filters installed later, on the controls, each for events of its
//     own: each data window's behaviour (datawindow.h), the focus tracker
//     (focus.h);
//  3. this one again, on the controls: the access keys of a modal dialog
//     and a message box's letters (accesskeys.h), Qt's shortcuts (none runs
//     for a repeat, nor in a window a modal one blocks), a modal window
//     shown, a window hidden (keyboardback.h).
#pragma once

#include <QPointer>
#include <QWidget>

namespace forms {

// Starts following the keys and windows of the application; calling it
// again does nothing. The program calls it first thing, before any other
// filter of the keyboard is installed.
void FollowTypedKeys();

// A command running, for as long as it lives: RunHandler holds one around
// every event handler.
class RunningCommand {
 public:
  RunningCommand();
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  QPointer<QObject> typeAhead_;
};

// Held by the code that shows a modal window (a message, a chooser, a
// dialog), from before it shows until that code goes on after it closed:
//  - once the window has closed, keys typed for it are kept rather than
//    typed into the window behind, where that code may still send the focus
//    back to the control to correct; they are typed once the holder is gone
//    and the program is idle;
//  - waitForKeyboard(), once the window has closed, waits, reading no input,
//    until the window the modal window gave the keyboard to has it, so that
//    what the code does next happens in an active window and is the focus
//    the user gets (the activation itself moves no focus after it). The
//    display answers in a moment; the wait is bounded (two seconds on
//    forms::Clock) only so that a display that never answers does not hold
//    the program. It returns at once when the window gave the keyboard to
//    no window. The holder going out of scope waits for nothing (it may go
//    while a failure unwinds).
class KeyboardBackFrom {
 public:
  explicit KeyboardBackFrom(QWidget& modal);
  ~KeyboardBackFrom();
  KeyboardBackFrom(const KeyboardBackFrom&) = delete;
  KeyboardBackFrom& operator=(const KeyboardBackFrom&) = delete;

  void waitForKeyboard();

  // What the keyboard does with the window.
  struct State {
    QPointer<QWidget> modal;
    bool closed = false;        // it has closed: keys typed for it are kept
    QPointer<QWidget> givenTo;  // the window it gave the keyboard to
  };

 private:
  State state_;
  bool followed_ = false;
};

}  // namespace forms
