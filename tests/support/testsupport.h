// Helpers shared by the tests: temporary folders and fresh copies of the
// built database files.
#pragma once

#include <string>

namespace testsupport {

// The program folder of the build: the libraries and Tablas/ side by side.
std::string ProgramDir();

// A new empty folder, removed with everything in it at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Fresh copies of the shipped ZelvMod.mdb and ZelvLec.mdb in a temporary
// folder; the automation runtime is pointed at the built libraries.
class Tablas {
 public:
  Tablas();
  const std::string& folder() const { return dir_.path(); }
  std::string mod() const { return dir_.file("ZelvMod.mdb"); }
  std::string lec() const { return dir_.file("ZelvLec.mdb"); }

 private:
  TempDir dir_;
};

// Points the automation runtime at the libraries of the build.
void UseBuiltLibraries();

}  // namespace testsupport
