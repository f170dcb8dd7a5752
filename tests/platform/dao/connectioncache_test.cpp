// Reopening a file and running a statement text again: the connection and
// the prepared statements kept from earlier uses serve only as fresh ones
// would, and never hide a change of the file.
#include "dao/connectioncache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

std::string Idioma(const std::string& path, Mode mode) {
  Database db(path, mode);
  return db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL").field(0).toString();
}

// The journal format that the file's header names for writing (byte 18):
// 1 a rollback journal, 2 a write-ahead log.
int FormatoDelDiario(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  f.seekg(18);
  return f.get();
}

void PonerIdioma(const std::string& path, const char* idioma) {
  Database db(path, Mode::ReadWrite);
  db.execute("UPDATE T00_GENERAL SET T00_Idioma = ?1", {idioma});
}

// ------------------------------------------------------------ the file

TEST(Reopen, SeesAFilePutInPlaceUnderTheSameName) {
  testsupport::Tablas t;
  PonerIdioma(t.mod(), "E");
  ASSERT_EQ(Idioma(t.mod(), Mode::ReadOnly), "E");
  ASSERT_EQ(Idioma(t.mod(), Mode::ReadWrite), "E");
  // A restored copy arrives as a new file renamed over the old one.
  fs::copy_file(fs::path(testsupport::ProgramDir()) / "Tablas" / "ZelvMod.mdb", t.folder() + "/copia.mdb");
  fs::rename(t.folder() + "/copia.mdb", t.mod());
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadOnly), "C");
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadWrite), "C");
}

// The restored copy arrives while a connection that writes has the old file
// open: that connection serves the old file only, and the next open reads the
// new one.
TEST(Reopen, SeesAFileRenamedOverThePathWhileItWasOpen) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'");
    fs::copy_file(fs::path(testsupport::ProgramDir()) / "Tablas" / "ZelvMod.mdb", t.folder() + "/copia.mdb");
    fs::rename(t.folder() + "/copia.mdb", t.mod());
    EXPECT_EQ(db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL").field(0).toString(), "E");
  }
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadWrite), "C");
}

TEST(Reopen, SeesWhatAnotherConnectionWroteMeanwhile) {
  testsupport::Tablas t;
  for (Mode mode : {Mode::ReadOnly, Mode::ReadWrite}) {
    const char* nuevo = mode == Mode::ReadOnly ? "E" : "C";
    const std::string antes = Idioma(t.mod(), mode);
    // Another thread has connections of its own.
    std::thread([&] { PonerIdioma(t.mod(), nuevo); }).join();
    EXPECT_NE(antes, nuevo);
    EXPECT_EQ(Idioma(t.mod(), mode), nuevo);
  }
}

struct Cambio {
  const char* label;
  std::function<void(const std::string&)> hacer;
};

class ReopenAfter : public ::testing::TestWithParam<std::tuple<Cambio, Mode>> {};

TEST_P(ReopenAfter, FailsAsAFreshOpenWould) {
  const auto& [cambio, mode] = GetParam();
  testsupport::Tablas t;
  ASSERT_EQ(Idioma(t.mod(), mode), "C");
  cambio.hacer(t.mod());
  try {
    Database db(t.mod(), mode);
    FAIL() << "the open succeeded";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), dao::ErrCannotOpen);
    EXPECT_NE(e.description().find(t.mod()), std::string::npos) << e.description();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reopen, ReopenAfter,
    ::testing::Combine(::testing::Values(Cambio{"Removed", [](const std::string& p) { fs::remove(p); }},
                                         Cambio{"OverwrittenWithText",
                                                [](const std::string& p) {
                                                  std::ofstream(p, std::ios::trunc) << "not a database\n";
                                                }},
                                         Cambio{"Emptied",
                                                [](const std::string& p) { fs::resize_file(p, 0); }}),
                       ::testing::Values(Mode::ReadOnly, Mode::ReadWrite)),
    [](const auto& i) {
      return std::string(std::get<0>(i.param).label) +
             (std::get<1>(i.param) == Mode::ReadOnly ? "ReadOnly" : "ReadWrite");
    });

// ------------------------------------------------- the connection's state

TEST(Reopen, StartsWithNoKeyInserted) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('A')");
    ASSERT_GT(db.lastInsertId(), 0);
  }
  Database db(t.mod(), Mode::ReadWrite);
  EXPECT_EQ(db.lastInsertId(), 0);
}

TEST(Reopen, LeavesNoTemporaryTableBehind) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.execute("CREATE TEMP TABLE apartado (a)");
  }
  Database db(t.mod(), Mode::ReadWrite);
  EXPECT_NO_THROW(db.execute("CREATE TEMP TABLE apartado (a)"));
}

TEST(Reopen, AFileTurnedToWalIsClosedWithItsLog) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'");
  }
  EXPECT_FALSE(fs::exists(t.mod() + "-wal"));
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadOnly), "E");
}

