// The one clock of the waits the system prescribes (the splash's minimum
// time, the first second of the update check) and of the program's own
// bounds on a wait for the display. Tests install a TestClock so that
// nothing sleeps.
#pragma once

#include <QDateTime>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <functional>

namespace forms {

class Clock {
 public:
  static QDateTime now();
  // Lets pending window events run until the clock reads the deadline; a
  // deadline already past returns at once.
  static void waitUntil(const QDateTime& deadline);
  static void waitMs(qint64 ms) { waitUntil(now().addMSecs(ms)); }
  // Lets pending events (those `flags` allow) run until `done` answers true,
  // for at most `ms` milliseconds; false when the time ran out first. No
  // wait at all when `done` answers true at once.
  static bool waitFor(const std::function<bool()>& done, qint64 ms,
                      QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
  // Calls `fn` once, when the clock reads `ms` milliseconds from now, unless
  // `context` is gone by then.
  static void callAfter(qint64 ms, QObject* context, std::function<void()> fn);
};

// A clock that stands still until told, installed for its lifetime. A wait
// runs the pending events once and moves the clock to the deadline; a wait
// for a condition moves it there only when the condition does not hold once
// the pending events have run. A call for later is made when the clock is
// moved past its time.
class TestClock {
 public:
  explicit TestClock(const QDateTime& start = QDateTime(QDate(2005, 1, 31), QTime(10, 0)));
  ~TestClock();
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  QDateTime now() const { return now_; }
  void advance(qint64 ms) { moveTo(now_.addMSecs(ms)); }
  // Milliseconds each wait actually had to wait (0 for a deadline already past).
  const QList<qint64>& waits() const { return waits_; }

 private:
  friend class Clock;
  // Moves the clock on and makes the calls due by then.
  void moveTo(const QDateTime& when);

  struct Call {
    QDateTime at;
    QPointer<QObject> context;
    std::function<void()> fn;
  };
  QDateTime now_;
  QList<qint64> waits_;
  QList<Call> calls_;
  TestClock* previous_ = nullptr;
};

}  // namespace forms
