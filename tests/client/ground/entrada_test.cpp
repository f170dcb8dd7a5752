// The start-up values through the real data server, on fresh copies of the
// shipped databases.
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include "automation/object.h"
#include "declarants/cdecdatos.h"
#include "forms/controlhelpers.h"
#include "forms/listview.h"
#include "globales_limpios.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/listas.h"
#include "ground/rutas.h"
#include "returns/cdecresumen.h"
#include "support/testsupport.h"

namespace {

// Each test runs on its own fresh copies of the databases, so rows added by one test never reach
// another.
class EntradaTest : public testing::Test {
 protected:
  EntradaTest() {
    // Both database globals name the copies held by tablas_, so the client and the sqlite3 helpers
    // below read and write the same files.
    gMdbMod = QString::fromStdString(tablas_.mod());
    gMdbLec = QString::fromStdString(tablas_.lec());
    // Language 0 is the one with letter C and Spanish dates, as the first test's steps show.
    UsarIdioma(0);
  }

  // Runs a statement on one of the copies, as setup only.
  static void Sql(const std::string& fichero, const char* sql) {
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // GTEST_SKIP here only leaves Sql; the calling test goes on running and is reported as
    // skipped.
    if (sqlite3.isEmpty()) GTEST_SKIP() << "sqlite3 is not installed";
    // Any exit code other than 0, from an SQL error or from a process that cannot start, fails the
    // setup and shows the statement.
    ASSERT_EQ(QProcess::execute(sqlite3, {QString::fromStdString(fichero), QString::fromLatin1(sql)}), 0)
        << sql;
  }

  // The output of a query on one of the copies, to check what was stored.
  static QString Consulta(const std::string& fichero, const char* sql) {
    QProcess sqlite3;
    sqlite3.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                  {QString::fromStdString(fichero), QString::fromLatin1(sql)});
    sqlite3.waitForFinished();
    // Trimmed so that the line end sqlite3 prints after a single value, as in "8", does not enter
    // the comparison.
    return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
  }

  GlobalesLimpios globales_;
  testsupport::Tablas tablas_;
};

// The server's error for a file that cannot be opened, as the caller sees it.
template <class F>
void EsperarFalloDeFichero(F llamada) {
  // The call must throw; returning normally is a failure of its own.
  try {
    llamada();
    ADD_FAILURE() << "no error";
  } catch (const automation::Error& e) {
    // An error other than CannotCreateObject, and one whose text names the missing file, tells
    // that the call failed on opening the file.
    EXPECT_NE(e.number(), automation::err::CannotCreateObject) << e.what();
    EXPECT_NE(std::string(e.what()).find("NoExiste.mdb"), std::string::npos) << e.what();
  }
}

// E, then C, then E again, so that the switch is checked in both directions and back.
TEST_F(EntradaTest, IdiomaRoundTripSwitchesTheWholeClient) {
  const struct {
    const char* letra;
    int16_t idioma;
    const char* mascara;
    QLocale::Language qt;  // of Qt's own widgets
  } pasos[] = {{"E", 10000, "____/__/__", QLocale::Basque},
               {"C", 0, "__/__/____", QLocale::Spanish},
               {"E", 10000, "____/__/__", QLocale::Basque}};
  // Each step checks every place the language reaches: the stored letter, gIdioma (10000 for E, 0
  // for C), the date mask's order, and Qt's locale, whose territory stays Spain.
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.letra);
    gEntrada().SetIDI(QString::fromLatin1(p.letra));
    EXPECT_EQ(gEntrada().IDI(), QString::fromLatin1(p.letra));
    EXPECT_EQ(gIdioma, p.idioma);
    EXPECT_EQ(gFecha().fecidioma, QString::fromLatin1(p.letra));
    EXPECT_EQ(gFecha().FecVacia(), QString::fromLatin1(p.mascara));
    EXPECT_EQ(QLocale().language(), p.qt);
    EXPECT_EQ(QLocale().territory(), QLocale::Spain);

    // The letter is in the user database: a fresh reading finds it.
    CEntrada leida;
    // A new instance that reads the letter from the database proves SetIDI stored it, not only
    // kept it in memory.
    leida.LeerIdioma();
    EXPECT_EQ(leida.IDI(), QString::fromLatin1(p.letra));
  }
}

