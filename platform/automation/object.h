// Late-bound objects: members by name, arguments by reference, errors with
// number, source and description.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "variant.h"

namespace automation {

// The one error type of the runtime and of every library that it loads.
class Error : public std::runtime_error {
 public:
  Error(int32_t number, std::string source, std::string description, int systemError = 0);
  int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  // The system's reason (errno) behind the failure, 0 when there was none:
  // for the caller's own words, as the description holds none of the
  // system's.
  int systemError() const { return systemError_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  int systemError_;
};

// Error numbers the runtime raises itself.
namespace err {
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfRange = 9;  // subscript out of range
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t MemberNotFound = 438;
inline constexpr int32_t FileNotFound = 53;
}  // namespace err

// The arguments of one call; each is a reference to the caller's Variant.
class Args {
 public:
  explicit Args(std::span<Variant* const> a, std::string_view source = {}) : a_(a), source_(source) {}
  size_t size() const { return a_.size(); }
  // The argument i by reference; raises when it was not passed.
  Variant& operator[](size_t i) const;
  // An optional argument: the value when passed, else Empty.
  Variant opt(size_t i) const { return i < a_.size() ? *a_[i] : Variant(); }

 private:
  std::span<Variant* const> a_;
  std::string_view source_;  // the class whose member was called
};

enum class Kind { Get, Put, Call };

// Base of every object created by name. A class registers its members once
// in its constructor; names are matched without regard to case.
class Object : public std::enable_shared_from_this<Object> {
 public:
  explicit Object(std::string className);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& className() const { return className_; }

  Variant get(std::string_view name);
  void put(std::string_view name, const Variant& value);
  Variant invoke(std::string_view name, std::span<Variant* const> args);

  // call("Member", a, b, ...): a Variant lvalue passes by reference and sees
  // what the member writes into it; anything else passes a temporary copy.
  template <class... A>
  Variant call(std::string_view name, A&&... a) {
    std::vector<Variant> temps;
    temps.reserve(sizeof...(A));
    Variant* ptrs[sizeof...(A) + 1] = {refOrTemp(temps, std::forward<A>(a))..., nullptr};
    return invoke(name, std::span<Variant* const>(ptrs, sizeof...(A)));
  }

 protected:
  using Getter = std::function<Variant()>;
  using Setter = std::function<void(const Variant&)>;
  using Method = std::function<Variant(Args)>;
  // A readable and/or writable property; pass nullptr for the missing half.
  void property(std::string_view name, Getter get, Setter set);
  void method(std::string_view name, Method m);
  // Raises an error of this object's class (source "Library.Class").
  [[noreturn]] void raise(int32_t number, std::string description) const;

 private:
  struct Member {
    std::string name;
    Getter get;
    Setter set;
    Method call;
  };
  const Member& find(std::string_view name, Kind kind) const;
  static Variant* refOrTemp(std::vector<Variant>&, Variant& v) { return &v; }
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, Variant> || !std::is_lvalue_reference_v<T> ||
           std::is_const_v<std::remove_reference_t<T>>) static Variant* refOrTemp(std::vector<Variant>& temps,
                                                                                  T&& v) {
    temps.emplace_back(std::forward<T>(v));
    return &temps.back();
  }

  static constexpr size_t kMembersExpected = 20;
  std::string className_;
  std::vector<Member> members_;
};

// Signature of the factory that a library exports as "AutomationCreateObject":
// the class name (without the library) to a new object, or nullptr when the
// library has no such class. Ownership passes to the caller.
using FactoryFn = Object* (*)(const char* className);
inline constexpr const char* FactorySymbol = "AutomationCreateObject";

// The classes a library offers by name; its exported factory looks the name
// up here, ignoring case.
struct ClassEntry {
  const char* name;
  std::unique_ptr<Object> (*create)();
};
template <class T>
std::unique_ptr<Object> Make() {
  return std::make_unique<T>();
}
Object* CreateFromTable(std::span<const ClassEntry> classes, const char* className);

// The folder from which libraries are loaded: the program's own folder unless
// set (tests point it at the build folder).
void SetLibraryFolder(std::string folder);
// The folder that holds the running program.
std::string ProgramFolder();

// Creates an object by its programmatic identifier "Library.Class", ignoring
// case; loads lib<Library>.so from the library folder once per process.
ObjectPtr CreateObject(std::string_view progId);

}  // namespace automation
