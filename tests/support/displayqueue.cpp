/*
 * Turns text into keystrokes and queues keys, clicks and activations through Qt's window-system
 * interface for asynchronous delivery, so they wait until ReadQueue processes them together.
 * TextOf and Keystrokes map in opposite directions over the same ranges: digits, letters A to Z
 * with Shift for capitals, and the keys in kOtrasTeclas. QueueHeldKey gives each event a timestamp
 * of its own, so repeats and modifier changes keep their order and spacing. TypeQueued is
 * QueueKeys followed by ReadQueue.
 */
#include "support/displayqueue.h"

#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QWindow>

namespace testsupport {

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// The keys other than digits and letters, with the text a display gives
// with each.
constexpr struct {
  Qt::Key key;
  char16_t text;
} kOtrasTeclas[] = {
    {Qt::Key_Space, u' '}, {Qt::Key_Comma, u','},   {Qt::Key_Period, u'.'},    {Qt::Key_Minus, u'-'},
    {Qt::Key_Tab, u'\t'},  {Qt::Key_Return, u'\r'}, {Qt::Key_Escape, u'\x1b'},
};

// The text a display gives with a key.
QString TextOf(const Keystroke& k) {
  // Qt's digit and letter key codes are consecutive, so the offset from Key_0 or Key_A gives the
  // character: Key_7 gives "7".
  if (k.key >= Qt::Key_0 && k.key <= Qt::Key_9) return QString(QChar(u'0' + (k.key - Qt::Key_0)));
  if (k.key >= Qt::Key_A && k.key <= Qt::Key_Z) {
    const QChar letter(u'a' + (k.key - Qt::Key_A));
    // A letter comes out lower case unless Shift is held.
    return (k.modifiers & Qt::ShiftModifier) != 0 ? letter.toUpper() : letter;
  }
  for (const auto& otra : kOtrasTeclas)
    if (otra.key == k.key) return QString(QChar(otra.text));
  // Any other key carries no text.
  return QString();
}

}  // namespace

QList<Keystroke> Keystrokes(const QString& text) {
  QList<Keystroke> keys;
  for (const QChar c : text) {
    if (c.isDigit()) {
      keys.append(Keystroke{static_cast<Qt::Key>(Qt::Key_0 + c.digitValue())});
    } else if (c.isLetter() && c.toLatin1() != 0) {
      const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
      // An upper-case letter takes Shift: 'C' gives Key_A + 2 with ShiftModifier.
      keys.append(Keystroke{static_cast<Qt::Key>(Qt::Key_A + (c.toLower().toLatin1() - 'a')), shift});
    } else {
      for (const auto& otra : kOtrasTeclas)
        if (otra.text == c.unicode()) keys.append(Keystroke{otra.key});
    }
  }
  return keys;
}

void QueueKeys(QWindow* window, const QList<Keystroke>& keys) {
  for (const Keystroke& k : keys) {
    const QString text = TextOf(k);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, k.key, k.modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, k.key, k.modifiers, text);
  }
}

void QueueHeldKey(QWindow* window, Keystroke k, int repeats, bool releasing) {
  QueueHeldKey(window, k, repeats, releasing, k.modifiers);
}

void QueueHeldKey(QWindow* window, Keystroke k, int repeats, bool releasing, Qt::KeyboardModifiers midway) {
  // The display's clock, in milliseconds: a repeat every 40.
  ulong at = 1000;
  QWindowSystemInterface::handleKeyEvent<Queued>(window, at, QEvent::KeyPress, k.key, k.modifiers, TextOf(k));
  for (int i = 0; i < repeats; ++i) {
    at += 40;
    // The modifier changes go in before the second repeat, so the first repeat still carries the
    // starting modifiers.
    if (i == 1 && midway != k.modifiers) {
      // The modifier keys pressed or let go, each at a moment of its own.
      constexpr struct {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
      } kModificadores[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                            {Qt::AltModifier, Qt::Key_Alt},
                            {Qt::ControlModifier, Qt::Key_Control}};
      for (const auto& m : kModificadores) {
        const bool antes = (k.modifiers & m.modifier) != 0;
        if (antes == ((midway & m.modifier) != 0)) continue;
        at += 7;
        // k.modifiers is flipped before the event is sent, so each event carries the state after
        // its own change, and the later repeats and the release carry all of midway.
        k.modifiers ^= m.modifier;
        QWindowSystemInterface::handleKeyEvent<Queued>(
            window, at, antes ? QEvent::KeyRelease : QEvent::KeyPress, m.key, k.modifiers);
      }
      at += 7;
    }
    const QString text = TextOf(k);
    // In releasing mode, a release and a press share one timestamp and the press is not marked as
    // a repeat; otherwise only a press is sent, marked as a repeat.
    if (releasing)
      QWindowSystemInterface::handleKeyEvent<Queued>(window, at, QEvent::KeyRelease, k.key, k.modifiers,
                                                     text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, at, QEvent::KeyPress, k.key, k.modifiers, text,
                                                   !releasing);
  }
  QWindowSystemInterface::handleKeyEvent<Queued>(window, at + 40, QEvent::KeyRelease, k.key, k.modifiers,
                                                 TextOf(k));
}

void QueueClick(QWindow* window, QPoint point) {
  // The global position comes from the window's own mapping of the local point.
  const QPointF global = window->mapToGlobal(QPointF(point));
  QWindowSystemInterface::handleMouseEvent<Queued>(window, QPointF(point), global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
  // The release reports no buttons still held, and LeftButton as the button that changed.
  QWindowSystemInterface::handleMouseEvent<Queued>(window, QPointF(point), global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
}

void QueueActivation(QWindow* window) {
  // Later versions of Qt name the call after the focus window.
#ifdef ZELVAR_QT_HANDLE_FOCUS_WINDOW_CHANGED
  QWindowSystemInterface::handleFocusWindowChanged<Queued>(window, Qt::ActiveWindowFocusReason);
#else
  QWindowSystemInterface::handleWindowActivated<Queued>(window, Qt::ActiveWindowFocusReason);
#endif
}

// processEvents delivers every window-system event queued so far in one go.
void ReadQueue() { QCoreApplication::processEvents(); }

int QueuedInput() { return QWindowSystemInterface::windowSystemEventsQueued(); }

void TypeQueued(QWindow* window, const QList<Keystroke>& keys) {
  QueueKeys(window, keys);
  ReadQueue();
}

}  // namespace testsupport
