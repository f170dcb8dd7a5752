// Access keys, read the same way in every window of the program: a data
// window, a dialog of its own, a message box or one of Qt's dialogs.
//  - An access key (Alt+letter) that one enabled, shown button of the window
//    has presses that button while the key is read, instead of Qt's animated
//    click a tenth of a second later: the keys typed after it go to what the
//    command leaves. A check box or an option button also takes the focus,
//    as Qt gives it.
//  - A key that several controls of the window share is left to Qt, which
//    moves the focus to the next of them and presses nothing.
//  - The letter of a message box's button presses it the same way.
//  - A key held down acts once, whether one button has it or several share
//    it: the display's repeats of an access key, and of a key that pressed
//    a button, reach no window (Qt would move the focus on at each repeat
//    of a shared key, in whatever window has the keyboard by then).
#pragma once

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

// Whether a key press is the display repeating a key held down: marked so,
// or a press that comes at the very time of the release of the same key (a
// display that repeats a key by releasing and pressing it again, which Qt
// does not always mark).
bool IsRepeat(const QKeyEvent& key);
// Notes a key's release, for IsRepeat: the keyboard's filter calls it.
void NoteRelease(const QKeyEvent& key);
// Whether a key event the display gives (a press, its shortcut override or
// a release) is a repeat of an access key held down, or of a key held down
// whose press pressed a button (PressByKey): such a repeat is to reach no
// window. The keyboard's filter asks it of every key it reads first, after
// NoteRelease; a press that is no repeat ends the holding of the key before.
bool RepeatReachesNoWindow(const QKeyEvent& key);

// Presses `button` for the key that reached it: once per press of the key,
// never for its repeats.
void PressByKey(QAbstractButton& button, const QKeyEvent& key);
// The same for a key whose event no longer tells whether it repeats (Qt's
// shortcut event): `repeat` as the key event read for it said.
void PressByKey(QAbstractButton& button, bool repeat);

}  // namespace forms
