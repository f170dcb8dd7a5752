/*
 * Checks how Variant converts between types: integer rounding and range limits, text forms, and
 * the errors for Null and for text that does not parse. It also checks the String-only text
 * accessor and the Array type, including bounds, growth that keeps contents, clearing redim, row
 * reordering and deep copies. errorOf turns a thrown automation Error into its number, so a case
 * can compare that number directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <string>
#include <vector>

#include "automation/object.h"

using automation::Array;
using automation::Error;
using automation::Variant;
using automation::VarType;
namespace err = automation::err;

namespace {

// Returns 0 when nothing is thrown, so an expected error number fails loudly on a silent success;
// exceptions that are not automation Errors pass through.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

struct IntCase {
  Variant in;
  int32_t integer;  // expected CInt, or 0 with overflow set
  bool overflow;
};

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The value
// 32767.5 rounds to 32768, one past the top of the range, so it overflows, while true converts to
// -1 and Empty to 0.
TEST(VariantConversion, ToIntegerRoundsHalfToEvenAndChecksRange) {
  const IntCase cases[] = {
      {Variant(2.5), 2, false},           {Variant(3.5), 4, false},
      {Variant(-2.5), -2, false},         {Variant(2.4999), 2, false},
      {Variant("12"), 12, false},         {Variant(" 7 "), 7, false},
      {Variant(true), -1, false},         {Variant(), 0, false},
      {Variant(32767.0), 32767, false},   {Variant(32767.5), 0, true},
      {Variant(-32768.0), -32768, false}, {Variant(int32_t{40000}), 0, true},
      {Variant("1e9"), 0, true},
  };
  for (const auto& c : cases) {
    // An Empty has empty text (see TextForms), so it is labelled by name in the trace.
    SCOPED_TRACE(c.in.isEmpty() ? std::string("Empty") : c.in.toString());
    if (c.overflow)
      EXPECT_EQ(errorOf([&] { (void)c.in.toInteger(); }), err::Overflow);
    else
      EXPECT_EQ(c.in.toInteger(), c.integer);
  }
}

TEST(VariantConversion, LongByteAndSingleLimits) {
  // The value 2147483647 is the int32 maximum, and one above it overflows. 255.4 rounds to the top
  // of the byte range, while -1 falls below it.
  EXPECT_EQ(Variant(2147483647.0).toLong(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(errorOf([] { (void)Variant(2147483648.0).toLong(); }), err::Overflow);
  EXPECT_EQ(Variant(255.4).toByte(), 255);
  EXPECT_EQ(errorOf([] { (void)Variant(-1).toByte(); }), err::Overflow);
  EXPECT_EQ(errorOf([] { (void)Variant(1e300).toSingle(); }), err::Overflow);
  // Building a Variant from a 64-bit value that needs more than 32 bits raises the error at
  // construction, before any conversion.
  EXPECT_EQ(errorOf([] { (void)Variant(int64_t{1} << 40); }), err::Overflow);
  EXPECT_FLOAT_EQ(Variant("7.5").toSingle(), 7.5f);
}

// Whole doubles print without a decimal point, as 1234.0 gives "1234", and floats give their
// shortest text, so 7.5f gives "7.5".
TEST(VariantConversion, TextForms) {
  struct {
    Variant in;
    const char* text;
  } cases[] = {
      {Variant(), ""},           {Variant(true), "True"}, {Variant(false), "False"},
      {Variant(7.5f), "7.5"},    {Variant(0.1), "0.1"},   {Variant(int16_t{-3}), "-3"},
      {Variant(1234.0), "1234"}, {Variant(6.5f), "6.5"},  {Variant(uint8_t{200}), "200"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.toString(), c.text);
}

// A String's own text, without a copy; no other type has one.
TEST(VariantConversion, TheTextOfAString) {
  Variant v(std::string("Álava ") + std::string(40, 'x'));
  EXPECT_EQ(v.text(), v.toString());
  // The same address on two calls shows that text() returns a reference to the stored string.
  EXPECT_EQ(&v.text(), &v.text());
  // Null also raises TypeMismatch here, not the InvalidUseOfNull that conversions of Null raise.
  for (const Variant& otro : {Variant(), Variant(12), Variant(7.5), Variant(true), Variant(automation::Null)})
    EXPECT_EQ(errorOf([&] { (void)otro.text(); }), err::TypeMismatch);
}

TEST(VariantConversion, NullAndMismatch) {
  Variant null(automation::Null);
  EXPECT_EQ(errorOf([&] { (void)null.toString(); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([&] { (void)null.toLong(); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { (void)Variant("abc").toDouble(); }), err::TypeMismatch);
  // Empty text is not taken as zero: it is a mismatch, like any text that does not parse.
  EXPECT_EQ(errorOf([] { (void)Variant("").toLong(); }), err::TypeMismatch);
  EXPECT_EQ(errorOf([] { (void)Variant(5).array(); }), err::TypeMismatch);
  EXPECT_TRUE(Variant("12.5").isNumeric());
  EXPECT_FALSE(Variant("12,5x").isNumeric());
}

TEST(VariantArray, TwoDimensionalListsGrowByRowKeepingContents) {
  // Constructor arguments are upper bounds counted from 0: (1, 0) gives columns 0..1 and row 0.
  Array list(1, 0);  // two columns, one row
  list(0, 0) = "c1";
  list(1, 0) = "ÁLAVA";
  for (int32_t r = 1; r <= 3; ++r) {
    // redimPreserve moves only the last bound, the row, and keeps every cell already filled.
    list.redimPreserve(r);
    list(0, r) = "c" + std::to_string(r + 1);
    list(1, r) = r;
  }
  EXPECT_EQ(list.dims(), 2);
  // Dimensions are numbered from 1, so ubound(2) is the row bound, 3 after the loop.
  EXPECT_EQ(list.ubound(1), 1);
  EXPECT_EQ(list.ubound(2), 3);
  EXPECT_EQ(list(0, 0).toString(), "c1");
  EXPECT_EQ(list(1, 0).toString(), "ÁLAVA");
  EXPECT_EQ(list(0, 3).toString(), "c4");
  EXPECT_EQ(list(1, 2).toLong(), 2);
  EXPECT_EQ(errorOf([&] { (void)list(2, 0); }), err::OutOfRange);
  EXPECT_EQ(errorOf([&] { (void)list(0, 4); }), err::OutOfRange);
  // Indexing a two-dimensional array with one subscript is out of range rather than a flat index.
  EXPECT_EQ(errorOf([&] { (void)list(0); }), err::OutOfRange);
}

// A growth the memory cannot hold leaves the array as it was: its bounds name
// only the cells it has.
TEST(VariantArray, AGrowthThatCannotBeHadLeavesTheBounds) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator ends the program on such a request instead of
  // raising std::bad_alloc.
  GTEST_SKIP();
#endif
  Array list(99'999, 0);  // 100 000 columns, one row
  list(5, 0) = "kept";
  // 2^31 rows of them: more than the address space holds.
  EXPECT_THROW(list.redimPreserve(std::numeric_limits<int32_t>::max()), std::bad_alloc);
  // After the failed growth, the row bound is still 0 and the existing cell keeps its value.
  EXPECT_EQ(list.ubound(2), 0);
  EXPECT_EQ(list(5, 0).toString(), "kept");
  EXPECT_EQ(errorOf([&] { (void)list(5, 1); }), err::OutOfRange);
}

TEST(VariantArray, OneDimensionGrowsAndRedimClears) {
  Array a(0);
  EXPECT_TRUE(a(0).isEmpty());
  a(0) = 1;
  // Growing from bound 0 to bound 2 keeps a(0) and adds a(1) and a(2) as Empty cells.
  a.redimPreserve(2);
  a(2) = 3;
  EXPECT_EQ(a(0).toLong(), 1);
  EXPECT_TRUE(a(1).isEmpty());
  // redim, unlike redimPreserve, discards every value, and ubound() with no argument reads
  // dimension 1.
  a.redim(1);
  EXPECT_TRUE(a(0).isEmpty());
  EXPECT_EQ(a.ubound(), 1);
}

TEST(VariantArray, RowsTakeANewOrder) {
  Array list(1, 3);  // two columns, four rows
  for (int32_t r = 0; r <= 3; ++r) {
    list(0, r) = "row " + std::to_string(r);
    list(1, r) = r;
  }
  // New row r takes old row order[r], so row 0 now holds "row 2" and row 1 holds "row 0".
  list.reorderRows({2, 0, 3, 1});
  const std::vector<int32_t> expected{2, 0, 3, 1};
  for (int32_t r = 0; r <= 3; ++r) {
    EXPECT_EQ(list(0, r).toString(), "row " + std::to_string(expected[static_cast<size_t>(r)])) << r;
    EXPECT_EQ(list(1, r).toLong(), expected[static_cast<size_t>(r)]) << r;
  }
  // An order that does not name every row once moves nothing.
  const Array before = list;
  // The bad orders are too short, a duplicate, an index past the last row, a negative index and
  // too long; each is rejected before any row moves.
  for (const std::vector<int32_t>& bad : std::vector<std::vector<int32_t>>{
           {0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 4}, {-1, 0, 1, 2}, {0, 1, 2, 3, 0}}) {
    EXPECT_EQ(errorOf([&] { list.reorderRows(bad); }), err::OutOfRange);
    EXPECT_TRUE(list == before);
  }
  Array flat(3);
  // An array of one dimension has no rows, so any order is out of range.
  EXPECT_EQ(errorOf([&] { flat.reorderRows({0, 1, 2, 3}); }), err::OutOfRange);
}

TEST(VariantArray, CopyingAVariantCopiesItsArray) {
  // Array(2) has cells 0..2.
  Variant v{Array(2)};
  v.array()(0) = "a";
  Variant w = v;
  w.array()(0) = "b";
  EXPECT_EQ(v.array()(0).toString(), "a");
  EXPECT_EQ(w.array()(0).toString(), "b");
  // The equality operator compares contents, so the two copies differ after one cell is changed.
  EXPECT_FALSE(v == w);
}

}  // namespace
