#include "automation/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "automation/object.h"

namespace automation {

namespace {

[[noreturn]] void fail(int32_t number, const char* description) {
  throw Error(number, "Variant", description);
}

// The text of a number in the invariant form: point decimal, no grouping.
template <class F>
std::string numberText(F value, int precision) {
  // Even at 15 significant digits a general-format double needs far fewer than 64 characters, so
  // to_chars cannot run out of room here.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  std::string s(buf, r.ptr);
  // "1e+20" as the platform writes it: "1E+20".
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

double parseNumber(const std::string& text) {
  // Only spaces and tabs are trimmed, so " 12.5 " reads as 12.5, while an empty or all-blank text
  // is a type mismatch rather than 0.
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  if (b == std::string::npos) fail(err::TypeMismatch, "Type mismatch");
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // from_chars rejects a leading '+', so it is skipped here; a lone "+" then leaves an empty
  // range, which is a type mismatch.
  if (*first == '+') ++first;
  double d = 0;
  auto r = std::from_chars(first, last, d);
  if (r.ec == std::errc::result_out_of_range) fail(err::Overflow, "Overflow");
  // Trailing characters stop from_chars short of the end, so "12abc" is a type mismatch rather
  // than 12.
  if (r.ec != std::errc() || r.ptr != last) fail(err::TypeMismatch, "Type mismatch");
  return d;
}

// A double rounded half to even and checked against [lo, hi].
int64_t roundChecked(double d, int64_t lo, int64_t hi) {
  // NaN compares false against both bounds, so it has to be caught before the range check.
  if (std::isnan(d)) fail(err::Overflow, "Overflow");
  // For example 2.5 rounds to 2 and 3.5 to 4. The check follows the rounding, so 255.4 fits a
  // Byte, but 255.5 rounds to 256 and overflows.
  double r = std::nearbyint(d);  // the default rounding mode rounds half to even
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) fail(err::Overflow, "Overflow");
  return static_cast<int64_t>(r);
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // ASCII letters only, whatever the running locale: no call per character.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

Variant::Variant(Array a) : v_(std::make_unique<Array>(std::move(a))) {}

Variant::Variant(int64_t l) {
  // For example 3000000000 raises Overflow instead of being truncated.
  if (l < std::numeric_limits<int32_t>::min() || l > std::numeric_limits<int32_t>::max())
    fail(err::Overflow, "Overflow");
  v_ = static_cast<int32_t>(l);
}

// v_ starts as Empty, and the assignment below replaces it.
Variant::Variant(const Variant& o) { *this = o; }

Variant& Variant::operator=(const Variant& o) {
  if (this == &o) return *this;
  // An array is copied into a new allocation. Every other alternative is assigned by the visitor,
  // whose unique_ptr branch is excluded at compile time because a unique_ptr cannot be copied.
  if (auto* a = std::get_if<std::unique_ptr<Array>>(&o.v_))
    v_ = std::make_unique<Array>(**a);
  else
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (!std::is_same_v<T, std::unique_ptr<Array>>) v_ = x;
        },
        o.v_);
  return *this;
}

Variant::~Variant() = default;

bool Variant::isNumeric() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
      return true;
    // A text counts as numeric only when parseNumber accepts it, so " 7 " is numeric but "7x" and
    // "" are not.
    case VarType::String: {
      try {
        parseNumber(std::get<std::string>(v_));
        return true;
      } catch (const Error&) {
        return false;
      }
    }
    default:
      return false;
  }
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      fail(err::InvalidUseOfNull, "Invalid use of Null");
    case VarType::Boolean:
      // True is -1, so converting True to an integer gives -1.
      return std::get<bool>(v_) ? -1 : 0;
    case VarType::Byte:
      return std::get<uint8_t>(v_);
    case VarType::Integer:
      return std::get<int16_t>(v_);
    case VarType::Long:
      return std::get<int32_t>(v_);
    case VarType::Single:
      return std::get<float>(v_);
    case VarType::Double:
      return std::get<double>(v_);
    case VarType::String:
      return parseNumber(std::get<std::string>(v_));
    default:
      fail(err::TypeMismatch, "Type mismatch");
  }
}

bool Variant::toBool() const {
  if (type() == VarType::Boolean) return std::get<bool>(v_);
  if (type() == VarType::String) {
    const std::string& s = std::get<std::string>(v_);
    if (EqualsIgnoringCase(s, "True")) return true;
    if (EqualsIgnoringCase(s, "False")) return false;
  }
  return toDouble() != 0;
}

uint8_t Variant::toByte() const { return static_cast<uint8_t>(roundChecked(toDouble(), 0, 255)); }

