// Disks that refuse to be written, for the tests of what the user is told
// then: a file nobody may write to, and a folder on a disk with no space left.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// A file or folder nobody may write to while it lives: its write permission
// taken away, or, for the super-user whom permissions do not stop, the
// file system's immutable flag set. Invalid when neither could be done.
class ProteccionEscritura {
 public:
  explicit ProteccionEscritura(const std::string& ruta);
  ~ProteccionEscritura();
  ProteccionEscritura(const ProteccionEscritura&) = delete;
  ProteccionEscritura& operator=(const ProteccionEscritura&) = delete;
  bool valida() const { return valida_; }

 private:
  bool Inmutable(bool poner) const;

  std::string ruta_;
  mode_t permisos_ = 0;
  bool valida_ = false;
};

// A folder that is a small disk of its own (tmpfs), mounted over an empty
// folder and unmounted at the end of its scope with everything on it. The
// mount is made in a mount namespace of the calling thread's own, so the
// machine never sees it; it needs the right to mount, and is invalid
// without it (motivo() tells why).
class DiscoPequeno {
 public:
  explicit DiscoPequeno(const std::string& carpeta);
  ~DiscoPequeno();
  DiscoPequeno(const DiscoPequeno&) = delete;
  DiscoPequeno& operator=(const DiscoPequeno&) = delete;
  bool valido() const { return valido_; }
  const std::string& motivo() const { return motivo_; }

  // Fills the disk to its last byte: after it, no write finds room.
  void Llenar() const;
  // Makes the disk read-only, as a write-protected medium is; false when
  // the system refuses.
  bool SoloLectura() const;

 private:
  std::string carpeta_;
  bool valido_ = false;
  std::string motivo_;
};

}  // namespace testsupport
