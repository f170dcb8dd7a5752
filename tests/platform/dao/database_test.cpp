// Opening database files: nothing is ever created, a bad file fails at once
// naming itself, and a read-only connection refuses every change; the keys
// the engine gives and a second writer's wait.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/discos.h"
#include "support/lockwaits.h"
#include "support/testsupport.h"
#include "userdb.h"

namespace fs = std::filesystem;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct BadFileCase {
  const char* label;
  const char* contents;  // nullptr: no file at all
  Mode mode;
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, RaisesNamingTheFileAndLeavesTheFolderAsItWas) {
  const BadFileCase& c = GetParam();
  testsupport::TempDir dir;
  std::string path = dir.file("ZelvMod.mdb");
  if (c.contents != nullptr) WriteAll(path, c.contents);
  std::set<std::string> before = FolderEntries(dir.path());

  try {
    Database db(path, c.mode);
    FAIL() << "the open succeeded";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrCannotOpen);
    EXPECT_EQ(e.source(), "DAO");
    EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
  }

  EXPECT_EQ(FolderEntries(dir.path()), before);  // no database, no journal
  if (c.contents != nullptr) {
    EXPECT_EQ(ReadAll(path), c.contents);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Open, BadFile,
    ::testing::Values(BadFileCase{"MissingReadWrite", nullptr, Mode::ReadWrite},
                      BadFileCase{"MissingReadOnly", nullptr, Mode::ReadOnly},
                      BadFileCase{"TextReadWrite", "This is a text file, not a database.\n", Mode::ReadWrite},
                      BadFileCase{"TextReadOnly", "This is a text file, not a database.\n", Mode::ReadOnly},
                      BadFileCase{"EmptyReadWrite", "", Mode::ReadWrite},
                      BadFileCase{"EmptyReadOnly", "", Mode::ReadOnly},
                      BadFileCase{"MissingReference", nullptr, Mode::Reference},
                      BadFileCase{"TextReference", "This is a text file, not a database.\n", Mode::Reference},
                      BadFileCase{"EmptyReference", "", Mode::Reference}),
    [](const auto& i) { return std::string(i.param.label); });

TEST(Open, MissingFolderRaisesAndCreatesNothing) {
  testsupport::TempDir dir;
  std::string path = dir.file("Tablas/ZelvMod.mdb");
  EXPECT_THROW(Database(path, Mode::ReadWrite), automation::Error);
  EXPECT_FALSE(fs::exists(dir.file("Tablas")));
}

TEST(Open, WriteProtectedFileIsRefusedForReadWrite) {
  testsupport::Tablas t;
  const testsupport::ProteccionEscritura protection(t.mod());
  if (!protection.valida()) GTEST_SKIP() << "this machine cannot write-protect a file";
  try {
    Database db(t.mod(), Mode::ReadWrite);
    FAIL() << "a write-protected file opened for writing";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrCannotOpen);
    EXPECT_NE(e.description().find(t.mod()), std::string::npos);
  }
}

TEST(Open, BuiltFilesOpenInRollbackJournalMode) {
  testsupport::Tablas t;
  Database mod(t.mod(), Mode::ReadWrite);
  Database lec(t.lec(), Mode::ReadOnly);
  for (Database* db : {&mod, &lec}) {
    auto rs = db->openRecordset("PRAGMA journal_mode");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), "delete") << db->path();
  }
  mod.execute("UPDATE T00_GENERAL SET T00_Idioma = ?", {"E"});
  EXPECT_FALSE(fs::exists(t.mod() + "-wal"));
  EXPECT_FALSE(fs::exists(t.mod() + "-journal"));  // committed and removed
}

TEST(Open, AWalFileIsTurnedBackToRollbackJournal) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.execute("PRAGMA journal_mode=WAL");
  }
  Database db(t.mod(), Mode::ReadWrite);
  auto rs = db.openRecordset("PRAGMA journal_mode");
  EXPECT_EQ(rs.field(0).toString(), "delete");
}

struct WriteCase {
  const char* label;
  const char* sql;
};

class ReadOnly : public ::testing::TestWithParam<std::tuple<WriteCase, Mode>> {};

