#include "support/lockwaits.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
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

// Registers `vfs` as the file layer `below` under `name`, with what `change`
// changes of it; as the default layer, `byDefault`.
template <typename Change>
void RegisterLayer(sqlite3_vfs& vfs, const sqlite3_vfs* below, const char* name, bool byDefault,
                   Change change) {
  if (below == nullptr) throw std::runtime_error("SQLite has no file layer");
  vfs = *below;
  vfs.pNext = nullptr;
  vfs.zName = name;
  change(vfs);
  if (sqlite3_vfs_register(&vfs, byDefault ? 1 : 0) != SQLITE_OK)
    throw std::runtime_error(std::string("cannot register SQLite's file layer ") + name);
}

// The file taken between two reads (OtroProgramaEntreLecturas): its
// device and inode, whether a first shared lock was given, and how many
// were refused since.
std::atomic<bool> gEntreLecturas{false};
std::atomic<dev_t> gTomadoDev{0};
std::atomic<ino_t> gTomadoIno{0};
std::atomic<bool> gPrimeraLectura{false};
std::atomic<int> gRechazados{0};

// The file layer in use before, under which this one opens every file, and
// the methods of the files it opens: the system's own, with their lock
// replaced. Kept for as long as the program runs: a connection opened under
// this layer may be kept idle and used again later.
sqlite3_vfs* gDebajo = nullptr;
sqlite3_io_methods gMetodos;
int (*gBloquear)(sqlite3_file*, int) = nullptr;

int Bloquear(sqlite3_file* file, int nivel) {
  if (nivel == SQLITE_LOCK_SHARED && gEntreLecturas.load() && gPrimeraLectura.exchange(true)) {
    gRechazados.fetch_add(1);
    return SQLITE_BUSY;
  }
  return gBloquear(file, nivel);
}

int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* file, int flags, int* salida) {
  const int rc = gDebajo->xOpen(gDebajo, nombre, file, flags, salida);
  struct stat st {};
  const bool tomado = rc == SQLITE_OK && file->pMethods != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
                      nombre != nullptr && ::stat(nombre, &st) == 0 && st.st_dev == gTomadoDev.load() &&
                      st.st_ino == gTomadoIno.load();
  if (!tomado) return rc;
  if (gBloquear == nullptr) {
    gMetodos = *file->pMethods;
    gBloquear = gMetodos.xLock;
    gMetodos.xLock = Bloquear;
  }
  // The system's methods read their own part of the file's struct only.
  if (file->pMethods->xLock == gBloquear) file->pMethods = &gMetodos;
  return rc;
}

}  // namespace

OtroProgramaEntreLecturas::OtroProgramaEntreLecturas(const std::string& ruta) {
  InstallLockWaits();
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0) throw std::runtime_error("no such database file: " + ruta);
  static std::once_flag once;
  std::call_once(once, [] {
    static sqlite3_vfs vfs;
    gDebajo = sqlite3_vfs_find(nullptr);
    RegisterLayer(vfs, gDebajo, "zelvar-tests-entre-lecturas", false,
                  [](sqlite3_vfs& v) { v.xOpen = Abrir; });
  });
  gTomadoDev = st.st_dev;
  gTomadoIno = st.st_ino;
  gPrimeraLectura = false;
  gRechazados = 0;
  gEntreLecturas = true;
  sqlite3_vfs_register(sqlite3_vfs_find("zelvar-tests-entre-lecturas"), 1);
}

OtroProgramaEntreLecturas::~OtroProgramaEntreLecturas() {
  gEntreLecturas = false;
  gTomadoIno = 0;
  sqlite3_vfs_register(gDebajo, 1);
}

int OtroProgramaEntreLecturas::rechazados() const { return gRechazados.load(); }

void InstallLockWaits() {
  static std::once_flag once;
  std::call_once(once, [] {
    static sqlite3_vfs vfs;
    RegisterLayer(vfs, sqlite3_vfs_find(nullptr), "zelvar-tests", true,
                  [](sqlite3_vfs& v) { v.xSleep = Sleep; });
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