// The header of the file changes, not its size: a kept connection must still
// check the file again and turn it back to a rollback journal for writing.
TEST(Reopen, AFileAnotherConnectionTurnedToWalMeanwhileIsTurnedBack) {
  testsupport::Tablas t;
  // The file's modification time an hour back: the change below moves it to
  // now, even where the kernel moves a file's times in steps of a clock tick.
  fs::last_write_time(t.mod(), fs::last_write_time(t.mod()) - std::chrono::hours(1));
  ASSERT_EQ(Idioma(t.mod(), Mode::ReadWrite), "C");  // a connection kept idle
  const auto tamano = fs::file_size(t.mod());
  std::thread([&] {
    Database otra(t.mod(), Mode::ReadWrite);
    otra.execute("PRAGMA journal_mode=WAL");
  }).join();
  ASSERT_EQ(fs::file_size(t.mod()), tamano);
  {
    Database db(t.mod(), Mode::ReadWrite);
    EXPECT_EQ(db.openRecordset("PRAGMA journal_mode").field(0).toString(), "delete");
    db.execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'");
  }
  EXPECT_FALSE(fs::exists(t.mod() + "-wal"));
  EXPECT_EQ(FormatoDelDiario(t.mod()), 1) << "1 rollback journal, 2 write-ahead log";
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadOnly), "E");
}

// The change counter that tells a connection to reference data whether the
// file was written since it opened it: read from the file, moved by every
// write.
TEST(Reopen, TheChangeCounterFollowsEveryWrite) {
  testsupport::Tablas t;
  Database lectura(t.lec(), Mode::Reference);
  uint32_t antes = 0;
  ASSERT_TRUE(dao::detail::ReadChangeCounter(lectura.handle(), antes));
  for (int i = 0; i < 3; ++i) {
    Database(t.lec(), Mode::ReadWrite).execute("UPDATE T08_GENERAL SET T08_URLAct = ?1", {std::to_string(i)});
    uint32_t despues = 0;
    ASSERT_TRUE(dao::detail::ReadChangeCounter(lectura.handle(), despues));
    EXPECT_NE(despues, antes) << i;
    antes = despues;
  }
}

TEST(Reopen, AnUnfinishedTransactionIsNotCarriedOver) {
  testsupport::Tablas t;
  {
    Database db(t.mod(), Mode::ReadWrite);
    db.begin();
    db.execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'");
  }
  Database db(t.mod(), Mode::ReadWrite);
  EXPECT_EQ(db.openRecordset("SELECT T00_Idioma FROM T00_GENERAL").field(0).toString(), "C");
  EXPECT_NO_THROW(db.begin());
  db.rollback();
}

TEST(Reopen, ADatabaseOpenUntilItsThreadEndsCloses) {
  testsupport::Tablas t;
  std::thread([&] {
    // Made before the thread keeps any connection, so it goes after them,
    // as the data server's per-thread connection does.
    thread_local std::unique_ptr<Database> abierta;
    abierta = std::make_unique<Database>(t.mod(), Mode::ReadWrite);
    abierta->execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'");
  }).join();
  EXPECT_EQ(Idioma(t.mod(), Mode::ReadWrite), "E");
  EXPECT_FALSE(fs::exists(t.mod() + "-journal"));
}

// ------------------------------------------------------------- statements

constexpr const char* kDesde = "SELECT T05_PRO_ID FROM T05_PROVINCIAS WHERE T05_PRO_ID >= ?1 ORDER BY 1";

TEST(Statements, ServeAgainWithTheirNewValues) {
  testsupport::Tablas t;
  Database db(t.lec(), Mode::ReadOnly);
  {
    auto rs = db.openRecordset(kDesde, {50});
    EXPECT_EQ(rs.field(0).toLong(), 50);
  }  // closed on its first row
  auto rs = db.openRecordset(kDesde, {1});
  int32_t esperado = 1;
  for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.field(0).toLong(), esperado++);
  EXPECT_EQ(esperado, 53);
}

TEST(Statements, OneTextOpenTwiceAtOnce) {
  testsupport::Tablas t;
  Database db(t.lec(), Mode::ReadOnly);
  auto a = db.openRecordset(kDesde, {10});
  auto b = db.openRecordset(kDesde, {40});
  for (int i = 0; i < 3; ++i, a.moveNext(), b.moveNext()) {
    EXPECT_EQ(a.field(0).toLong(), 10 + i);
    EXPECT_EQ(b.field(0).toLong(), 40 + i);
  }
}

TEST(Statements, RunAgainAfterAFailure) {
  testsupport::Tablas t;
  Database db(t.mod(), Mode::ReadWrite);
  constexpr const char* kPoner = "UPDATE T00_GENERAL SET T00_ActOnline = ?1";
  EXPECT_THROW(db.execute(kPoner, {100000}), automation::Error);  // beyond its check
  EXPECT_THROW(db.execute(kPoner, {}), automation::Error);        // a value missing
  EXPECT_EQ(db.execute(kPoner, {int32_t{-1}}), 1);
  EXPECT_EQ(db.openRecordset("SELECT T00_ActOnline FROM T00_GENERAL").field(0).toLong(), -1);
}

TEST(Statements, ARecordsetOutlivesItsDatabaseAndTheNextOpen) {
  testsupport::Tablas t;
  auto db = std::make_unique<Database>(t.lec(), Mode::ReadOnly);
  auto rs = db->openRecordset(kDesde, {1});
  db.reset();
  Database otra(t.lec(), Mode::ReadOnly);
  EXPECT_EQ(otra.openRecordset(kDesde, {52}).field(0).toLong(), 52);
  int32_t esperado = 1;
  for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.field(0).toLong(), esperado++);
  EXPECT_EQ(esperado, 53);
}

}  // namespace
