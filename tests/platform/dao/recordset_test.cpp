// Statements, bound values, recordsets and engine errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"
#include "userdb.h"

using automation::Variant;
using automation::VarType;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

// ------------------------------------------------------------ bound values

class QuotedText : public UserDb, public ::testing::WithParamInterface<const char*> {};

// The name is bound both as the value read back and as the WHERE key, so it must round-trip byte
// for byte and match itself. The final count of one shows no quote in it ended the statement early
// or let a second statement run.
TEST_P(QuotedText, RoundTripsUnchangedAndRunsNothingElse) {
  std::string name = GetParam();
  int64_t key = insertDeclarant("12345678Z", name);
  // The key is lastInsertId from insertDeclarant, bound here as an integer Variant.
  auto rs = db.openRecordset("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?", {Variant(key)});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toString(), name);
  rs.close();
  rs = db.openRecordset("SELECT T01_CSCO FROM T01_DECLARANTES WHERE T01_NOMBRE = ?", {name});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toLong(), key);
  rs.close();
  EXPECT_EQ(count("T01_DECLARANTES"), 1);
}

// Doubled quotes, a statement-ending payload, double quotes and placeholder-like markers must all
// stay literal text. The empty and all-blank names must come back unchanged too.
INSTANTIATE_TEST_SUITE_P(Bind, QuotedText,
                         ::testing::Values("O'Brien", "D''Arcy y Cía.", "x'); DROP TABLE T01_DECLARANTES; --",
                                           "Nuñez \"el Viejo\"", "?1 ?2 :a", "", "   "));

// in is what gets bound, outType the type read back, and out the value compared. When out is Null
// only the type is checked.
struct ValueCase {
  const char* label;
  Variant in;
  VarType outType;
  Variant out;
};

// Lets gtest print a case by its label rather than dumping the Variant.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.label; }

class BoundValue : public UserDb, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(BoundValue, IsStoredAndReadBackAsTheEngineKeepsIt) {
  const ValueCase& c = GetParam();
  // TEMP keeps the scratch table out of the user database file.
  db.execute("CREATE TEMP TABLE v (x)");  // no affinity: the value as bound
  db.execute("INSERT INTO v VALUES (?)", {c.in});
  auto rs = db.openRecordset("SELECT x FROM v");
  ASSERT_FALSE(rs.eof());
  Variant got = rs.field(0);
  EXPECT_EQ(got.type(), c.outType);
  if (!c.out.isNull()) {
    EXPECT_EQ(got, c.out);
  }
}

// Booleans are stored as Long, true as -1. Byte and Integer widen to Long. Single becomes Double,
// so 6.1f reads back as the float widened (static_cast<double>(6.1f)), which differs from 6.1. An
// Empty Variant binds as NULL, the same as Null.
INSTANTIATE_TEST_SUITE_P(
    Bind, BoundValue,
    ::testing::Values(ValueCase{"Empty", Variant(), VarType::Null, automation::Null},
                      ValueCase{"Null", automation::Null, VarType::Null, automation::Null},
                      ValueCase{"True", true, VarType::Long, int32_t{-1}},
                      ValueCase{"False", false, VarType::Long, int32_t{0}},
                      ValueCase{"Byte", uint8_t{200}, VarType::Long, int32_t{200}},
                      ValueCase{"Integer", int16_t{-32768}, VarType::Long, int32_t{-32768}},
                      ValueCase{"Long", int32_t{2147483647}, VarType::Long, int32_t{2147483647}},
                      ValueCase{"SingleExact", 7.5f, VarType::Double, 7.5},
                      ValueCase{"SingleInexact", 6.1f, VarType::Double, static_cast<double>(6.1f)},
                      ValueCase{"Double", 123456789012.0, VarType::Double, 123456789012.0},
                      ValueCase{"Text", "Calle Mayor, 5", VarType::String, "Calle Mayor, 5"},
                      ValueCase{"TextUtf8", "Muñozguren", VarType::String, "Muñozguren"}),
    [](const auto& i) { return std::string(i.param.label); });

// Integers outside the 32-bit Long range [-2147483648, 2147483647] come back as Double. 5000000000
// and -2147483649 lie just outside it, while 2147483647 stays Long.
TEST_F(UserDb, IntegersBeyond32BitsAreReadAsDouble) {
  auto rs = db.openRecordset("SELECT 5000000000, -2147483649, 2147483647, 2.5, 'x', NULL");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).type(), VarType::Double);
  EXPECT_EQ(rs.field(0).toDouble(), 5000000000.0);
  EXPECT_EQ(rs.field(1).type(), VarType::Double);
  EXPECT_EQ(rs.field(1).toDouble(), -2147483649.0);
  EXPECT_EQ(rs.field(2).type(), VarType::Long);
  EXPECT_EQ(rs.field(3).type(), VarType::Double);
  EXPECT_EQ(rs.field(4).type(), VarType::String);
  EXPECT_TRUE(rs.field(5).isNull());
}

