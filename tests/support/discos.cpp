/*
 * Puts a file or folder out of reach of writes for the length of a test. ProteccionEscritura
 * removes the write bits for an ordinary user, or sets the immutable flag for root, and its
 * destructor undoes only the change it made. DiscoPequeno mounts a 256 KiB tmpfs over a folder
 * inside a mount namespace of the calling thread's own. It can then fill that disk or remount it
 * read-only, and it detaches the mount when it dies.
 */
#include "support/discos.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

ProteccionEscritura::ProteccionEscritura(const std::string& ruta) : ruta_(ruta) {
  struct stat st {};
  if (::stat(ruta_.c_str(), &st) != 0) return;
  // The permission bits are kept so that the destructor can put them back exactly as they were.
  permisos_ = st.st_mode & 07777;
  // Root is not stopped by permission bits, so for root only the immutable flag keeps writes out.
  if (geteuid() != 0) {
    valida_ = ::chmod(ruta_.c_str(), permisos_ & ~mode_t{0222}) == 0;
    return;
  }
  valida_ = Inmutable(true);
}

ProteccionEscritura::~ProteccionEscritura() {
  if (!valida_) return;
  if (geteuid() == 0) {
    Inmutable(false);
  } else {
    ::chmod(ruta_.c_str(), permisos_);
  }
}

bool ProteccionEscritura::Inmutable(bool poner) const {
  const int fd = ::open(ruta_.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int banderas = 0;
  bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
  if (hecho) {
    // The flags are read first so that only the immutable bit changes and every other flag on the
    // file stays as it was.
    banderas = poner ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
    hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
  }
  ::close(fd);
  return hecho;
}

namespace {

// The calling thread's own copy of the mounts, whose changes reach no other
// namespace; made once.
bool MontajesPropios(std::string& motivo) {
  thread_local int hecho = -1;
  thread_local std::string error;
  if (hecho < 0) {
    // The recursive private remount of / keeps the tmpfs from propagating out of the new
    // namespace. The outcome and its reason are kept per thread, so later calls return them
    // without trying again.
    hecho = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!hecho) error = std::string("no mount namespace of its own: ") + strerror(errno);
  }
  motivo = error;
  return hecho == 1;
}

}  // namespace

DiscoPequeno::DiscoPequeno(const std::string& carpeta) : carpeta_(carpeta) {
  if (!MontajesPropios(motivo_)) return;
  valido_ =
      ::mount("zelvar-test", carpeta_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0777") == 0;
  if (!valido_) motivo_ = std::string("no tmpfs can be mounted: ") + strerror(errno);
}

DiscoPequeno::~DiscoPequeno() {
  // MNT_DETACH unmounts even while files on the disk are still open.
  if (valido_) ::umount2(carpeta_.c_str(), MNT_DETACH);
}

void DiscoPequeno::Llenar() const {
  const std::string relleno = carpeta_ + "/relleno";
  const int fd = ::open(relleno.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::vector<char> bloque(4096, 'r');
  // Whole blocks while they fit, then single bytes up to the last one.
  for (size_t tamano : {bloque.size(), size_t{1}})
    while (::write(fd, bloque.data(), tamano) > 0) {
    }
  ::close(fd);
}

bool DiscoPequeno::SoloLectura() const {
  return valido_ && ::mount(nullptr, carpeta_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                            nullptr) == 0;
}

}  // namespace testsupport
