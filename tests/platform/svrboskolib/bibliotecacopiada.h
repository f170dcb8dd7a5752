// A copy of the built library alone in a temporary folder, loaded under a
// name of its own: that folder is its program folder (settings file,
// backups/), so a test can shape it without touching the build's.
#pragma once

#include <filesystem>
#include <string>

#include "automation/object.h"
#include "support/testsupport.h"

namespace testsupport {

class BibliotecaCopiada {
 public:
  BibliotecaCopiada() {
    // A new name each time: the runtime keeps a library loaded for the life
    // of the process, and this folder goes at the end of the scope.
    static int copias = 0;
    nombre_ = "SvrBoskoLibCopia" + std::to_string(++copias);
    std::filesystem::copy_file(std::filesystem::path(ProgramDir()) / "libSvrBoskoLib.so",
                               std::filesystem::path(dir_.path()) / ("lib" + nombre_ + ".so"));
  }

  const std::string& carpeta() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

  // Creates "<copy>.<clase>"; later creations load the built libraries again.
  automation::ObjectPtr crear(const std::string& clase) const {
    automation::SetLibraryFolder(dir_.path());
    try {
      automation::ObjectPtr o = automation::CreateObject(nombre_ + "." + clase);
      UseBuiltLibraries();
      return o;
    } catch (...) {
      UseBuiltLibraries();
      throw;
    }
  }

 private:
  TempDir dir_;
  std::string nombre_;
};

}  // namespace testsupport