// Neither an array nor an object has a column form. Each binding must raise TypeMismatch, and the
// count afterwards shows neither attempt left a row.
TEST_F(UserDb, ArrayOrObjectParameterIsATypeMismatch) {
  for (Variant bad : {Variant(automation::Array(2)), Variant(automation::ObjectPtr())}) {
    try {
      db.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES (?)", {bad});
      FAIL() << "an array or object was bound";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.number(), automation::err::TypeMismatch);
    }
  }
  EXPECT_EQ(count("T01_DECLARANTES"), 0);
}

// Covers too few values, too many, and one for a statement with no placeholder. The read
// afterwards shows no partial binding ran the UPDATE: T00_Idioma is still "C".
TEST_F(UserDb, WrongNumberOfParametersRaises) {
  EXPECT_THROW(db.execute("UPDATE T00_GENERAL SET T00_Idioma = ?", {}), automation::Error);
  EXPECT_THROW(db.execute("UPDATE T00_GENERAL SET T00_Idioma = ?", {"E", "C"}), automation::Error);
  EXPECT_THROW(db.openRecordset("SELECT * FROM T00_GENERAL", {1}), automation::Error);
  auto rs = db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL");
  EXPECT_EQ(rs.field(0).toString(), "C");
}

// ------------------------------------------------------- engine failures

struct FailureCase {
  // sql runs with params and must raise an Error with `number`. Its description must contain both
  // `mention` and the whole sql text.
  const char* label;
  const char* sql;
  std::vector<Variant> params;
  int32_t number;
  const char* mention;  // a word the description carries
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

// Seeds key 7 in T03 and T04, so the duplicate cases collide and the UPDATE case has a row to
// touch. After every failure each of these tables still holds exactly that one row.
class EngineFailure : public UserDb, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    db.execute("INSERT INTO T03_430DECLA (T03_CSDE) VALUES (7)");
    db.execute("INSERT INTO T04_480DECLA (T04_CSDE) VALUES (7)");
  }
};

TEST_P(EngineFailure, RaisesAndChangesNothing) {
  const FailureCase& c = GetParam();
  try {
    db.execute(c.sql, c.params);
    FAIL() << "succeeded: " << c.sql;
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), c.number) << e.description();
    EXPECT_EQ(e.source(), "DAO");
    EXPECT_NE(e.description().find(c.mention), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(c.sql), std::string::npos) << e.description();
  }
  EXPECT_EQ(count("T01_DECLARANTES"), 0);
  EXPECT_EQ(count("T02_COMUNDECLA"), 0);
  EXPECT_EQ(count("T03_430DECLA"), 1);
  EXPECT_EQ(count("T04_480DECLA"), 1);
}

// The offsets are SQLite's primary result codes: 19 SQLITE_CONSTRAINT, 1 SQLITE_ERROR and 21
// SQLITE_MISUSE.
constexpr int32_t Constraint = dao::ErrorBase + 19;
constexpr int32_t SqlError = dao::ErrorBase + 1;
constexpr int32_t Misuse = dao::ErrorBase + 21;

// Values 300 for T02_PERIODO must be refused as a constraint, not stored. A second statement in
// the text is refused as misuse, so neither DELETE runs and both seeded rows stay.
INSTANTIATE_TEST_SUITE_P(
    Execute, EngineFailure,
    ::testing::Values(
        FailureCase{
            "Duplicate430Key", "INSERT INTO T03_430DECLA (T03_CSDE) VALUES (?)", {7}, Constraint, "T03_CSDE"},
        FailureCase{
            "Duplicate480Key", "INSERT INTO T04_480DECLA (T04_CSDE) VALUES (?)", {7}, Constraint, "T04_CSDE"},
        FailureCase{"Null430Key",
                    "INSERT INTO T03_430DECLA (T03_CSDE) VALUES (?)",
                    {automation::Null},
                    Constraint,
                    "T03_CSDE"},
        FailureCase{"NullName",
                    "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?, ?)",
                    {"12345678Z", automation::Null},
                    Constraint,
                    "T01_NOMBRE"},
        FailureCase{"NullBaseOfAnUpdate",
                    "UPDATE T03_430DECLA SET T03_BASELIQ = ?",
                    {Variant()},
                    Constraint,
                    "T03_BASELIQ"},
        FailureCase{"PeriodBeyondAByte",
                    "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODO) VALUES (1, 2024, 300)",
                    {},
                    Constraint,
                    "T02_PERIODO"},
        FailureCase{"Syntax", "INSERT T01_DECLARANTES VALUES (1)", {}, SqlError, "syntax error"},
        FailureCase{"MissingTable", "DELETE FROM T99_NADA", {}, SqlError, "T99_NADA"},
        FailureCase{"MissingColumn", "UPDATE T03_430DECLA SET T03_NADA = 1", {}, SqlError, "T03_NADA"},
        FailureCase{"TwoStatements",
                    "DELETE FROM T03_430DECLA; DELETE FROM T04_480DECLA",
                    {},
                    Misuse,
                    "More than one statement"}),
    [](const auto& i) { return std::string(i.param.label); });

