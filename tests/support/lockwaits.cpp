#include "support/lockwaits.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

std::atomic<int> gSteps{0};
std::atomic<long long> gWaited{0};
// The watch's action, run by the waiting thread under the lock; a wait met
// inside the action itself does not run it again.
std::recursive_mutex gActionLock;
std::function<void()> gAction;
thread_local bool tInAction = false;

// The system's file layer with its sleep replaced; everything else is the
// system's own, which reads only its settings from the struct it is given.
int Sleep(sqlite3_vfs*, int microseconds) {
  gSteps.fetch_add(1);
  gWaited.fetch_add(microseconds);
  {
    std::lock_guard<std::recursive_mutex> lock(gActionLock);
    if (gAction && !tInAction) {
      tInAction = true;
      // Nothing may be thrown through the engine's C code.
      try {
        gAction();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the action at a lock wait failed: " << e.what();
      } catch (...) {
        ADD_FAILURE() << "the action at a lock wait failed";
      }
      tInAction = false;
    }
  }
  std::this_thread::yield();
  return microseconds;
}

}  // namespace

void InstallLockWaits() {
  static std::once_flag once;
  std::call_once(once, [] {
    static sqlite3_vfs vfs;
    const sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (system == nullptr) throw std::runtime_error("SQLite has no file layer");
    vfs = *system;
    vfs.pNext = nullptr;
    vfs.zName = "zelvar-tests";
    vfs.xSleep = Sleep;
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK)
      throw std::runtime_error("cannot replace SQLite's file layer");
  });
}

LockWaitWatch::LockWaitWatch(std::function<void()> atEachStep) {
  InstallLockWaits();
  gSteps = 0;
  gWaited = 0;
  std::lock_guard<std::recursive_mutex> lock(gActionLock);
  gAction = std::move(atEachStep);
}

LockWaitWatch::~LockWaitWatch() {
  std::lock_guard<std::recursive_mutex> lock(gActionLock);
  gAction = nullptr;
}

int LockWaitWatch::steps() const { return gSteps.load(); }

std::chrono::microseconds LockWaitWatch::waited() const { return std::chrono::microseconds(gWaited.load()); }

}  // namespace testsupport