TEST_P(ReadOnly, RefusesTheChangeAndKeepsTheFile) {
  const auto& [change, mode] = GetParam();
  testsupport::Tablas t;
  std::string bytes = ReadAll(t.lec());
  Database db(t.lec(), mode);
  try {
    db.execute(change.sql);
    FAIL() << "a read-only database accepted: " << change.sql;
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrorBase + 8);  // the engine's "read-only" code
    EXPECT_EQ(e.source(), "DAO");
  }
  auto rs = db.openRecordset("SELECT count(*) FROM T05_PROVINCIAS WHERE T05_PRO_CAS = ?", {"Arbelia"});
  EXPECT_EQ(rs.field(0).toLong(), 1);
  rs.close();
  EXPECT_EQ(ReadAll(t.lec()), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Open, ReadOnly,
    ::testing::Combine(
        ::testing::Values(WriteCase{"Update",
                                    "UPDATE T05_PROVINCIAS SET T05_PRO_CAS = 'X' WHERE T05_PRO_ID = 20"},
                          WriteCase{"Insert", "INSERT INTO T09_TIPOS VALUES (2030, 1, 9)"},
                          WriteCase{"Delete", "DELETE FROM T05_PROVINCIAS"},
                          WriteCase{"CreateTable", "CREATE TABLE X (a)"}),
        ::testing::Values(Mode::ReadOnly, Mode::Reference)),
    [](const auto& i) {
      return std::string(std::get<0>(i.param).label) +
             (std::get<1>(i.param) == Mode::ReadOnly ? "ReadOnly" : "Reference");
    });

// Reference data is read without file locks, yet every open sees what was
// written to the file since the last one, a change of a few bytes in place as
// much as a file put in its place; and a name holding the characters a URI
// gives meanings of their own names the file itself.
TEST(Reference, EveryOpenSeesTheChangesMadeSinceTheLast) {
  testsupport::TempDir dir;
  const std::string path = dir.file("Tablas 100% ?#/ZelvLec.mdb");
  fs::create_directories(fs::path(path).parent_path());
  const fs::path enviado = fs::path(testsupport::ProgramDir()) / "Tablas" / "ZelvLec.mdb";
  fs::copy_file(enviado, path);
  auto nombre = [&] {
    Database db(path, Mode::Reference);
    return db.openRecordset("SELECT T05_PRO_CAS FROM T05_PROVINCIAS WHERE T05_PRO_ID = 20")
        .field(0)
        .toString();
  };
  EXPECT_EQ(nombre(), "Arbelia");
  // Names of the same length: the file keeps its size.
  for (const char* nuevo : {"Arbelix", "Arbelia", "Xrbelia"}) {
    Database(path, Mode::ReadWrite)
        .execute("UPDATE T05_PROVINCIAS SET T05_PRO_CAS = ?1 WHERE T05_PRO_ID = 20", {nuevo});
    EXPECT_EQ(nombre(), nuevo);
  }
  fs::copy_file(enviado, path + ".nuevo");
  fs::rename(path + ".nuevo", path);
  EXPECT_EQ(nombre(), "Arbelia");
  EXPECT_EQ(FolderEntries(fs::path(path).parent_path().string()), std::set<std::string>{"ZelvLec.mdb"});
}

TEST(Open, AGoodOpenAfterAFailedOneWorks) {
  testsupport::Tablas t;
  EXPECT_THROW(Database(t.folder() + "/nothing.mdb", Mode::ReadWrite), automation::Error);
  Database db(t.mod(), Mode::ReadWrite);
  auto rs = db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL");
  EXPECT_EQ(rs.field(0).toString(), "C");
}

// ------------------------------------------------------- assigned keys

struct KeyCase {
  const char* table;
  const char* key;
  const char* insert;
};

class AssignedKey : public UserDb, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AssignedKey, DeletedHighestKeyIsNeverReused) {
  const KeyCase& c = GetParam();
  std::vector<int64_t> keys;
  for (int i = 0; i < 3; ++i) {
    db.execute(c.insert);
    keys.push_back(db.lastInsertId());
  }
  EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3}));
  db.execute(std::string("DELETE FROM ") + c.table + " WHERE " + c.key + " = ?", {3});
  db.execute(c.insert);
  EXPECT_EQ(db.lastInsertId(), 4);
  db.execute(std::string("DELETE FROM ") + c.table);
  db.execute(c.insert);
  auto rs = db.openRecordset(std::string("SELECT MAX(") + c.key + ") FROM " + c.table);
  EXPECT_EQ(rs.field(0).toLong(), 5);
}

