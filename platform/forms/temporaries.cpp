#include "forms/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <string>

namespace forms {

namespace {

constexpr const char* kMarkAttribute = "user.zelvar.temporary";

// The lock of the first byte, of `type`, without waiting; false when another
// open file description holds a lock that clashes with it.
bool LockFirstByte(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether the open file is marked as a temporary of `kind`.
bool MarkedAs(int fd, const char* kind) {
  char value[64] = {};
  const ssize_t n = ::fgetxattr(fd, kMarkAttribute, value, sizeof value - 1);
  return n >= 0 && std::strcmp(value, kind) == 0;
}

// The folder holds `name` as the same file as the open `fd`.
bool SameEntry(int folder, const char* name, int fd) {
  struct stat entry {};
  struct stat open {};
  return ::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
         entry.st_dev == open.st_dev && entry.st_ino == open.st_ino;
}

// Descriptors closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void MarkTemporary(int fd, const char* kind) {
  // Locked first: a file marked is never one whose writer has not locked it
  // yet, so a removal that finds the mark and no lock finds a writer gone.
  if (fd < 0 || !LockFirstByte(fd, F_WRLCK)) return;
  ::fsetxattr(fd, kMarkAttribute, kind, std::strlen(kind), 0);
}

void UnmarkTemporary(int fd) {
  if (fd >= 0) ::fremovexattr(fd, kMarkAttribute);
}

void RemoveStaleTemporaries(const QString& folder, const char* kind) {
  const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return;
  // The listing owns a descriptor of its own.
  const int listed = ::dup(dir.get());
  DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (listing == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  while (const dirent* e = ::readdir(listing)) {
    const std::string name = e->d_name;
    if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
    const Descriptor file(
        ::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Marked first, then unlocked: its writer had locked it before marking
    // it, so it is gone. The read lock, held while the file is removed,
    // keeps a writer from taking it meanwhile.
    if (!MarkedAs(file.get(), kind) || !LockFirstByte(file.get(), F_RDLCK)) continue;
    if (!SameEntry(dir.get(), name.c_str(), file.get())) continue;
    // With the engine's journal of a copy of a database it was writing:
    // nothing else reads that.
    if (::unlinkat(dir.get(), name.c_str(), 0) == 0 && std::strcmp(kind, kDatabaseCopyTemporary) == 0)
      ::unlinkat(dir.get(), (name + "-journal").c_str(), 0);
  }
  ::closedir(listing);
}

}  // namespace forms
