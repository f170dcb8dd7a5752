// A writer of a temporary file in a process of its own, as another copy of
// the program writing a backup or an export: for the tests of the removal of
// the temporaries a writer ended midway left behind (forms/temporaries.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "forms/temporaries.h"

namespace testsupport {

// Creates the file at `ruta`, marks it as a temporary of `clase` and holds
// it, as its writer does, until it is killed. Its name is one a writer
// gives its temporary: that of the file it replaces, a dot and six letters.
class EscritorDeTemporal {
 public:
  EscritorDeTemporal(const std::string& ruta, const char* clase) {
    const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
    const std::string reemplazado = nombre.substr(0, nombre.size() > 7 ? nombre.size() - 7 : 0);
    int listo[2];
    if (::pipe(listo) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only calls of the system: the test's process may have other threads.
      const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      forms::MarkTemporary(fd, clase, reemplazado.c_str());
      const char hecho = fd >= 0 ? 1 : 0;
      if (::write(listo[1], &hecho, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(listo[1]);
    char hecho = 0;
    valido_ = pid_ > 0 && ::read(listo[0], &hecho, 1) == 1 && hecho == 1;
    ::close(listo[0]);
  }
  ~EscritorDeTemporal() { Matar(); }
  EscritorDeTemporal(const EscritorDeTemporal&) = delete;
  EscritorDeTemporal& operator=(const EscritorDeTemporal&) = delete;

  bool valido() const { return valido_; }
  // Ended midway, as a kill ends it: its temporary stays behind.
  void Matar() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool valido_ = false;
};

// Whether the disk of `ruta` keeps the mark of a temporary (an extended
// attribute): where it does not, nothing is recognised as one.
inline bool GuardaMarcas(const std::string& ruta) {
  return ::getxattr(ruta.c_str(), "user.zelvar.temporary", nullptr, 0) > 0;
}

}  // namespace testsupport
