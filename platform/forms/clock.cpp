#include "forms/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <limits>

namespace forms {

namespace {

TestClock*& InstalledClock() {
  static TestClock* clock = nullptr;
  return clock;
}

}  // namespace

QDateTime Clock::now() {
  if (TestClock* test = InstalledClock()) return test->now_;
  return QDateTime::currentDateTime();
}

void Clock::waitUntil(const QDateTime& deadline) {
  if (TestClock* test = InstalledClock()) {
    QCoreApplication::processEvents();
    const qint64 left = test->now_.msecsTo(deadline);
    test->waits_ << qMax<qint64>(0, left);
    if (left > 0) test->moveTo(deadline);
    return;
  }
  // An event loop that a timer ends, rather than a busy loop: the window
  // system keeps painting and the processor stays idle.
  for (qint64 left = now().msecsTo(deadline); left > 0; left = now().msecsTo(deadline)) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(qMin<qint64>(left, 1000)), &loop, &QEventLoop::quit);
    loop.exec();
  }
}

bool Clock::waitFor(const std::function<bool()>& done, qint64 ms, QEventLoop::ProcessEventsFlags flags) {
  if (done()) return true;
  if (TestClock* test = InstalledClock()) {
    QCoreApplication::processEvents(flags);
    const bool held = done();
    test->waits_ << (held ? 0 : qMax<qint64>(0, ms));
    if (!held && ms > 0) test->moveTo(test->now_.addMSecs(ms));
    return held;
  }
  // The timer only wakes the last wait for events when the time is up.
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  limit.start(static_cast<int>(qBound<qint64>(0, ms, qint64{std::numeric_limits<int>::max()})));
  while (!done()) {
    if (!limit.isActive()) return false;
    QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void Clock::callAfter(qint64 ms, QObject* context, std::function<void()> fn) {
  if (TestClock* test = InstalledClock()) {
    test->calls_.append({test->now_.addMSecs(ms), context, std::move(fn)});
    return;
  }
  QTimer::singleShot(static_cast<int>(qBound<qint64>(0, ms, qint64{std::numeric_limits<int>::max()})),
                     Qt::PreciseTimer, context, std::move(fn));
}

void TestClock::moveTo(const QDateTime& when) {
  now_ = when;
  // A call may ask for more calls, or move the clock itself.
  for (qsizetype i = 0; i < calls_.size();) {
    if (calls_[i].at > now_) {
      ++i;
      continue;
    }
    const Call call = calls_.takeAt(i);
    if (call.context) call.fn();
    i = 0;
  }
}

TestClock::TestClock(const QDateTime& start) : now_(start), previous_(InstalledClock()) {
  InstalledClock() = this;
}

TestClock::~TestClock() { InstalledClock() = previous_; }

}  // namespace forms
