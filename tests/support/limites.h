// Limits of the system on the test's own process, for the tests of what the
// user is told when the system refuses for want of a resource.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

// A limit of the system on this process while it lives (the soft value of a
// resource: RLIMIT_NOFILE, the number of open files, or RLIMIT_FSIZE, the
// size of a file it writes), put back at the end of its scope.
class Limite {
 public:
  Limite(int recurso, rlim_t valor) : recurso_(recurso) {
    ::getrlimit(recurso_, &antes_);
    rlimit nuevo = antes_;
    nuevo.rlim_cur = valor;
    valido_ = ::setrlimit(recurso_, &nuevo) == 0;
  }
  ~Limite() { ::setrlimit(recurso_, &antes_); }
  Limite(const Limite&) = delete;
  Limite& operator=(const Limite&) = delete;
  bool valido() const { return valido_; }

 private:
  int recurso_;
  rlimit antes_{};
  bool valido_ = false;
};

// The lowest descriptor free now: with it as the limit of open files, no
// file opens. Found by opening a file, which works with standard input
// closed too.
inline rlim_t PrimerDescriptorLibre() {
  const int d = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(d);
  return static_cast<rlim_t>(d);
}

}  // namespace testsupport
