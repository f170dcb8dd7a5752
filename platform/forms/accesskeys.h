// Access keys, read the same way in every window of the program: a data
// window, a dialog of its own, a message box or one of Qt's dialogs; and the
// key held down, which acts once.
//  - An access key (Alt+letter) that one enabled, shown button of the window
//    has presses that button while the key is read, instead of Qt's animated
//    click a tenth of a second later: the keys typed after it go to what the
//    command leaves. A check box or an option button also takes the focus,
//    as Qt gives it.
//  - A key that several controls of the window share is left to Qt, which
//    moves the focus to the next of them and presses nothing.
//  - The letter of a message box's button (its text's access key: "&Sí")
//    presses it the same way, typed alone or with Alt.
//  - A repeat never runs a command (HeldKey).
#pragma once

#include <QtGlobal>

class QAbstractButton;
class QKeyEvent;
class QMessageBox;
class QWidget;

namespace forms {

// Alt held, and neither Ctrl (with which some keyboards type their third
// characters) nor Meta.
bool IsAccessKey(const QKeyEvent& key);
// An access key with a printable character.
bool IsAltCharacter(const QKeyEvent& key);

// The one enabled button shown in `scope` whose access key `key` is;
// nullptr when no control of `scope` has it (a label counts by its buddy),
// or several do.
QAbstractButton* AccessKeyButton(const QWidget& scope, const QKeyEvent& key);

// The button of a message box whose letter a plain key is, as Qt's message
// box reads a key typed without Alt, Ctrl or Meta; nullptr when none.
QAbstractButton* MessageBoxButton(const QMessageBox& box, const QKeyEvent& key);

// Presses `button` for the key that reached it, while the key is read.
void PressByKey(QAbstractButton& button);

// Whether a key pressed for `receiver` (the control it goes to; nullptr when
// no window has the keyboard) presses, answers or closes something: an
// access key, shared or not; the letter of a message box's button; Escape;
// Space on a button; Enter anywhere but where it only moves the focus on
// (a box of a data window, datawindow.h). Where the receiver is not known,
// Enter and Space act.
bool KeyActs(const QKeyEvent& key, const QWidget* receiver);

// The key held down, as the keyboard's first filter reads the display's key
// events (typeahead.h); that filter owns the one object of it. The display
// repeats a key held down, marking each repeat as such, or releasing and
// pressing the key again at the very same time.
//  - A key whose press acts (KeyActs) acts once: every repeat of it reaches
//    no window, wherever the keyboard is by then.
//  - A key whose press did not act repeats as it was pressed: it types its
//    character again, or moves the focus on again, until a repeat would
//    act: that repeat and every later one of the key reach no window.
//  - A modifier pressed or released while a key is held changes nothing; a
//    press of another key ends the holding.
class HeldKey {
 public:
  // Reads a key event the display gives (a press, its shortcut override or
  // a release) for `receiver`, as KeyActs takes it: true when the event is
  // to reach no window.
  bool read(const QKeyEvent& key, const QWidget* receiver);
  // Whether the last press read is a repeat; of `key`, for an event Qt made
  // of a key (a shortcut's), which may come from elsewhere.
  bool repeating() const { return repeating_; }
  bool repeating(int key) const { return repeating_ && key == key_; }
  // A press of `key` has run a command by a way KeyActs does not foresee
  // (one of Qt's shortcuts): when it is the key held, its repeats act no more.
  void acted(int key) { acted_ = acted_ || key == key_; }

 private:
  int key_ = 0;  // the key held: the last one pressed that is not a modifier
  bool acted_ = false;
  bool repeating_ = false;
  // The last key released, and when, on the display's clock.
  int releasedKey_ = 0;
  quint64 releasedAt_ = 0;
};

}  // namespace forms