int16_t Variant::toInteger() const {
  // A Variant that already holds an Integer is returned as it is, without going through double.
  if (type() == VarType::Integer) return std::get<int16_t>(v_);
  return static_cast<int16_t>(
      roundChecked(toDouble(), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t Variant::toLong() const {
  if (type() == VarType::Long) return std::get<int32_t>(v_);
  return static_cast<int32_t>(
      roundChecked(toDouble(), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float Variant::toSingle() const {
  if (type() == VarType::Single) return std::get<float>(v_);
  double d = toDouble();
  // Infinity and NaN pass through to float unchanged. Only a finite value beyond the float range,
  // such as 1e39, raises Overflow, and smaller values may silently lose precision.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) fail(err::Overflow, "Overflow");
  return static_cast<float>(d);
}

const std::string& Variant::text() const {
  if (type() != VarType::String) fail(err::TypeMismatch, "Type mismatch");
  return std::get<std::string>(v_);
}

std::string Variant::toString() const {
  switch (type()) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      fail(err::InvalidUseOfNull, "Invalid use of Null");
    case VarType::Boolean:
      return std::get<bool>(v_) ? "True" : "False";
    case VarType::Byte:
      return std::to_string(std::get<uint8_t>(v_));
    case VarType::Integer:
      return std::to_string(std::get<int16_t>(v_));
    case VarType::Long:
      return std::to_string(std::get<int32_t>(v_));
    case VarType::Single:
      // For example, 0.1f prints as "0.1" at 7 digits, and 1e20 prints as "1E+20".
      return numberText(std::get<float>(v_), 7);
    case VarType::Double:
      return numberText(std::get<double>(v_), 15);
    case VarType::String:
      return std::get<std::string>(v_);
    default:
      fail(err::TypeMismatch, "Type mismatch");
  }
}

Array& Variant::array() {
  if (!isArray()) fail(err::TypeMismatch, "Type mismatch: not an array");
  return *std::get<std::unique_ptr<Array>>(v_);
}

// The const overload reuses the checked non-const one, which changes nothing.
const Array& Variant::array() const { return const_cast<Variant*>(this)->array(); }

ObjectPtr Variant::object() const {
  if (!isObject()) fail(err::ObjectRequired, "Object required");
  return std::get<ObjectPtr>(v_);
}

bool Variant::operator==(const Variant& o) const {
  // Different types are never equal: Long 1 and Integer 1 compare unequal.
  if (type() != o.type()) return false;
  // Arrays compare by their contents; comparing v_ directly would compare only the unique_ptrs.
  if (isArray()) return array() == o.array();
  return v_ == o.v_;
}

// ---- Array ----

Array::Array(int32_t upper0) { redim(upper0); }
Array::Array(int32_t upper0, int32_t upper1) { redim(upper0, upper1); }

int32_t Array::ubound(int dim) const {
  // dim is 1-based, and an Array that has no dimensions yet raises for every dim.
  if (dim < 1 || dim > dims()) fail(err::OutOfRange, "Subscript out of range");
  return upper_[dim - 1];
}

void Array::outOfRange() { fail(err::OutOfRange, "Subscript out of range"); }

void Array::redim(int32_t upper0) {
  if (upper0 < 0) fail(err::OutOfRange, "Subscript out of range");
  upper_ = {upper0};
  // Made Empty in place rather than copied from an Empty one.
  cells_.clear();
  cells_.resize(static_cast<size_t>(upper0) + 1);
}

void Array::redim(int32_t upper0, int32_t upper1) {
  if (upper0 < 0 || upper1 < 0) fail(err::OutOfRange, "Subscript out of range");
  upper_ = {upper0, upper1};
  cells_.clear();
  // For example, redim(2, 3) gives 3 × 4 = 12 cells.
  cells_.resize((static_cast<size_t>(upper0) + 1) * (static_cast<size_t>(upper1) + 1));
}

void Array::reorderRows(const std::vector<int32_t>& order) {
  // All checks run before any cell moves, so a bad order leaves the array untouched.
  if (dims() != 2 || order.size() != static_cast<size_t>(upper_[1]) + 1) outOfRange();
  std::vector<bool> named(order.size(), false);
  for (int32_t row : order) {
    // A row number out of range or named twice raises.
    if (row < 0 || static_cast<size_t>(row) >= order.size() || named[static_cast<size_t>(row)]) outOfRange();
    named[static_cast<size_t>(row)] = true;
  }
  // Each cell moved once into a new block, in the new order.
  const size_t width = static_cast<size_t>(upper_[0]) + 1;
  std::vector<Variant> cells;
  cells.reserve(cells_.size());
  // With order {2, 0, 1}, new row 0 is old row 2, new row 1 is old row 0, and new row 2 is old row
  // 1.
  for (int32_t row : order)
    for (size_t i = 0; i < width; ++i)
      cells.push_back(std::move(cells_[static_cast<size_t>(row) * width + i]));
  // After the swap, the moved-from cells are discarded when the local vector goes out of scope.
  cells_.swap(cells);
}

void Array::redimPreserve(int32_t newUpperLast) {
  // An Array with no dimensions yet becomes one-dimensional.
  if (upper_.empty()) {
    redim(newUpperLast);
    return;
  }
  if (newUpperLast < 0) fail(err::OutOfRange, "Subscript out of range");
  // inner is the number of cells per index of the last dimension. For bounds (2, 1), growing to 4
  // gives 3 × 5 = 15 cells, and the 6 existing cells keep their places because the first index
  // runs fastest. Shrinking drops the trailing rows.
  size_t inner = dims() == 1 ? 1 : static_cast<size_t>(upper_[0]) + 1;
  // The cells first: when they cannot be had the bounds still name only the
  // cells there are.
  cells_.resize(inner * (static_cast<size_t>(newUpperLast) + 1));
  upper_.back() = newUpperLast;
}

}  // namespace automation