INSTANTIATE_TEST_SUITE_P(Keys, AssignedKey,
                         ::testing::Values(KeyCase{"T01_DECLARANTES", "T01_CSCO",
                                                   "INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('A')"},
                                           KeyCase{"T02_COMUNDECLA", "T02_CSDE",
                                                   "INSERT INTO T02_COMUNDECLA (T02_CSCO) VALUES (1)"}),
                         [](const auto& i) { return std::string(i.param.table); });

// ------------------------------------------------- a second copy at work

// The lock is released at the second writer's first step of waiting: it
// waited, then wrote.
TEST(Busy, ASecondWriterWaitsForTheFirstInsteadOfFailing) {
  testsupport::Tablas t;
  Database first(t.mod(), Mode::ReadWrite);
  Database second(t.mod(), Mode::ReadWrite);
  auto tx = std::make_unique<dao::Transaction>(first);
  first.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('FIRST')");
  testsupport::LockWaitWatch watch([&] {
    if (!tx) return;
    tx->commit();
    tx.reset();
  });
  EXPECT_NO_THROW(second.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('SECOND')"));
  EXPECT_GE(watch.steps(), 1);
  EXPECT_EQ(tx, nullptr);
  auto rs = second.openRecordset("SELECT T01_DNI FROM T01_DECLARANTES ORDER BY T01_CSCO");
  std::vector<std::string> dnis;
  for (; !rs.eof(); rs.moveNext()) dnis.push_back(rs.field(0).toString());
  EXPECT_EQ(dnis, (std::vector<std::string>{"FIRST", "SECOND"}));
}

// A lock that is never released: the second writer gives up after waiting
// five seconds in all, and says the file is locked; nothing of its is stored.
TEST(Busy, ASecondWriterGivesUpAfterFiveSeconds) {
  testsupport::Tablas t;
  Database first(t.mod(), Mode::ReadWrite);
  Database second(t.mod(), Mode::ReadWrite);
  dao::Transaction tx(first);
  first.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('FIRST')");
  testsupport::LockWaitWatch watch;
  try {
    second.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('SECOND')");
    FAIL() << "the second writer wrote under the first one's lock";
  } catch (const automation::Error& e) {
    EXPECT_NE(e.description().find("locked"), std::string::npos) << e.description();
  }
  EXPECT_GE(watch.waited(), std::chrono::seconds(5));
  EXPECT_LT(watch.waited(), std::chrono::seconds(6));
  tx.commit();
  EXPECT_EQ(
      second.openRecordset("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_DNI = 'SECOND'").field(0).toLong(),
      0);
}

// A file another connection holds for its own writing, readers locked out:
// the open waits as a write does, then says the file is in use, not that it
// cannot be opened.
TEST(Busy, AnOpenWhileAnotherHoldsTheFileSaysItIsInUse) {
  testsupport::Tablas t;
  Database first(t.mod(), Mode::ReadWrite);
  first.execute("BEGIN EXCLUSIVE");
  testsupport::LockWaitWatch watch;
  try {
    Database second(t.mod(), Mode::ReadWrite);
    second.openRecordset("SELECT COUNT(*) FROM T01_DECLARANTES");
    FAIL() << "read under another connection's exclusive lock";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrorBase + 5) << e.description();
    EXPECT_NE(e.description().find("locked"), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(t.mod()), std::string::npos) << e.description();
  }
  EXPECT_GE(watch.waited(), std::chrono::seconds(5));
  EXPECT_LT(watch.waited(), std::chrono::seconds(6));
  first.execute("COMMIT");
}

// Another program takes the file between the open's first read of it and
// the next, which a statement makes while it is prepared (it reads the
// schema): the open says the file is in use too, never that it cannot be
// opened, which would be told as a damaged file.
TEST(Busy, ALockMetWhileAStatementIsPreparedSaysTheFileIsInUse) {
  testsupport::Tablas t;
  testsupport::OtroProgramaEntreLecturas otro(t.mod());
  try {
    Database db(t.mod(), Mode::ReadWrite);
    FAIL() << "opened a file another program holds";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrorBase + 5) << e.description();
    EXPECT_NE(e.description().find("locked"), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(t.mod()), std::string::npos) << e.description();
  }
  EXPECT_GT(otro.rechazados(), 0);
}

}  // namespace
