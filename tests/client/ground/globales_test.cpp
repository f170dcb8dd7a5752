// What the program sets up for its process at start (PrepararProceso), in a
// process of its own: a death test of the threadsafe style.
#include "ground/globales.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/limites.h"
#include "support/testsupport.h"

namespace {

// The status of `sh -c orden fichero`, started as the client starts a program
// (fork, then exec).
int EstadoDeUnPrograma(const char* orden, const std::string& fichero) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", orden, "sh", fichero.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int estado = 0;
  if (pid < 0 || ::waitpid(pid, &estado, 0) != pid) return -1;
  return estado;
}

// A write past the size the system allows a file fails with EFBIG and the
// program goes on; a program it starts begins with the signal's default, so
// that the same write ends it, as it ends any program.
TEST(PrepararProceso, UnFicheroDemasiadoGrandeNoTerminaElProgramaNiCambiaLosQueArranca) {
  const auto comprobar = [] {
    ::signal(SIGXFSZ, SIG_DFL);  // as the system leaves it
    PrepararProceso();
    testsupport::TempDir dir;
    const testsupport::Limite limite(RLIMIT_FSIZE, 100);
    EXPECT_TRUE(limite.valido());

    const std::string propio = dir.file("propio");
    const int fd = ::open(propio.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    const char datos[100] = {};
    EXPECT_EQ(::write(fd, datos, sizeof datos), 100);
    errno = 0;
    EXPECT_EQ(::write(fd, datos, 1), -1);
    EXPECT_EQ(errno, EFBIG);
    ::close(fd);

    const int estado = EstadoDeUnPrograma("exec head -c 200 /dev/zero > \"$1\"", dir.file("hijo"));
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << "status " << estado;
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(comprobar(), testing::ExitedWithCode(0), "");
}

}  // namespace
