// The database engine's waits for another connection's lock, in the test
// programs. SQLite waits out a busy timeout by sleeping in steps until the
// steps add up to the timeout; in a test program each step is counted and
// returns at once. A test of a locked database then fails at once, as it
// would at the end of the timeout, on a machine of any speed; a test of the
// wait itself watches the steps instead of a clock.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace testsupport {

// Puts the counting steps under every connection the program opens from now
// on, the libraries' own included. The entry points of the test programs do
// it before the first test; more calls change nothing.
void InstallLockWaits();

// While it lives: the engine's waiting steps of every connection, counted;
// `atEachStep` runs at each (a test can release the lock there, from the
// thread that waits). One watch at a time.
class LockWaitWatch {
 public:
  explicit LockWaitWatch(std::function<void()> atEachStep = {});
  ~LockWaitWatch();
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  int steps() const;
  // The time the steps would have slept, together.
  std::chrono::microseconds waited() const;
};

// While it lives, another program takes the database file `ruta` between
// two reads of it: the first shared lock a connection takes on the file is
// given, and every later one is refused as the engine finds a file another
// program holds (busy; the engine waits out its timeout in counted steps,
// then gives up). So the lock is met wherever the second read falls: a
// statement run, or one being prepared, which reads the file's schema.
// Connections opened while it lives; one at a time.
class OtroProgramaEntreLecturas {
 public:
  explicit OtroProgramaEntreLecturas(const std::string& ruta);
  ~OtroProgramaEntreLecturas();
  OtroProgramaEntreLecturas(const OtroProgramaEntreLecturas&) = delete;
  OtroProgramaEntreLecturas& operator=(const OtroProgramaEntreLecturas&) = delete;

  // The shared locks refused so far.
  int rechazados() const;
};

}  // namespace testsupport
