#include "forms/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace forms {

namespace {

constexpr const char* kMarkAttribute = "user.zelvar.temporary";
// Room for a mark: a kind, a slash and a name.
constexpr size_t kMarkSize = 32 + NAME_MAX;
// The letters that follow the name of the file a temporary replaces, and the
// dot before them.
constexpr size_t kRandomLetters = 6;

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

// The mark of a temporary of `kind` that replaces the file named `replaced`:
// the kind, a slash (which no name holds) and the name. Its length, 0 when it
// does not fit.
size_t MarkOf(const char* kind, std::string_view replaced, char (&mark)[kMarkSize]) {
  const size_t length = std::strlen(kind);
  if (length + 1 + replaced.size() > sizeof mark) return 0;
  std::memcpy(mark, kind, length);
  mark[length] = '/';
  std::memcpy(mark + length + 1, replaced.data(), replaced.size());
  return length + 1 + replaced.size();
}

// Whether the mark `read` reads (a call of the getxattr family, given the
// buffer and its size) is that of a temporary of `kind` replacing `replaced`.
template <typename Read>
bool MarkIs(Read read, const char* kind, std::string_view replaced) {
  char expected[kMarkSize];
  const size_t size = MarkOf(kind, replaced, expected);
  char value[kMarkSize];
  const ssize_t n = read(value, sizeof value);
  return size > 0 && n == static_cast<ssize_t>(size) && std::memcmp(value, expected, size) == 0;
}

// Whether the open file is marked as a temporary of `kind` replacing `replaced`.
bool MarkedAs(int fd, const char* kind, std::string_view replaced) {
  return MarkIs([fd](char* value, size_t size) { return ::fgetxattr(fd, kMarkAttribute, value, size); }, kind,
                replaced);
}

// Whether the file at `path` is marked as a temporary of `kind` replacing
// `replaced`: read without opening the file, and of a link itself, never of
// what it names.
bool MarkedAs(const std::string& path, const char* kind, std::string_view replaced) {
  return MarkIs(
      [&path](char* value, size_t size) { return ::lgetxattr(path.c_str(), kMarkAttribute, value, size); },
      kind, replaced);
}

// Whether `name` is one a writer gives its temporaries: the name of the file
// it replaces, a dot and six letters, as Qt's temporary files (QTemporaryFile,
// and QSaveFile where the disk makes no nameless file) replace the "XXXXXX"
// of "<target>.XXXXXX".
bool NamedAsTemporary(std::string_view name) {
  if (name.size() < kRandomLetters + 2 || name[name.size() - kRandomLetters - 1] != '.') return false;
  return std::all_of(name.end() - kRandomLetters, name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The name of the file a temporary named `name` replaces.
std::string_view ReplacedBy(std::string_view name) {
  return name.substr(0, name.size() - kRandomLetters - 1);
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

void MarkTemporary(int fd, const char* kind, const char* replaced) {
  // Locked first: a file marked is never one whose writer has not locked it
  // yet, so a removal that finds the mark and no lock finds a writer gone.
  if (fd < 0 || !LockFirstByte(fd, F_WRLCK)) return;
  char mark[kMarkSize];
  if (const size_t size = MarkOf(kind, replaced, mark); size > 0)
    ::fsetxattr(fd, kMarkAttribute, mark, size, 0);
}

void UnmarkTemporary(int fd) {
  if (fd >= 0) ::fremovexattr(fd, kMarkAttribute);
}

// A descriptor of its own, of the same open file description, which the lock
// belongs to.
HeldMark::HeldMark(int fd) : fd_(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1) {}

HeldMark::~HeldMark() {
  if (fd_ < 0) return;
  UnmarkTemporary(fd_);
  ::close(fd_);
}

void RemoveStaleTemporaries(const QString& folder, const char* kind) {
  const QByteArray folderName = QFile::encodeName(folder);
  const Descriptor dir(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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
    // Only a regular file named as a temporary and marked as one of `kind`
    // that replaces the file its name is made of is opened; any other is
    // left unread, its name telling enough:
    // closing a descriptor of a file drops every classic lock this process
    // holds on it, such as the database engine's on a database of the
    // folder that the program has open.
    if (!NamedAsTemporary(name) || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
    struct stat entry {};
    if (::fstatat(dir.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode))
      continue;
    const std::string_view replaced = ReplacedBy(name);
    if (!MarkedAs(folderName.toStdString() + '/' + name, kind, replaced)) continue;
    const Descriptor file(
        ::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // The file opened is the one looked at, not one put in its place since.
    struct stat st {};
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || st.st_dev != entry.st_dev ||
        st.st_ino != entry.st_ino)
      continue;
    // Marked first, then unlocked: its writer had locked it before marking
    // it, so it is gone. The read lock, held while the file is removed,
    // keeps a writer from taking it meanwhile.
    if (!MarkedAs(file.get(), kind, replaced) || !LockFirstByte(file.get(), F_RDLCK)) continue;
    if (!SameEntry(dir.get(), name.c_str(), file.get())) continue;
    // With the engine's journal of a copy of a database it was writing:
    // nothing else reads that.
    if (::unlinkat(dir.get(), name.c_str(), 0) == 0 && std::strcmp(kind, kDatabaseCopyTemporary) == 0)
      ::unlinkat(dir.get(), (name + "-journal").c_str(), 0);
  }
  ::closedir(listing);
}

}  // namespace forms
