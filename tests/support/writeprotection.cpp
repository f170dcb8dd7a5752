/*
 * The constructor applies one protection and records which, so the destructor undoes only that
 * one; protects() checks by trying a real write.
 */
#include "support/writeprotection.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace testsupport {

WriteProtection::WriteProtection(std::string path) : path_(std::move(path)) {
  if (::geteuid() == 0) {
    immutable_ = SetImmutable(true);
    return;
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return;
  // Keeps the special bits too, so the destructor restores the whole mode; clearing 0222 takes
  // write from owner, group and others, 0644 becoming 0444.
  mode_ = st.st_mode & 07777;
  permissionTaken_ = ::chmod(path_.c_str(), mode_ & ~static_cast<mode_t>(0222)) == 0;
}

WriteProtection::~WriteProtection() {
  if (immutable_) SetImmutable(false);
  if (permissionTaken_) ::chmod(path_.c_str(), mode_);
}

bool WriteProtection::SetImmutable(bool on) const {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

bool WriteProtection::protects() const {
  if (!immutable_ && !permissionTaken_) return false;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    std::string probe = path_ + "/.write-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    // For a folder, a refused file creation means protected; a probe that was created is removed
    // at once.
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }
  const int fd = ::open(path_.c_str(), O_WRONLY);
  // A refused open for writing means the file is protected.
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

}  // namespace testsupport
