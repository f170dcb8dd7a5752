#include "forms/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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
    if (left > 0) test->now_ = deadline;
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

TestClock::TestClock(const QDateTime& start) : now_(start), previous_(InstalledClock()) {
  InstalledClock() = this;
}

TestClock::~TestClock() { InstalledClock() = previous_; }

}  // namespace forms