// openRecordset reports a bad column or bad syntax at open, before any row is read.
TEST_F(UserDb, FailingQueryRaises) {
  EXPECT_THROW(db.openRecordset("SELECT T01_NADA FROM T01_DECLARANTES"), automation::Error);
  EXPECT_THROW(db.openRecordset("SELEC 1"), automation::Error);
}

// execute returns the rows changed: 0 when the WHERE matches nothing, 2 once both inserted rows
// are updated.
TEST_F(UserDb, ExecuteReportsTheRowsChanged) {
  EXPECT_EQ(db.execute("UPDATE T01_DECLARANTES SET T01_NOMBRE = 'x' WHERE T01_CSCO = ?", {99}), 0);
  insertDeclarant("A", "a");
  insertDeclarant("B", "b");
  EXPECT_EQ(db.execute("UPDATE T01_DECLARANTES SET T01_NUM430 = T01_NUM430 + 1"), 2);
}

// -------------------------------------------------------------- recordsets

TEST_F(UserDb, RecordsetReadsForwardToTheEnd) {
  // Rows are inserted out of order, so only ORDER BY explains the A, B, C sequence. Field names
  // are matched regardless of case, as "t01_nombre" shows.
  for (const char* dni : {"C", "A", "B"}) insertDeclarant(dni, std::string("Name ") + dni);
  auto rs = db.openRecordset("SELECT T01_DNI, T01_NOMBRE FROM T01_DECLARANTES ORDER BY T01_DNI");
  std::vector<std::string> seen;
  for (; !rs.eof(); rs.moveNext()) {
    EXPECT_EQ(rs.field("t01_nombre").toString(), "Name " + rs.field("T01_DNI").toString());
    seen.push_back(rs.field(0).toString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  // Past the last row both moving and reading raise instead of returning stale values.
  EXPECT_THROW(rs.moveNext(), automation::Error);
  EXPECT_THROW(rs.field(0), automation::Error);
}

TEST_F(UserDb, EmptyRecordsetStandsAtTheEnd) {
  auto rs = db.openRecordset("SELECT * FROM T01_DECLARANTES");
  EXPECT_TRUE(rs.eof());
  // Column metadata is available without rows: SELECT * reports 17 fields while eof is already
  // true.
  EXPECT_EQ(rs.fieldCount(), 17);
  EXPECT_THROW(rs.field("T01_DNI"), automation::Error);
}

TEST_F(UserDb, UnknownFieldRaises) {
  auto rs = db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL");
  ASSERT_FALSE(rs.eof());
  EXPECT_THROW(rs.field("T00_Nada"), automation::Error);
  // Index 1 is one past the single column. Both it and -1 raise.
  EXPECT_THROW(rs.field(1), automation::Error);
  EXPECT_THROW(rs.field(-1), automation::Error);
  EXPECT_EQ(rs.field("t00_idioma").toString(), "C");
}

TEST_F(UserDb, ClosedOrMovedRecordsetIsAtTheEnd) {
  auto rs = db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL");
  // The moved-from recordset answers eof, and the new one keeps the current row. After close it
  // answers eof with zero fields.
  dao::Recordset moved = std::move(rs);
  // What the moved-from recordset answers is the point here.
  EXPECT_TRUE(rs.eof());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(moved.field(0).toString(), "C");
  moved.close();
  EXPECT_TRUE(moved.eof());
  EXPECT_EQ(moved.fieldCount(), 0);
}

// The recordset keeps reading after its Database is destroyed. T05_PROVINCIAS ids run 1 to 52 in
// order, so the counter ends at 53.
TEST(Recordset, OutlivesItsDatabase) {
  testsupport::Tablas t;
  auto db = std::make_unique<Database>(t.lec(), Mode::ReadOnly);
  auto rs = db->openRecordset("SELECT T05_PRO_ID FROM T05_PROVINCIAS ORDER BY T05_PRO_ID");
  db.reset();
  int32_t expected = 1;
  for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.field(0).toLong(), expected++);
  EXPECT_EQ(expected, 53);
}

}  // namespace
