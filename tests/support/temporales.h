// A writer of a temporary file in a process of its own, as another copy of
// the program writing a backup or an export, and one killed at a step of its
// writing: for the tests of the removal of the temporaries a writer ended
// midway left behind (forms/temporaries.h).
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "forms/temporaries.h"
#include "support/otroproceso.h"

namespace testsupport {

// Creates the file at `ruta`, marks it as a temporary of `clase` and holds
// it, as its writer does, until it is killed. Its name is one a writer
// gives its temporary: that of the file it replaces, a dot and six letters.
class EscritorDeTemporal {
 public:
  EscritorDeTemporal(const std::string& ruta, const char* clase)
      : proceso_([&ruta, clase, reemplazado = Reemplazado(ruta)] {
          const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
          forms::MarkTemporary(fd, clase, reemplazado.c_str());
          return fd >= 0;
        }) {}

  bool valido() const { return proceso_.valido(); }
  // Ended midway, as a kill ends it: its temporary stays behind.
  void Matar() { proceso_.Matar(); }

 private:
  // The name of the file the temporary at `ruta` replaces.
  static std::string Reemplazado(const std::string& ruta) {
    const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
    return nombre.substr(0, nombre.size() > 7 ? nombre.size() - 7 : 0);
  }

  OtroProceso proceso_;
};

// Whether the file at `ruta` bears the mark of a temporary.
inline bool Marcado(const std::string& ruta) {
  return ::getxattr(ruta.c_str(), "user.zelvar.temporary", nullptr, 0) > 0;
}

// Whether the disk of `ruta`, a file just marked as a temporary, keeps the
// mark (an extended attribute): where it does not, nothing is recognised as
// one.
inline bool GuardaMarcas(const std::string& ruta) { return Marcado(ruta); }

// Whether the disk of the folder keeps extended attributes, such as the mark
// of a temporary; tried on a file of its own.
inline bool CarpetaGuardaMarcas(const std::string& carpeta) {
  std::string prueba = carpeta + "/prueba-de-marca-XXXXXX";
  const int fd = ::mkstemp(prueba.data());
  if (fd < 0) return false;
  const bool guarda = ::fsetxattr(fd, "user.zelvar.prueba", "1", 1, 0) == 0;
  ::close(fd);
  ::unlink(prueba.c_str());
  return guarda;
}

// The steps of a writer at which the system can kill it (MorirEnElPaso).
enum class Paso {
  Ninguno,
  Renombrar,   // the rename of its temporary into place
  QuitarMarca  // the removal of the mark
};

// Has the system end this process, as a kill would, at its first call of the
// system of `paso`, before that call does anything (a filter of its calls).
// False when the system does not let a process filter its calls. Only calls
// of the system: it also runs in a copy of a process with other threads.
inline bool MorirEnElPaso(Paso paso) {
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
  constexpr __u32 kArquitectura = AUDIT_ARCH_X86_64;
#else
  constexpr __u32 kArquitectura = AUDIT_ARCH_AARCH64;
#endif
  constexpr size_t kLlamadas = 3;
  std::array<long, kLlamadas> llamadas{};
  size_t cuantas = 0;
  switch (paso) {
    case Paso::Ninguno:
      return true;
    case Paso::Renombrar:
#ifdef SYS_rename
      llamadas[cuantas++] = SYS_rename;
#endif
      llamadas[cuantas++] = SYS_renameat;
      llamadas[cuantas++] = SYS_renameat2;
      break;
    case Paso::QuitarMarca:
      llamadas[cuantas++] = SYS_removexattr;
      llamadas[cuantas++] = SYS_lremovexattr;
      llamadas[cuantas++] = SYS_fremovexattr;
      break;
  }
  std::array<sock_filter, 5 + 2 * kLlamadas> filtro{};
  size_t n = 0;
  // Calls of another architecture's numbering are let through.
  filtro[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  filtro[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArquitectura, 1, 0);
  filtro[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  filtro[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  for (size_t i = 0; i < cuantas; ++i) {
    filtro[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(llamadas[i]), 0, 1);
    filtro[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
  }
  filtro[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  const sock_fprog programa{static_cast<unsigned short>(n), filtro.data()};
  // The process so killed leaves no core file behind.
  return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &programa) == 0;
#else
  return paso == Paso::Ninguno;
#endif
}

// Whether the system lets a process filter its calls (MorirEnElPaso); tried
// in a process of its own.
inline bool FiltraLlamadas() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(MorirEnElPaso(Paso::Renombrar) ? 0 : 1);
  int estado = 0;
  return pid > 0 && ::waitpid(pid, &estado, 0) == pid && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// How a writer run in a process of its own ended.
enum class FinDelEscritor { Matado, Terminado, SinFiltro, ConHilos, Fallo };

inline std::ostream& operator<<(std::ostream& os, FinDelEscritor f) {
  switch (f) {
    case FinDelEscritor::Matado:
      return os << "Matado";
    case FinDelEscritor::Terminado:
      return os << "Terminado";
    case FinDelEscritor::SinFiltro:
      return os << "SinFiltro (the system does not let a process filter its calls)";
    case FinDelEscritor::ConHilos:
      return os << "ConHilos (a copy of a process with other threads would find their locks held)";
    case FinDelEscritor::Fallo:
      break;
  }
  return os << "Fallo";
}

// The threads of this process.
inline int Hilos() {
  DIR* tareas = ::opendir("/proc/self/task");
  if (tareas == nullptr) return 0;
  int hilos = 0;
  while (const dirent* t = ::readdir(tareas))
    if (t->d_name[0] != '.') ++hilos;
  ::closedir(tareas);
  return hilos;
}

// Runs `escribir` in a copy of this process, as another copy of the program
// writing, killed by the system at its `paso` (MorirEnElPaso), and tells how
// it ended: killed (there, or by a SIGKILL `escribir` has sent), or at its
// end. The copy runs the program's code, so this process must have no other
// thread, whose locks the copy would find held for ever.
inline FinDelEscritor EscribirEnOtroProceso(const std::function<void()>& escribir,
                                            Paso paso = Paso::Ninguno) {
  if (Hilos() != 1) return FinDelEscritor::ConHilos;
  constexpr int kSinFiltro = 3;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!MorirEnElPaso(paso)) ::_exit(kSinFiltro);
    // Nothing but its writing runs in the copy: not the test program's own
    // handling of a failure, nor its end.
    try {
      escribir();
    } catch (...) {
      ::_exit(kSinFiltro + 1);
    }
    ::_exit(0);
  }
  int estado = 0;
  if (pid < 0 || ::waitpid(pid, &estado, 0) != pid) return FinDelEscritor::Fallo;
  if (WIFSIGNALED(estado) && (WTERMSIG(estado) == SIGKILL || WTERMSIG(estado) == SIGSYS))
    return FinDelEscritor::Matado;
  if (!WIFEXITED(estado)) return FinDelEscritor::Fallo;
  switch (WEXITSTATUS(estado)) {
    case 0:
      return FinDelEscritor::Terminado;
    case kSinFiltro:
      return FinDelEscritor::SinFiltro;
    default:
      return FinDelEscritor::Fallo;
  }
}

}  // namespace testsupport