TEST_F(EntradaTest, ResettingTheGlobalsPutsQtsLocaleBack) {
  const QLocale antes;
  gEntrada().SetIDI(QStringLiteral("E"));
  ASSERT_EQ(QLocale().language(), QLocale::Basque);
  ReiniciarGlobales();
  EXPECT_EQ(QLocale(), antes);
}

// ModificarIdioma and LeerIdioma change only the instance's letter: gIdioma and the date language
// stay at C.
TEST_F(EntradaTest, LeerIdiomaLeavesTheLanguageOffsetAlone) {
  CEntrada entrada;
  entrada.ModificarIdioma(QStringLiteral("E"));
  EXPECT_EQ(gIdioma, 0);
  entrada.LeerIdioma();
  EXPECT_EQ(entrada.IDI(), QStringLiteral("E"));
  EXPECT_EQ(gIdioma, 0);
  EXPECT_EQ(gFecha().fecidioma, QStringLiteral("C"));
}

TEST_F(EntradaTest, FailedStoreChangesNothing) {
  CEntrada entrada;
  entrada.SetIDI(QStringLiteral("C"));
  // SetIDI to C succeeded first, so what must stay after the failed store is C's state.
  gMdbMod = QString::fromStdString(tablas_.folder() + "/NoExiste.mdb");
  EsperarFalloDeFichero([&] { entrada.SetIDI(QStringLiteral("E")); });
  EXPECT_EQ(entrada.IDI(), QStringLiteral("C"));
  EXPECT_EQ(gIdioma, 0);
  EXPECT_EQ(gFecha().FecVacia(), QStringLiteral("__/__/____"));
  EXPECT_EQ(QLocale().language(), QLocale::Spanish);
}

TEST_F(EntradaTest, CountsDeclarants) {
  CEntrada entrada;
  // Starting from -1 shows that InicializarContadores overwrites the count: an empty table gives
  // 0, and three inserted rows give 3.
  entrada.NUMDECLA = -1;
  entrada.InicializarContadores();
  EXPECT_EQ(entrada.NUMDECLA, 0);
  Sql(tablas_.mod(),
      "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('12345678Z', 'ALFA'), "
      "('B2', 'BETA'), ('C3', 'GAMMA');");
  entrada.InicializarContadores();
  EXPECT_EQ(entrada.NUMDECLA, 3);
}

TEST_F(EntradaTest, YearAndPeriodWindow) {
  CEntrada entrada;
  entrada.LeerEjercicioPeriodoMinMax();
  EXPECT_EQ(entrada.EJERMIN, 2002);
  EXPECT_EQ(entrada.EJERMAX, 2027);
  EXPECT_EQ(entrada.PERMIN, 1);
  EXPECT_EQ(entrada.PERMAX, 13);

  // With no rows in T08_GENERAL, all four bounds fall to 0 rather than keeping 2002, 2027, 1 and
  // 13.
  Sql(tablas_.lec(), "DELETE FROM T08_GENERAL;");
  entrada.LeerEjercicioPeriodoMinMax();
  EXPECT_EQ(entrada.EJERMIN, 0);
  EXPECT_EQ(entrada.EJERMAX, 0);
  EXPECT_EQ(entrada.PERMIN, 0);
  EXPECT_EQ(entrada.PERMAX, 0);
}

// Both globals name the missing file, so every call, reading or storing, must pass the server's
// error on to its caller.
TEST_F(EntradaTest, MissingDatabaseReachesTheCaller) {
  CEntrada entrada;
  gMdbMod = QString::fromStdString(tablas_.folder() + "/NoExiste.mdb");
  gMdbLec = gMdbMod;
  EsperarFalloDeFichero([&] { entrada.InicializarContadores(); });
  EsperarFalloDeFichero([&] { entrada.LeerIdioma(); });
  EsperarFalloDeFichero([&] { entrada.LeerEjercicioPeriodoMinMax(); });
  EsperarFalloDeFichero([&] { entrada.ModificarIdioma(QStringLiteral("E")); });
}

