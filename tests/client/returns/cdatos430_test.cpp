// The model 430 return record through the real data server: the new-return
// reset with the rate in force, the quotas, the save and the load, the check.
#include "returns/cdatos430.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "automation/object.h"
#include "common/registros.h"
#include "dao/dao.h"
#include "declaraciones_fixture.h"
#include "forms/dialogs.h"
#include "ground/errores.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "returns/cdecresumen.h"
#include "support/limites.h"
#include "support/lockwaits.h"

namespace {

// Drives the global model 430 record, gDatos430, against the DeclaracionesTest fixture's database.
// Periodo fills gDecResumen with the period of a new return; SetMODO(Alta) resets the record and
// fetches the rate in force; CalcularCuotas derives the quotas and totals; Guardar packs
// RegGuardar430 and passes it to GuardarDeclaracion. CargarDeclaracion reads a stored return back,
// and RegValidacion430 feeds the server's check. Amounts and rates are integers in hundredths, so
// 600 is a rate of 6,00 % and 123456 is 1.234,56. The last two tests make a save fail, once by
// replacing the database and once by capping the file size.
class Datos430Test : public DeclaracionesTest {
 protected:
  // gDecResumen on a new model 430 return of the declarant.
  void Periodo(int16_t ejercicio, uint8_t mes) const {
    // Sets the declarant, year, monthly periodicity, month, model and typology. The save record
    // reads the declarant and period from here, as the CSCO and PERIODO checks of the save record
    // show.
    cDecResumen& r = gDecResumen();
    r.CSCO = csco_;
    r.EJERCICIO = ejercicio;
    r.PERIODICIDAD = 1;
    r.PERIODO = mes;
    r.MODELO = QStringLiteral("430");
    r.TIPOLOGIA = 1;
  }

  // The record with a previous return's values in every member.
  static void Ensuciar() {
    // Uses values that no reset or load produces by chance, 555 in every amount and a rate of 400,
    // so a test can tell whether each member was overwritten.
    cDatos430& d = gDatos430();
    d.CSDE = 99;
    d.RECTIFICA = QStringLiteral("X");
    d.BASELIQ = d.CUOTALIQ = d.BASEREC = d.CUOTAREC = d.BASETOT = d.CUOTATOT = 555;
    d.TIPOLIQ = d.TIPOTOT = 400;
  }

