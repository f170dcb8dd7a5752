// The database engine's locks of a database file as another process meets
// them: for the tests of what the program does beside a database it has open,
// which must never drop the engine's locks (closing any descriptor of a file
// drops every classic fcntl lock the process holds on it), and while another
// program writes the database it replaces.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "support/otroproceso.h"

namespace testsupport {

// A read transaction of the test's own process on the database at `ruta`
// (made, with a table, when missing), open while it lives: the engine holds
// its shared lock on the file meanwhile, a classic read lock of its range of
// shared bytes.
class LecturaAbierta {
 public:
  explicit LecturaAbierta(const std::string& ruta) {
    if (sqlite3_open_v2(ruta.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return;
    valida_ = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS notas (texto TEXT)", nullptr, nullptr, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM notas", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LecturaAbierta() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  LecturaAbierta(const LecturaAbierta&) = delete;
  LecturaAbierta& operator=(const LecturaAbierta&) = delete;

  bool valida() const { return valida_; }

 private:
  sqlite3* db_ = nullptr;
  bool valida_ = false;
};

// A write transaction of another program on the database at `ruta`, open
// while it lives: in a process of its own, the lock the engine takes first
// for writing (RESERVED, a classic write lock of its reserved byte), which
// keeps any other writer waiting. Only calls of the system in that process.
class EscrituraAjena {
 public:
  explicit EscrituraAjena(const std::string& ruta)
      : proceso_([&ruta] {
          // The engine's byte of the RESERVED lock, after PENDING_BYTE at 1 GiB.
          constexpr off_t kByteReservado = 0x40000000 + 1;
          const int fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
          struct flock cerrojo {};
          cerrojo.l_type = F_WRLCK;
          cerrojo.l_whence = SEEK_SET;
          cerrojo.l_start = kByteReservado;
          cerrojo.l_len = 1;
          return fd >= 0 && ::fcntl(fd, F_SETLK, &cerrojo) == 0;
        }) {}

  bool valida() const { return proceso_.valido(); }

 private:
  OtroProceso proceso_;
};

// What another process meets when it takes the engine's write lock of the
// database at `ruta`.
enum class CerrojoDeEscritura { Libre, Ocupado, Fallo };

inline std::ostream& operator<<(std::ostream& os, CerrojoDeEscritura c) {
  return os << (c == CerrojoDeEscritura::Libre     ? "Libre"
                : c == CerrojoDeEscritura::Ocupado ? "Ocupado"
                                                   : "Fallo");
}

// Tries, in a process of its own, to take the lock a writer of the database
// at `ruta` takes last (the engine's range of shared bytes, for writing), and
// lets it go. Only calls of the system in that process: the engine's own
// account of its locks, which that process would inherit, would tell what
// this process holds, not what the system does.
inline CerrojoDeEscritura TomarCerrojoDeEscritura(const std::string& ruta) {
  // The engine's bytes of locks: PENDING_BYTE at 1 GiB, RESERVED_BYTE after
  // it, then the 510 shared bytes.
  constexpr off_t kPrimerByteCompartido = 0x40000000 + 2;
  constexpr off_t kBytesCompartidos = 510;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) ::_exit(2);
    struct flock cerrojo {};
    cerrojo.l_type = F_WRLCK;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = kPrimerByteCompartido;
    cerrojo.l_len = kBytesCompartidos;
    if (::fcntl(fd, F_SETLK, &cerrojo) == 0) ::_exit(0);
    ::_exit(errno == EAGAIN || errno == EACCES ? 1 : 2);
  }
  int estado = 0;
  if (pid < 0 || ::waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado)) return CerrojoDeEscritura::Fallo;
  switch (WEXITSTATUS(estado)) {
    case 0:
      return CerrojoDeEscritura::Libre;
    case 1:
      return CerrojoDeEscritura::Ocupado;
    default:
      return CerrojoDeEscritura::Fallo;
  }
}

}  // namespace testsupport
