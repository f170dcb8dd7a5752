// Variant values and arrays of the automation runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace automation {

class Object;
class Array;
using ObjectPtr = std::shared_ptr<Object>;

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, String, Array, Object };

struct NullValue {
  bool operator==(const NullValue&) const = default;
};
inline constexpr NullValue Null{};

// A value as automation passes it. Arrays have value semantics: copying a
// Variant that holds an array copies the array, as assigning one does.
class Variant {
 public:
  Variant() = default;
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(bool b) : v_(b) {}
  Variant(uint8_t b) : v_(b) {}
  Variant(int16_t i) : v_(i) {}
  Variant(int32_t l) : v_(l) {}
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(Array a);
  Variant(ObjectPtr o) : v_(std::move(o)) {}
  // Plain int literals become Long; wider values must fit in 32 bits.
  Variant(int64_t l);
  Variant(long long l) : Variant(static_cast<int64_t>(l)) {}

  Variant(const Variant& o);
  Variant(Variant&&) noexcept = default;
  Variant& operator=(const Variant& o);
  Variant& operator=(Variant&&) noexcept = default;
  ~Variant();

  VarType type() const { return static_cast<VarType>(v_.index()); }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isNull() const { return type() == VarType::Null; }
  bool isArray() const { return type() == VarType::Array; }
  bool isObject() const { return type() == VarType::Object; }
  bool isNumeric() const;

  // Conversions as the language's CBool, CByte, CInt, CLng, CSng, CDbl and
  // CStr: Empty is 0 or "", Null raises "Invalid use of Null", a number that
  // does not fit raises "Overflow", a double to an integer rounds half to
  // even, a text is read as a number in the invariant form (point decimal).
  bool toBool() const;
  uint8_t toByte() const;
  int16_t toInteger() const;
  int32_t toLong() const;
  float toSingle() const;
  double toDouble() const;
  std::string toString() const;
  // The text a String holds, by reference, without a copy; any other type
  // raises a type mismatch.
  const std::string& text() const;

  Array& array();
  const Array& array() const;
  ObjectPtr object() const;

  bool operator==(const Variant& o) const;

 private:
  using Storage = std::variant<std::monostate, NullValue, bool, uint8_t, int16_t, int32_t, float, double,
                               std::string, std::unique_ptr<Array>, ObjectPtr>;
  Storage v_;
};

// An array of one or two dimensions, lower bound 0, cells are Variants.
// Two-dimensional lists are indexed (column, row); only the last dimension
// can grow while keeping the contents (ReDim Preserve).
class Array {
 public:
  Array() = default;
  explicit Array(int32_t upper0);         // one dimension 0..upper0
  Array(int32_t upper0, int32_t upper1);  // two dimensions
  int dims() const { return static_cast<int>(upper_.size()); }
  int32_t ubound(int dim = 1) const;  // dim is 1-based as in UBound
  int32_t count(int dim = 1) const { return ubound(dim) + 1; }

  // Inline: lists are filled and read cell by cell.
  Variant& at(int32_t i) { return cells_[index(i, -1)]; }
  const Variant& at(int32_t i) const { return cells_[index(i, -1)]; }
  Variant& at(int32_t i, int32_t j) { return cells_[index(i, checkedSecond(j))]; }
  const Variant& at(int32_t i, int32_t j) const { return cells_[index(i, checkedSecond(j))]; }
  Variant& operator()(int32_t i) { return at(i); }
  Variant& operator()(int32_t i, int32_t j) { return at(i, j); }
  const Variant& operator()(int32_t i) const { return at(i); }
  const Variant& operator()(int32_t i, int32_t j) const { return at(i, j); }

  // ReDim without Preserve: new bounds, every cell Empty.
  void redim(int32_t upper0);
  void redim(int32_t upper0, int32_t upper1);
  // ReDim Preserve: changes the upper bound of the last dimension only.
  void redimPreserve(int32_t newUpperLast);
  // Puts the rows of a two-dimensional array (its last dimension) in a new
  // order: row k becomes the row that was order[k]. `order` must name every
  // row once, else nothing moves and the call raises.
  void reorderRows(const std::vector<int32_t>& order);

  bool operator==(const Array& o) const = default;

 private:
  // The cell of (i) for j == -1, else of (i, j); raises for a subscript out
  // of range.
  size_t index(int32_t i, int32_t j) const {
    if (upper_.size() == 1) {
      if (j != -1 || i < 0 || i > upper_[0]) outOfRange();
      return static_cast<size_t>(i);
    }
    if (upper_.size() != 2 || j < 0 || i < 0 || i > upper_[0] || j > upper_[1]) outOfRange();
    // The first index runs fastest, so growing the last dimension appends.
    return static_cast<size_t>(j) * static_cast<size_t>(upper_[0] + 1) + static_cast<size_t>(i);
  }
  static int32_t checkedSecond(int32_t j) {
    if (j < 0) outOfRange();
    return j;
  }
  [[noreturn]] static void outOfRange();
  std::vector<int32_t> upper_;
  std::vector<Variant> cells_;
};

// True when two texts differ at most in the case of their ASCII letters: how
// names (members, classes) and the texts "True" and "False" are matched.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace automation
