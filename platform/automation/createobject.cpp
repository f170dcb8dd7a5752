// Creation of objects by programmatic identifier: lib<Library>.so is looked
// up in the library folder ignoring case, loaded once and asked for the class.
#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "automation/object.h"

namespace fs = std::filesystem;

namespace automation {

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

struct Loader {
  std::mutex mutex;
  std::string folder;
  std::map<std::string, FactoryFn> factories;  // by library name in lower case
};

Loader& loader() {
  static Loader l;
  return l;
}

// The reason in the runtime's own words, and the system's number when the
// system refused something on the way: its text is for the caller to word.
[[noreturn]] void cannotCreate(std::string_view progId, const std::string& why, int systemError = 0) {
  std::string description = "Cannot create the object: " + why;
  if (systemError != 0) description += " (system error " + std::to_string(systemError) + ")";
  throw Error(err::CannotCreateObject, std::string(progId), std::move(description), systemError);
}

FactoryFn factoryFor(std::string_view progId, const std::string& library) {
  Loader& l = loader();
  std::lock_guard lock(l.mutex);
  std::string key = lower(library);
  if (auto it = l.factories.find(key); it != l.factories.end()) return it->second;

  std::string folder = l.folder.empty() ? ProgramFolder() : l.folder;
  std::string wanted = "lib" + key + ".so";
  fs::path file;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (lower(it->path().filename().string()) == wanted) {
      file = it->path();
      break;
    }
  // A folder that cannot be listed (too many open files, say) is not one
  // without the library.
  if (ec) cannotCreate(progId, "the folder " + folder + " cannot be listed", ec.value());
  if (file.empty()) cannotCreate(progId, "no library " + wanted + " in " + folder);

  // Loaded for the life of the process: objects and their code must outlive
  // every caller. The loader's own text, and its errno, tell nothing the
  // user can act on; the library is missing something or damaged.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) cannotCreate(progId, "the library " + file.string() + " cannot be loaded");
  auto fn = reinterpret_cast<FactoryFn>(dlsym(handle, FactorySymbol));
  if (!fn) cannotCreate(progId, file.string() + " exports no object factory");
  l.factories.emplace(key, fn);
  return fn;
}

}  // namespace

void SetLibraryFolder(std::string folder) {
  Loader& l = loader();
  std::lock_guard lock(l.mutex);
  l.folder = std::move(folder);
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path().string() : exe.parent_path().string();
}

ObjectPtr CreateObject(std::string_view progId) {
  size_t dot = progId.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == progId.size())
    cannotCreate(progId, "not a programmatic identifier");
  std::string library(progId.substr(0, dot));
  std::string className(progId.substr(dot + 1));
  FactoryFn fn = factoryFor(progId, library);
  ObjectPtr obj(fn(className.c_str()));
  if (!obj) cannotCreate(progId, "the library has no class " + className);
  return obj;
}

}  // namespace automation
