// Another program for the tests: a process of its own that makes something
// (opens a file, takes a lock) and holds it until it is killed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// Runs `preparar` in a copy of this process, which then holds what it made
// until it is killed (when this object goes, or by Matar). `preparar` makes
// only calls of the system: the test's process may have other threads, whose
// locks the copy would find held for ever.
class OtroProceso {
 public:
  explicit OtroProceso(const std::function<bool()>& preparar) {
    int listo[2];
    if (::pipe(listo) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const char hecho = preparar() ? 1 : 0;
      if (::write(listo[1], &hecho, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(listo[1]);
    char hecho = 0;
    valido_ = pid_ > 0 && ::read(listo[0], &hecho, 1) == 1 && hecho == 1;
    ::close(listo[0]);
  }
  ~OtroProceso() { Matar(); }
  OtroProceso(const OtroProceso&) = delete;
  OtroProceso& operator=(const OtroProceso&) = delete;

  // Whether `preparar` made what it was to make.
  bool valido() const { return valido_; }
  // Ended as a kill ends it: what it made stays as it left it.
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

}  // namespace testsupport