// The shared instance holds what the start-up loads until the globals are put
// back, and then holds nothing of it.
TEST_F(EntradaTest, SharedInstanceHoldsTheStartUpValuesUntilTheReset) {
  Sql(tablas_.mod(), "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('12345678Z', 'ALFA');");
  gEntrada().SetIDI(QStringLiteral("E"));
  gEntrada().LeerEjercicioPeriodoMinMax();
  gEntrada().InicializarContadores();
  // Read through a const reference, the values loaded by the three calls are all held by the one
  // shared instance.
  const CEntrada& leida = gEntrada();
  EXPECT_EQ(leida.IDI(), QStringLiteral("E"));
  EXPECT_EQ(leida.EJERMAX, 2027);
  EXPECT_EQ(leida.NUMDECLA, 1);

  // After the reset the shared instance keeps nothing: empty letter and every bound and count at
  // 0.
  ReiniciarGlobales();
  EXPECT_TRUE(gEntrada().IDI().isEmpty());
  EXPECT_EQ(gEntrada().EJERMIN, 0);
  EXPECT_EQ(gEntrada().EJERMAX, 0);
  EXPECT_EQ(gEntrada().PERMIN, 0);
  EXPECT_EQ(gEntrada().PERMAX, 0);
  EXPECT_EQ(gEntrada().NUMDECLA, 0);
}

// The pick lists of the declarant window, read and shown.
TEST_F(EntradaTest, PickListsThroughTheReferenceService) {
  automation::Variant buffer;
  LeerProvincias(QStringLiteral("Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS ORDER BY T05_PRO_CAS"),
                 buffer);
  forms::ListView lista(QStringLiteral("lstProvincias"));
  CargarListView(&lista, buffer, {QStringLiteral("Provincia")});
  // The list's keys are "c" followed by the code, so province 20 has the key c20; municipio keys
  // start with the same "c", as checked below.
  EXPECT_EQ(lista.Count(), 52);
  EXPECT_EQ(forms::TextoDeClave(&lista, QStringLiteral("c20")), QStringLiteral("ARBELIA"));

  automation::Variant vias;
  LeerVias(QStringLiteral("Select T07_CODIGO, T07_CAS From T07_SIGLASVIA ORDER BY T07_CAS"), vias);
  forms::ListView listaVias(QStringLiteral("lstVias"));
  CargarListView(&listaVias, vias, {QStringLiteral("Vía")});
  EXPECT_EQ(forms::TextoDeClave(&listaVias, QStringLiteral("CL")).toUpper(), QStringLiteral("CALLE"));

  automation::Variant municipios;
  LeerMunicipios(QStringLiteral("Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS ORDER BY T06_NOMMUN"),
                 municipios);
  EXPECT_GT(municipios.array().count(2), 1);
  EXPECT_EQ(municipios.array().at(0, 0).toString().substr(0, 1), "c");
}

// A return goes with its model row, and the declarant's count goes down.
TEST_F(EntradaTest, BorrarDeclaracionCompletaDeletesBothRowsAndCountsDown) {
  // One declarant with NUM430 at 2 and two returns of model 430, 7 and 8, each with a row in T02
  // and one in T03.
  Sql(tablas_.mod(),
      "INSERT INTO T01_DECLARANTES (T01_CSCO, T01_DNI, T01_NOMBRE, T01_NUM430) VALUES (1, '12345678Z', "
      "'ALFA', 2);"
      "INSERT INTO T02_COMUNDECLA (T02_CSDE, T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, "
      "T02_MODELO,"
      " T02_TIPOLOGIA) VALUES (7, 1, 2005, 1, 1, '430', 1), (8, 1, 2005, 1, 2, '430', 1);"
      "INSERT INTO T03_430DECLA (T03_CSDE) VALUES (7), (8);");
  // Deleting return 7 must leave return 8 in both tables untouched and bring NUM430 from 2 down to
  // 1.
  BorrarDeclaracionCompleta(7, QStringLiteral("430"));
  EXPECT_EQ(Consulta(tablas_.mod(), "SELECT group_concat(T02_CSDE) FROM T02_COMUNDECLA;"),
            QStringLiteral("8"));
  EXPECT_EQ(Consulta(tablas_.mod(), "SELECT group_concat(T03_CSDE) FROM T03_430DECLA;"), QStringLiteral("8"));
  // CAST prints the count as an integer, whatever type SQLite stored it with.
  EXPECT_EQ(Consulta(tablas_.mod(), "SELECT CAST(T01_NUM430 AS INTEGER) FROM T01_DECLARANTES;"),
            QStringLiteral("1"));
}

}  // namespace
