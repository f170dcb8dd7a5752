/*
 * Implements late binding over each object's own list of named members. A class registers getters,
 * setters and methods through property and method, and get, put and invoke each look a name up
 * with find. find compares names without regard to ASCII case and returns the first registered
 * member that suits the kind of access. Every failure is thrown as an Error whose source is the
 * class name. CreateFromTable maps a class name to a new object for a library's exported factory.
 */
#include "automation/object.h"

namespace automation {

Error::Error(int32_t number, std::string source, std::string description, int systemError)
    : std::runtime_error(source + ": " + description + " (" + std::to_string(number) + ")"),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      systemError_(systemError) {}

// An index past the passed arguments and a null slot both count as an argument not passed, so both
// raise ArgumentNotOptional.
Variant& Args::operator[](size_t i) const {
  if (i >= a_.size() || a_[i] == nullptr)
    throw Error(err::ArgumentNotOptional, std::string(source_), "Argument not optional");
  return *a_[i];
}

Object::Object(std::string className) : className_(std::move(className)) {
  // Registering the members of the largest classes moves none of them.
  members_.reserve(kMembersExpected);
}
Object::~Object() = default;

void Object::property(std::string_view name, Getter get, Setter set) {
  members_.push_back({std::string(name), std::move(get), std::move(set), nullptr});
}

void Object::method(std::string_view name, Method m) {
  members_.push_back({std::string(name), nullptr, nullptr, std::move(m)});
}

void Object::raise(int32_t number, std::string description) const {
  throw Error(number, className_, std::move(description));
}

const Object::Member& Object::find(std::string_view name, Kind kind) const {
  for (const Member& m : members_) {
    if (!EqualsIgnoringCase(m.name, name)) continue;
    // A method without arguments can be read as a property, as late binding allows.
    bool fits = (kind == Kind::Get && (m.get || m.call)) || (kind == Kind::Put && m.set) ||
                (kind == Kind::Call && (m.call || m.get));
    if (fits) return m;
  }
  // raise never returns, so control cannot fall off the end of this function.
  raise(err::MemberNotFound, "Object doesn't support this property or method: " + std::string(name));
}

Variant Object::get(std::string_view name) {
  const Member& m = find(name, Kind::Get);
  if (m.get) return m.get();
  // A method read as a property is called with an empty argument list.
  return m.call(Args({}, className_));
}

void Object::put(std::string_view name, const Variant& value) { find(name, Kind::Put).set(value); }

Variant Object::invoke(std::string_view name, std::span<Variant* const> args) {
  const Member& m = find(name, Kind::Call);
  if (m.call) return m.call(Args(args, className_));
  // A property reached through invoke is read only when it gets no arguments.
  if (!args.empty()) raise(err::MemberNotFound, "Property takes no arguments: " + std::string(name));
  return m.get();
}

Object* CreateFromTable(std::span<const ClassEntry> classes, const char* className) {
  for (const ClassEntry& c : classes)
    if (className && EqualsIgnoringCase(c.name, className)) return c.create().release();
  return nullptr;
}

}  // namespace automation
