// A file or folder that cannot be written while the guard lives, for the
// tests of what the program does then, run by any user.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// Takes away the write permission of `path`; for the super-user, whom
// permissions do not stop, sets the file system's immutable flag instead
// (which also stops writes through files already open). Both are undone at
// the end. protects() tells whether a write is now refused: false on a
// machine that allows neither (a file system without the flag, or a
// super-user without the right to set it).
class WriteProtection {
 public:
  explicit WriteProtection(std::string path);
  ~WriteProtection();
  WriteProtection(const WriteProtection&) = delete;
  WriteProtection& operator=(const WriteProtection&) = delete;

  bool protects() const;

 private:
  bool SetImmutable(bool on) const;

  std::string path_;
  mode_t mode_ = 0;
  bool permissionTaken_ = false;
  bool immutable_ = false;
};

// Why a test that needs a write-protected file is skipped.
inline constexpr const char* kCannotWriteProtect =
    "this machine cannot write-protect a file (as the super-user: no right to set the immutable flag)";

}  // namespace testsupport
