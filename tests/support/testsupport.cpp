/*
 * Makes uniquely named temporary folders and fills one with copies of the built database files.
 */
#include "support/testsupport.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "automation/object.h"

namespace fs = std::filesystem;

namespace testsupport {

std::string ProgramDir() { return ZELVAR_PROGRAM_DIR; }

TempDir::TempDir() {
  fs::path base = fs::temp_directory_path();
  std::random_device rd;
  // create_directory returns false for a name already taken, so a collision tries another random
  // name, up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = base / ("zelvar-test-" + std::to_string(rd()));
    if (fs::create_directory(p)) {
      path_ = p.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form never throws from the destructor; a folder it cannot remove stays.
  fs::remove_all(path_, ec);
}

Tablas::Tablas() {
  for (const char* name : {"ZelvMod.mdb", "ZelvLec.mdb"})
    fs::copy_file(fs::path(ProgramDir()) / "Tablas" / name, fs::path(dir_.path()) / name);
  UseBuiltLibraries();
}

void UseBuiltLibraries() { automation::SetLibraryFolder(ProgramDir()); }

}  // namespace testsupport
