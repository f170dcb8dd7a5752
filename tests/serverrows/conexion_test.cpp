/*
 * Tests cConexionDAO, a connection with a main handle and an auxiliary handle on database files.
 * The three ways of opening (InicializaBD, AbrirBD, AbrirBDAux) share two parameterised tests
 * through a table that says how to open and how to read back through the handle that open fills.
 * The other tests cover read-only access, engine errors, closing, transactions and the per-thread
 * instance from gConexion. Each test works on fresh copies from testsupport::Tablas or a temporary
 * folder; the user copy's T00_GENERAL starts with language "C".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "automation/object.h"
#include "conexiondao.h"
#include "general.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;
using automation::Variant;

namespace {

// Takes the recordset by value and gives an empty string when there is no row, so "no row" and
// "empty first field" compare alike; the tests only use it where a row or a non-empty value is
// expected.
std::string Primero(dao::Recordset rs) { return rs.eof() ? std::string() : rs.field(0).toString(); }

struct Apertura {
  const char* nombre;
  std::function<void(cConexionDAO&, const std::string&)> abrir;
  // A read through the handle that the open fills.
  std::function<dao::Recordset(cConexionDAO&)> leer;
  // True for AbrirBDAux: the good file is then the reference copy instead of the user copy, and
  // isAuxOpen is checked instead of isOpen.
  bool aux;
};

const Apertura kAperturas[] = {
    {"InicializaBD", [](cConexionDAO& c, const std::string& p) { c.InicializaBD(p); },
     [](cConexionDAO& c) { return c.openRecordset("SELECT T00_Idioma FROM T00_GENERAL"); }, false},
    {"AbrirBD", [](cConexionDAO& c, const std::string& p) { c.AbrirBD(p); },
     [](cConexionDAO& c) { return c.openRecordset("SELECT T00_Idioma FROM T00_GENERAL"); }, false},
    {"AbrirBDAux", [](cConexionDAO& c, const std::string& p) { c.AbrirBDAux(p); },
     [](cConexionDAO& c) { return c.openRecordsetAux("SELECT T07_CAS FROM T07_SIGLASVIA"); }, true},
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Apertura& a, std::ostream* os) { *os << a.nombre; }

class AperturaTest : public ::testing::TestWithParam<Apertura> {};

TEST_P(AperturaTest, MissingFileRaisesNamingItAndCreatesNothing) {
  testsupport::TempDir dir;
  // Two kinds of missing path: a file absent from an existing folder, and a file in a folder that
  // does not exist. An open must create neither the file nor a -journal file beside it.
  for (const std::string& ruta : {dir.file("NoExiste.mdb"), dir.file("falta/ZelvMod.mdb")}) {
    cConexionDAO cn;
    try {
      GetParam().abrir(cn, ruta);
      FAIL() << "opened " << ruta;
    } catch (const automation::Error& e) {
      // The error text must contain the full path, so the client can see which file failed.
      EXPECT_NE(e.description().find(ruta), std::string::npos) << e.description();
    }
    EXPECT_FALSE(fs::exists(ruta));
    EXPECT_FALSE(fs::exists(ruta + "-journal"));
  }
}

// After a failed open the handle points at no file: nothing is read from or
// written to the file that was open before.
TEST_P(AperturaTest, FailedOpenLeavesNoHandleOnEarlierFile) {
  testsupport::Tablas t;
  const std::string buena = GetParam().aux ? t.lec() : t.mod();
  cConexionDAO cn;
  GetParam().abrir(cn, buena);
  EXPECT_FALSE(Primero(GetParam().leer(cn)).empty());

  // The same object that just read successfully now gets a bad path.
  EXPECT_THROW(GetParam().abrir(cn, t.folder() + "/NoExiste.mdb"), automation::Error);
  EXPECT_EQ(GetParam().aux ? cn.isAuxOpen() : cn.isOpen(), false);
  EXPECT_THROW(GetParam().leer(cn), automation::Error);
  // Only the main handle takes statements. After the refused UPDATE, reopening the good file still
  // reads "C", which shows the failed open left nothing written.
  if (!GetParam().aux) {
    EXPECT_THROW(cn.execute("UPDATE T00_GENERAL SET T00_Idioma = ?1", {Variant("E")}), automation::Error);
    cn.InicializaBD(buena);
    EXPECT_EQ(Primero(cn.openRecordset("SELECT T00_Idioma FROM T00_GENERAL")), "C");
  }
}

// The third argument turns each row's nombre into the test name, such as
// Conexion/AperturaTest.AbrirBDAux.
INSTANTIATE_TEST_SUITE_P(Conexion, AperturaTest, ::testing::ValuesIn(kAperturas),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The reference database is only read: the auxiliary handle and a main
// handle opened read-only refuse a change, and the file keeps its rows.
TEST(Conexion, ReferenceDatabaseOpensReadOnly) {
  testsupport::Tablas t;
  cConexionDAO cn;
  cn.AbrirBDAux(t.lec());
  // The auxiliary handle refuses a DELETE even when it is sent as a query.
  EXPECT_THROW(cn.openRecordsetAux("DELETE FROM T07_SIGLASVIA"), automation::Error);
  // InicializaBD can also open the reference copy, here read-only. The positive count afterwards
  // shows that neither DELETE removed rows.
  cn.InicializaBD(t.lec(), cConexionDAO::Mode::ReadOnly);
  EXPECT_THROW(cn.execute("DELETE FROM T07_SIGLASVIA"), automation::Error);
  EXPECT_GT(cn.openRecordset("SELECT COUNT(*) FROM T07_SIGLASVIA").field(0).toLong(), 0);

  // Without a mode the user copy opens writable, and execute returns the number of rows changed: 1
  // for the single T00_GENERAL row.
  cn.InicializaBD(t.mod());
  EXPECT_EQ(cn.execute("UPDATE T00_GENERAL SET T00_Idioma = ?1", {Variant("E")}), 1);
  EXPECT_EQ(Primero(cn.openRecordset("SELECT T00_Idioma FROM T00_GENERAL")), "E");
}

// Statements the engine cannot run raise, whether run or opened as a query.
TEST(Conexion, EngineFailuresRaise) {
  testsupport::Tablas t;
  cConexionDAO cn;
  cn.InicializaBD(t.mod());
  // An unknown table, an unknown column, a syntax error and an insert the engine rejects. Each
  // must raise both from execute and from openRecordset.
  for (const char* sql : {"UPDATE NoExiste SET a = 1", "SELECT NoExiste FROM T00_GENERAL", "SELEC 1",
                          "INSERT INTO T00_GENERAL (T00_Idioma) VALUES (NULL)"}) {
    try {
      cn.execute(sql);
      ADD_FAILURE() << "execute ran: " << sql;
    } catch (const automation::Error& e) {
      // Engine errors carry source "DAO" and a number at or above dao::ErrorBase, which keeps them
      // apart from other automation errors.
      EXPECT_EQ(e.source(), "DAO") << sql;
      EXPECT_GE(e.number(), dao::ErrorBase) << sql;
    }
    EXPECT_THROW(cn.openRecordset(sql), automation::Error) << sql;
  }
  // The count stays 1, so the rejected INSERT added nothing.
  EXPECT_EQ(Primero(cn.openRecordset("SELECT COUNT(*) FROM T00_GENERAL")), "1");
}

TEST(Conexion, UpdateMatchingNoRowIsNoError) {
  testsupport::Tablas t;
  cConexionDAO cn;
  cn.InicializaBD(t.mod());
  // An UPDATE whose WHERE matches no row returns 0 instead of raising.
  EXPECT_EQ(cn.execute("UPDATE T02_COMUNDECLA SET T02_MODELO = ?1 WHERE T02_CSDE = ?2",
                       {Variant("430"), Variant(int32_t{999})}),
            0);
}

// Closing what is not open does nothing; a statement with nothing open raises.
TEST(Conexion, CerrarIsHarmlessAndClosedHandleRaises) {
  testsupport::Tablas t;
  cConexionDAO cn;
  // Closing either handle on a new object is allowed.
  EXPECT_NO_THROW(cn.Cerrar());
  EXPECT_NO_THROW(cn.CerrarAux());
  cn.InicializaBD(t.mod());
  cn.Cerrar();
  EXPECT_NO_THROW(cn.Cerrar());
  EXPECT_FALSE(cn.isOpen());
  EXPECT_THROW(cn.execute("UPDATE T00_GENERAL SET T00_Idioma = 'E'"), automation::Error);
  EXPECT_THROW(cn.openRecordset("SELECT 1"), automation::Error);
  // The auxiliary query raises too, because only the main file was ever opened.
  EXPECT_THROW(cn.openRecordsetAux("SELECT 1"), automation::Error);
}

// A member that failed may leave both files open; the next member's start
// closes them.
TEST(Conexion, InicializaBDReplacesWhatAnEarlierMemberLeftOpen) {
  testsupport::Tablas t;
  cConexionDAO cn;
  cn.InicializaBD(t.mod());
  cn.AbrirBDAux(t.lec());
  // Reopening the main file also closes the auxiliary handle left open before, so each member
  // starts with only its own file open.
  cn.InicializaBD(t.mod());
  EXPECT_TRUE(cn.isOpen());
  EXPECT_FALSE(cn.isAuxOpen());
}

TEST(Conexion, TransactionRollsBackUnlessCommitted) {
  testsupport::Tablas t;
  cConexionDAO cn;
  cn.InicializaBD(t.mod());
  const char* insertar = "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_MODELO) VALUES (?1, '430')";
  {
    // tr goes out of scope without commit, so the insert of 1 is rolled back.
    auto tr = cn.transaction();
    cn.execute(insertar, {Variant(int32_t{1})});
  }
  {
    auto tr = cn.transaction();
    cn.execute(insertar, {Variant(int32_t{2})});
    tr.commit();
  }
  // Only "2" remains: the copy's T02_COMUNDECLA starts empty and only the committed insert is
  // left.
  EXPECT_EQ(Primero(cn.openRecordset("SELECT group_concat(T02_CSCO) FROM T02_COMUNDECLA")), "2");
}

// Each thread has its own connection.
TEST(Conexion, OneConnectionPerThread) {
  testsupport::Tablas t;
  // gConexion gives each thread its own object. The other thread's object has a different address
  // and starts closed, while this thread's stays open.
  gConexion().InicializaBD(t.mod());
  cConexionDAO* principal = &gConexion();
  cConexionDAO* otro = nullptr;
  bool otroAbierto = true;
  std::thread hilo([&] {
    otro = &gConexion();
    otroAbierto = gConexion().isOpen();
  });
  hilo.join();
  EXPECT_NE(otro, principal);
  EXPECT_FALSE(otroAbierto);
  EXPECT_TRUE(gConexion().isOpen());
  // The thread's connection outlives the test, so it is closed here to leave no file open for
  // later tests.
  gConexion().Cerrar();
}

}  // namespace