  // Returns the key the server gives the saved return. The record's CSDE is not updated, so
  // callers must keep the key from this result.
  static int32_t Guardar() {
    automation::Variant reg = gDatos430().RegGuardar430();
    return gDatos430().GuardarDeclaracion(reg);
  }
};

TEST_F(Datos430Test, ANewReturnSavesItsBaseQuotaAndTotals) {
  Periodo(2003, 6);
  Ensuciar();
  cDatos430& d = gDatos430();
  // Alta clears the key, the rectification mark and every amount, and puts the rate in force for
  // June 2003, 600 (6,00 %), into both rate members.
  d.SetMODO(ModoDeclaracion::Alta);
  EXPECT_EQ(d.CSDE, 0);
  EXPECT_EQ(d.TIPOLIQ, 600);
  EXPECT_EQ(d.TIPOTOT, 600);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  EXPECT_EQ(d.BASELIQ, 0);
  EXPECT_EQ(d.CUOTATOT, 0);

  d.BASELIQ = 123456;
  // 123456 at 6,00 % is 7407.36 hundredths, kept as 7407. With no rectification the totals equal
  // the settlement base and quota.
  d.CalcularCuotas();
  EXPECT_EQ(d.CUOTALIQ, 7407);
  EXPECT_EQ(d.BASETOT, 123456);
  EXPECT_EQ(d.CUOTATOT, 7407);

  // Counting before and after shows that the save added exactly one model 430 return.
  const double antes = Cuenta("430");
  const int32_t clave = Guardar();
  ASSERT_GT(clave, 0);
  EXPECT_EQ(d.CSDE, 0) << "the key travels only through the result";
  EXPECT_EQ(Cuenta("430"), antes + 1);
  const std::vector<automation::Variant> k{clave};
  // Amounts are stored as the same number of hundredths, 123456.0. The rate is stored divided by
  // 100, so 600 is stored as 6.0.
  EXPECT_EQ(Valor("SELECT T03_BASELIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 123456.0);
  EXPECT_EQ(Valor("SELECT T03_CUOTALIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 7407.0);
  EXPECT_EQ(Valor("SELECT T03_BASETOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 123456.0);
  EXPECT_EQ(Valor("SELECT T03_CUOTATOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 7407.0);
  EXPECT_FLOAT_EQ(Valor("SELECT T03_TIPOLIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toSingle(), 6.0f);
  // The period and model go to the common table T02 under the same key, taken from gDecResumen.
  EXPECT_EQ(Valor("SELECT T02_PERIODO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", k).toLong(), 6);
  EXPECT_EQ(Valor("SELECT T02_MODELO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", k).toString(), "430");

  // Loaded again into a record holding something else, it reads the same.
  Ensuciar();
  // CargarDeclaracion does not set CSDE (a later load of a missing return keeps 99), so the key is
  // set here by hand.
  d.CSDE = clave;
  d.CargarDeclaracion(clave);
  EXPECT_EQ(d.CSDE, clave);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  EXPECT_EQ(d.BASELIQ, 123456);
  EXPECT_EQ(d.TIPOLIQ, 600);
  EXPECT_EQ(d.CUOTALIQ, 7407);
  // The rectification members, dirtied to 555, come back as the stored zeros.
  EXPECT_EQ(d.BASEREC, 0);
  EXPECT_EQ(d.CUOTAREC, 0);
  EXPECT_EQ(d.BASETOT, 123456);
  EXPECT_EQ(d.TIPOTOT, 600);
  EXPECT_EQ(d.CUOTATOT, 7407);
}

TEST_F(Datos430Test, SavingAStoredReturnUpdatesItWithoutCountingItAgain) {
  Periodo(2003, 6);
  cDatos430& d = gDatos430();
  d.SetMODO(ModoDeclaracion::Alta);
  d.BASELIQ = 1000;
  d.CalcularCuotas();
  const int32_t clave = Guardar();
  const double cuenta = Cuenta("430");

  // Consultation mode only records the mode, so the save sends the key and amounts set here.
  d.SetMODO(ModoDeclaracion::Consulta);
  d.CSDE = clave;
  d.RECTIFICA = QStringLiteral("X");
  d.BASEREC = -200;
  d.CUOTAREC = -12;
  // The rectification lowers the totals: base 1000 − 200 = 800, and quota 60 − 12 = 48, where 60
  // is 1000 at 6,00 %.
  d.CalcularCuotas();
  // Given a key, the save updates that row and returns the same key, and the count of 430 returns
  // does not change.
  EXPECT_EQ(Guardar(), clave);
  EXPECT_EQ(Cuenta("430"), cuenta);
  const std::vector<automation::Variant> k{clave};
  EXPECT_EQ(Valor("SELECT T03_RECTIFICA FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toString(), "X");
  EXPECT_EQ(Valor("SELECT T03_BASETOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 800.0);
  EXPECT_EQ(Valor("SELECT T03_CUOTATOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 48.0);
}

TEST_F(Datos430Test, TheRateInForceIsTakenInWholeHundredths) {
  // A rate whose single-precision value lies just below its two decimals.
  SqlLec("INSERT INTO T09_TIPOS (T09_EJERCICIO, T09_PERIODO, T09_TIPO) VALUES (2030, 3, 6.10)");
  const struct {
    const char* caso;
    int16_t ejercicio;
    uint8_t mes;
    // Rate in hundredths of a percent. The expected 610, not 609, shows that the stored single is
    // brought to the nearest whole hundredth rather than cut.
    int32_t tasa;
    int64_t base;
    int64_t cuota;
  } casos[] = {
      {"6,10 % of 5,00", 2030, 3, 610, 500, 31},
      {"6,10 % of 100.000.000,00", 2030, 12, 610, 10000000000, 610000000},
      {"the month before the change", 2030, 2, 800, 500, 40},
      {"no rate before 1997", 1990, 5, 0, 123456, 0},
  };
  // Quotas by case: 500 at 6,10 % is 30.5, kept as 31. 10000000000 at 6,10 % is exactly 610000000.
  // February 2030 still uses 8,00 %, so 500 gives 40. 1990 has no rate, so the quota is 0.
  for (const auto& c : casos) {
    Periodo(c.ejercicio, c.mes);
    cDatos430& d = gDatos430();
    d.SetMODO(ModoDeclaracion::Alta);
    // The settlement rate and the total rate both take the same rate in force.
    EXPECT_EQ(d.TIPOLIQ, c.tasa) << c.caso;
    EXPECT_EQ(d.TIPOTOT, c.tasa) << c.caso;
    d.BASELIQ = c.base;
    d.CalcularCuotas();
    EXPECT_EQ(d.CUOTALIQ, c.cuota) << c.caso;
  }
}

TEST_F(Datos430Test, AFailedRateFetchLeavesNoPreviousKeyOrAmount) {
  Periodo(2003, 6);
  Ensuciar();
  // Points the rate database at a file that does not exist, so the rate fetch inside SetMODO
  // fails.
  gMdbLec = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  cDatos430& d = gDatos430();
  // The throw comes after the reset: the mode is Alta and the key, mark and amounts are cleared.
  // The rate keeps the dirty 400 because it is only written when the fetch succeeds.
  EXPECT_THROW(d.SetMODO(ModoDeclaracion::Alta), automation::Error);
  EXPECT_EQ(d.MODO(), ModoDeclaracion::Alta);
  EXPECT_EQ(d.CSDE, 0);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  for (int64_t importe : {d.BASELIQ, d.CUOTALIQ, d.BASEREC, d.CUOTAREC, d.BASETOT, d.CUOTATOT})
    EXPECT_EQ(importe, 0);
  EXPECT_EQ(d.TIPOLIQ, 400);
}

TEST_F(Datos430Test, ModeCAndFailedOrEmptyLoads) {
  Ensuciar();
  cDatos430& d = gDatos430();
  d.SetMODO(ModoDeclaracion::Consulta);
  EXPECT_EQ(d.CSDE, 99) << "C only records the mode";
  EXPECT_EQ(d.BASELIQ, 555);

  // With the data database missing, the load throws before changing anything, so the dirty 555 and
  // X survive.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  EXPECT_THROW(d.CargarDeclaracion(99), automation::Error);
  EXPECT_EQ(d.BASELIQ, 555);
  EXPECT_EQ(d.RECTIFICA, QStringLiteral("X"));

  // On the real database, loading a key that has no row clears every amount, the mark and both
  // rates to zero, but leaves CSDE alone.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/ZelvMod.mdb");
  d.CargarDeclaracion(12345);  // no such return
  EXPECT_EQ(d.CSDE, 99);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  for (int64_t importe : {d.BASELIQ, d.CUOTALIQ, d.BASEREC, d.CUOTAREC, d.BASETOT, d.CUOTATOT})
    EXPECT_EQ(importe, 0);
  EXPECT_EQ(d.TIPOLIQ, 0);
  EXPECT_EQ(d.TIPOTOT, 0);
}

TEST_F(Datos430Test, StoredFractionsOfAHundredthLoadRoundedHalfAwayFromZero) {
  // Comun adds the common row of a monthly return for April 2003 and gives its key. The 430 row is
  // then written with fractions of a hundredth.
  const int32_t clave = Comun(2003, 1, 4, "430");
  Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ, T03_CUOTALIQ, T03_BASEREC, T03_TIPOLIQ) "
      "VALUES (?1, 1234.5, -0.5, 0.4, 6.125)",
      {clave});
  cDatos430& d = gDatos430();
  // Amounts load as stored, rounded half away from zero: 1234.5 becomes 1235, −0.5 becomes −1 and
  // 0.4 becomes 0. The rate is multiplied by 100 first, so 6.125 becomes 612.5 and then 613.
  d.CargarDeclaracion(clave);
  EXPECT_EQ(d.BASELIQ, 1235);
  EXPECT_EQ(d.CUOTALIQ, -1);
  EXPECT_EQ(d.BASEREC, 0);
  EXPECT_EQ(d.TIPOLIQ, 613);
}

TEST_F(Datos430Test, TheServersCheckOfTheAmounts) {
  const struct {
    const char* caso;
    const char* rectifica;
    int64_t baseliq, baserec, cuotarec;
    int16_t codigo;
  } casos[] = {
      {"rectifying with a quota", "X", 0, 0, 500, 0},     {"rectifying with nothing", "X", 1000, 0, 0, 1},
      {"X between blanks", " X ", 1000, 0, 0, 1},         {"nothing at all", "", 0, 0, 0, 2},
      {"a rectification amount alone", "", 0, 300, 0, 0}, {"a base", "", 1000, 0, 0, 0},
  };
  cDatos430& d = gDatos430();
  // Codes from the cases: 0 means the amounts pass. 1 means the mark is X (surrounding blanks
  // ignored) with no rectification quota, even when there is a base. 2 means no mark and no amount
  // at all. A base or a rectification amount on its own is enough to pass.
  for (const auto& c : casos) {
    d.RECTIFICA = QString::fromLatin1(c.rectifica);
    d.BASELIQ = c.baseliq;
    d.BASEREC = c.baserec;
    d.CUOTAREC = c.cuotarec;
    // The validation record is built from the current members, and its size is fixed at
    // RegValidacion430::kCampos.
    automation::Variant reg = d.RegValidacion430();
    ASSERT_EQ(reg.array().count(), RegValidacion430::kCampos);
    EXPECT_EQ(d.ValidarDatos430(reg), c.codigo) << c.caso;
  }
}

TEST_F(Datos430Test, TheSaveRecordCarriesTheDeclarantAndTheTypesTheServerReads) {
  Periodo(2004, 3);
  cDatos430& d = gDatos430();
  d.CSDE = 7;
  d.TIPOLIQ = 610;
  d.BASELIQ = 500;
  // The array has one empty slot after the named fields. Each value carries the automation type
  // the server reads: Long key, Integer year, Byte period, Single rate divided by 100, and Double
  // amounts.
  automation::Variant reg = d.RegGuardar430();
  const automation::Array& a = reg.array();
  ASSERT_EQ(a.count(), RegGuardar430::kCampos + 1);
  EXPECT_TRUE(a.at(RegGuardar430::kCampos).isEmpty());
  EXPECT_EQ(a.at(RegGuardar430::CSDE).type(), automation::VarType::Long);
  EXPECT_EQ(a.at(RegGuardar430::CSCO).toLong(), csco_);
  EXPECT_EQ(a.at(RegGuardar430::EJERCICIO).type(), automation::VarType::Integer);
  EXPECT_EQ(a.at(RegGuardar430::PERIODO).type(), automation::VarType::Byte);
  EXPECT_EQ(a.at(RegGuardar430::PERIODO).toByte(), 3);
  EXPECT_EQ(a.at(RegGuardar430::MODELO).toString(), "430");
  EXPECT_EQ(a.at(RegGuardar430::DeReg430(Reg430::TIPOLIQ)).type(), automation::VarType::Single);
  EXPECT_FLOAT_EQ(a.at(RegGuardar430::DeReg430(Reg430::TIPOLIQ)).toSingle(), 6.1f);
  EXPECT_EQ(a.at(RegGuardar430::DeReg430(Reg430::BASELIQ)).type(), automation::VarType::Double);
  EXPECT_EQ(a.at(RegGuardar430::DeReg430(Reg430::BASELIQ)).toDouble(), 500.0);
}

TEST_F(Datos430Test, ResetPutsTheRecordBack) {
  Ensuciar();
  gDatos430().SetMODO(ModoDeclaracion::Consulta);
  // ReiniciarGlobales resets the record even after Consulta was set: key and amounts to zero and
  // the mode to empty.
  ReiniciarGlobales();
  EXPECT_EQ(gDatos430().CSDE, 0);
  EXPECT_EQ(gDatos430().BASELIQ, 0);
  EXPECT_TRUE(gDatos430().MODO().isEmpty());
}

// Another copy of the program restores a backup while this one saves a
// return: it holds the database's write lock while it renames the copy over
// the file, as the restore does, and this save, which waited for the lock,
// goes on against the file it had open. Told as a database replaced while
// saving, in the user's language, not as a write-protected one: nothing of
// the save is stored, the restored data stays, and the next save goes to
// the restored file.
TEST_F(Datos430Test, ADatabaseReplacedWhileSavingIsToldAsSuch) {
  // Each language saves a different month, so the second language's saves do not land on the
  // period the first one already stored.
  const struct {
    const char* letra;
    uint8_t mes;
    QString texto;
  } idiomas[] = {
      {"C", 6,
       QStringLiteral(
           "Otro programa, u otra copia de este programa, ha sustituido el archivo de datos %1 mientras "
           "se guardaban los datos (por ejemplo, al restaurar una copia de seguridad): no se ha "
           "guardado nada.\nCompruebe los datos y vuelva a guardarlos.")},
      {"E", 7,
       QStringLiteral(
           "Beste programa batek, edo programa honen beste kopia batek, %1 datu-fitxategia ordeztu du "
           "datuak gordetzen ari zirela (adibidez, segurtasun kopia bat leheneratzean): ez da ezer "
           "gorde.\nEgiaztatu datuak eta gorde itzazu berriro.")},
  };
  const QString copia = carpeta() + QStringLiteral("/ZelvMod_bak.mdb");
  for (const auto& i : idiomas) {
    SCOPED_TRACE(i.letra);
    EstablecerIdioma(QLatin1String(i.letra));
    Periodo(2003, i.mes);
    gDatos430().SetMODO(ModoDeclaracion::Alta);
    gDatos430().BASELIQ = 123456;
    gDatos430().CalcularCuotas();
    // The backup: the data as they are, and a declarant of its own.
    QFile::remove(copia);
    // The backup starts as a copy of the user database plus one declarant that only it holds.
    // Finding that declarant afterwards proves that the restored file is the one in place.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(mod()), copia));
    {
      dao::Database db(copia.toStdString(), dao::Database::Mode::ReadWrite);
      db.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('B1234567A', 'DE LA COPIA')");
    }
    const double antes = Cuenta("430");
    const automation::Variant devoluciones = Valor("SELECT COUNT(*) FROM T03_430DECLA");

    // Plays the restoring program: a second connection takes the write lock with BEGIN IMMEDIATE
    // before the save starts, so the save has to wait.
    std::optional<dao::Database> restauracion(std::in_place, mod(), dao::Database::Mode::ReadWrite);
    restauracion->execute("BEGIN IMMEDIATE");
    // LockWaitWatch runs this callback while the save waits. It renames the backup over the
    // database and closes the connection, which releases the lock. The has_value check makes it
    // act only once.
    const testsupport::LockWaitWatch espera([&] {
      if (!restauracion) return;
      ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), mod().c_str()), 0);
      restauracion.reset();
    });
    // Messages shown so far; MostrarError must add exactly one.
    const qsizetype cajas = responder_.boxes().size();
    try {
      Guardar();
      ADD_FAILURE() << "saved";
    } catch (const std::exception& e) {
      // Turns the exception into the user's message box, which responder_ records.
      MostrarError(e);
    }
    ASSERT_FALSE(restauracion.has_value()) << "the save never waited";
    ASSERT_EQ(responder_.boxes().size(), cajas + 1);
    // %1 is replaced by the database path.
    EXPECT_EQ(responder_.boxes().back().text, i.texto.arg(QString::fromStdString(mod())));
    // The backup's declarant is present, and neither the 430 count nor the T03 row count has
    // grown, so nothing of the failed save reached the restored file.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_DNI = 'B1234567A'").toLong(), 1);
    EXPECT_EQ(Cuenta("430"), antes);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM T03_430DECLA").toLong(), devoluciones.toLong());

    // A save after the failure goes to the restored file and counts as one new return.
    EXPECT_GT(Guardar(), 0);
    EXPECT_EQ(Cuenta("430"), antes + 1);
    // Removed so that, after the next language's copy and insert, this declarant counts 1 again.
    Sql("DELETE FROM T01_DECLARANTES WHERE T01_DNI = 'B1234567A'");
  }
}

// Saves of new returns with the size the system allows a file (ulimit -f) at
// the user database's size: the first save the file cannot hold without
// growing is refused as it commits, told by the system's reason, naming the
// database, and nothing of it is stored; so is the next, in the other
// language. In a process of its own, set up as the program sets itself up.
TEST_F(Datos430Test, ASaveTheFileCannotHoldIsToldByItsReason) {
  const auto guardar = [this] {
    ::signal(SIGXFSZ, SIG_DFL);
    PrepararProceso();
    // Caps the file size at the database's current size, so the first save that needs to grow the
    // file fails. If the limit cannot be set, the child exits with 2, which EXPECT_EXIT reports as
    // a failure.
    const testsupport::Limite limite(RLIMIT_FSIZE, QFileInfo(gMdbMod).size());
    if (!limite.valido()) ::_exit(2);
    const struct {
      const char* letra;
      QString texto;
    } idiomas[] = {
        {"C",
         QStringLiteral("El sistema no ha permitido leer o escribir el archivo de datos %1: El fichero es "
                        "demasiado grande.\nLo que ya estaba guardado sigue guardado. Resuelva la causa y "
                        "vuelva a intentarlo; si el error se repite, consulte al servicio de asistencia.")},
        {"E",
         QStringLiteral("Sistemak ez du utzi %1 datu-fitxategia irakurtzen edo idazten: Fitxategia "
                        "handiegia da.\nLehendik gordeta zegoena gordeta dago oraindik. Konpondu "
                        "arrazoia eta saiatu berriro; errorea errepikatzen bada, jo laguntza-zerbitzura.")},
    };
    // A period of its own for each return, across the years the program accepts.
    int periodo = 0;
    // periodo carries across languages, so the second language starts after the period the first
    // one had refused.
    for (const auto& i : idiomas) {
      SCOPED_TRACE(i.letra);
      EstablecerIdioma(QLatin1String(i.letra));
      const qsizetype cajas = responder_.boxes().size();
      double guardadas = Cuenta("430");
      // Saves new returns period after period until one of them produces an error box. 12 × 25
      // caps the loop at 300 periods, 2003 to 2027.
      for (; responder_.boxes().size() == cajas && periodo < 12 * 25; ++periodo) {
        Periodo(static_cast<int16_t>(2003 + periodo / 12), static_cast<uint8_t>(1 + periodo % 12));
        gDatos430().SetMODO(ModoDeclaracion::Alta);
        gDatos430().BASELIQ = 123456;
        gDatos430().CalcularCuotas();
        try {
          Guardar();
          // Counts only saves that returned, so guardadas is what the database should hold after
          // the refused save.
          ++guardadas;
        } catch (const std::exception& e) {
          MostrarError(e);
        }
      }
      if (responder_.boxes().size() != cajas + 1) {
        ADD_FAILURE() << "no save refused";
        break;
      }
      EXPECT_EQ(responder_.boxes().back().text, i.texto.arg(gMdbMod));
      // The refused save stored nothing: the count equals the number of successful saves.
      EXPECT_EQ(Cuenta("430"), guardadas);
    }
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  // In gtest's threadsafe style the child re-runs the test binary for this test rather than
  // forking the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if no expectation failed inside it, so its failures are reported
  // through this exit code.
  EXPECT_EXIT(guardar(), testing::ExitedWithCode(0), "");
}

}  // namespace
