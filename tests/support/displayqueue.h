// Input as a display delivers it. The display queues each key and click for
// the window that had the keyboard (or the pointer) when the user made it;
// the program reads its queue in one go, each event after the last, with
// nothing the program posts meanwhile (a zero timer, a deferred deletion)
// run between two of them. QTest's own key clicks let the program run
// between keys instead.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>

class QWindow;

namespace testsupport {

struct Keystroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keystrokes that type `text`: digits, letters, blanks, "," "." "-",
// tabs, "\r" (Enter) and escapes.
QList<Keystroke> Keystrokes(const QString& text);

// Queues a press and a release of each key for `window`.
void QueueKeys(QWindow* window, const QList<Keystroke>& keys);
// Queues a key held down: its press, `repeats` presses more that the display
// makes while it is held, and its release. A display marks each repeat as
// such; or, `releasing`, it releases the key and presses it again at the
// same time, unmarked. With `midway`, the user presses or releases modifier
// keys after the first repeat, so that the later repeats and the release
// carry those modifiers instead (Shift pressed, Alt let go).
void QueueHeldKey(QWindow* window, Keystroke key, int repeats, bool releasing = false);
void QueueHeldKey(QWindow* window, Keystroke key, int repeats, bool releasing, Qt::KeyboardModifiers midway);
// Queues a click of the left button at a point of `window`.
void QueueClick(QWindow* window, QPoint point);
// Queues the display giving the keyboard to `window`, or to another
// program (nullptr).
void QueueActivation(QWindow* window);

// Lets the program read what is queued.
void ReadQueue();
// How many events are queued and not read yet.
int QueuedInput();

// Queues the keys for `window`, then lets the program read them.
void TypeQueued(QWindow* window, const QList<Keystroke>& keys);

}  // namespace testsupport
