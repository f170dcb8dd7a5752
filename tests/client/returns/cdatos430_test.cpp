// The model 430 return record through the real data server: the new-return
// reset with the rate in force, the quotas, the save and the load, the check.
#include "returns/cdatos430.h"

#include <gtest/gtest.h>

#include "automation/object.h"
#include "common/registros.h"
#include "declaraciones_fixture.h"
#include "returns/cdecresumen.h"

namespace {

class Datos430Test : public DeclaracionesTest {
 protected:
  // gDecResumen on a new model 430 return of the declarant.
  void Periodo(int16_t ejercicio, uint8_t mes) const {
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
    cDatos430& d = gDatos430();
    d.CSDE = 99;
    d.RECTIFICA = QStringLiteral("X");
    d.BASELIQ = d.CUOTALIQ = d.BASEREC = d.CUOTAREC = d.BASETOT = d.CUOTATOT = 555;
    d.TIPOLIQ = d.TIPOTOT = 400;
  }

  static int32_t Guardar() {
    automation::Variant reg = gDatos430().RegGuardar430();
    return gDatos430().GuardarDeclaracion(reg);
  }
};

TEST_F(Datos430Test, ANewReturnSavesItsBaseQuotaAndTotals) {
  Periodo(2003, 6);
  Ensuciar();
  cDatos430& d = gDatos430();
  d.SetMODO(ModoDeclaracion::Alta);
  EXPECT_EQ(d.CSDE, 0);
  EXPECT_EQ(d.TIPOLIQ, 600);
  EXPECT_EQ(d.TIPOTOT, 600);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  EXPECT_EQ(d.BASELIQ, 0);
  EXPECT_EQ(d.CUOTATOT, 0);

  d.BASELIQ = 123456;
  d.CalcularCuotas();
  EXPECT_EQ(d.CUOTALIQ, 7407);
  EXPECT_EQ(d.BASETOT, 123456);
  EXPECT_EQ(d.CUOTATOT, 7407);

  const double antes = Cuenta("430");
  const int32_t clave = Guardar();
  ASSERT_GT(clave, 0);
  EXPECT_EQ(d.CSDE, 0) << "the key travels only through the result";
  EXPECT_EQ(Cuenta("430"), antes + 1);
  const std::vector<automation::Variant> k{clave};
  EXPECT_EQ(Valor("SELECT T03_BASELIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 123456.0);
  EXPECT_EQ(Valor("SELECT T03_CUOTALIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 7407.0);
  EXPECT_EQ(Valor("SELECT T03_BASETOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 123456.0);
  EXPECT_EQ(Valor("SELECT T03_CUOTATOT FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toDouble(), 7407.0);
  EXPECT_FLOAT_EQ(Valor("SELECT T03_TIPOLIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", k).toSingle(), 6.0f);
  EXPECT_EQ(Valor("SELECT T02_PERIODO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", k).toLong(), 6);
  EXPECT_EQ(Valor("SELECT T02_MODELO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", k).toString(), "430");

  // Loaded again into a record holding something else, it reads the same.
  Ensuciar();
  d.CSDE = clave;
  d.CargarDeclaracion(clave);
  EXPECT_EQ(d.CSDE, clave);
  EXPECT_TRUE(d.RECTIFICA.isEmpty());
  EXPECT_EQ(d.BASELIQ, 123456);
  EXPECT_EQ(d.TIPOLIQ, 600);
  EXPECT_EQ(d.CUOTALIQ, 7407);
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

  d.SetMODO(ModoDeclaracion::Consulta);
  d.CSDE = clave;
  d.RECTIFICA = QStringLiteral("X");
  d.BASEREC = -200;
  d.CUOTAREC = -12;
  d.CalcularCuotas();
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
    int32_t tasa;
    int64_t base;
    int64_t cuota;
  } casos[] = {
      {"6,10 % of 5,00", 2030, 3, 610, 500, 31},
      {"6,10 % of 100.000.000,00", 2030, 12, 610, 10000000000, 610000000},
      {"the month before the change", 2030, 2, 800, 500, 40},
      {"no rate before 1997", 1990, 5, 0, 123456, 0},
  };
  for (const auto& c : casos) {
    Periodo(c.ejercicio, c.mes);
    cDatos430& d = gDatos430();
    d.SetMODO(ModoDeclaracion::Alta);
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
  gMdbLec = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  cDatos430& d = gDatos430();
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

  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  EXPECT_THROW(d.CargarDeclaracion(99), automation::Error);
  EXPECT_EQ(d.BASELIQ, 555);
  EXPECT_EQ(d.RECTIFICA, QStringLiteral("X"));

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
  const int32_t clave = Comun(2003, 1, 4, "430");
  Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ, T03_CUOTALIQ, T03_BASEREC, T03_TIPOLIQ) "
      "VALUES (?1, 1234.5, -0.5, 0.4, 6.125)",
      {clave});
  cDatos430& d = gDatos430();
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
  for (const auto& c : casos) {
    d.RECTIFICA = QString::fromLatin1(c.rectifica);
    d.BASELIQ = c.baseliq;
    d.BASEREC = c.baserec;
    d.CUOTAREC = c.cuotarec;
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
  ReiniciarGlobales();
  EXPECT_EQ(gDatos430().CSDE, 0);
  EXPECT_EQ(gDatos430().BASELIQ, 0);
  EXPECT_TRUE(gDatos430().MODO().isEmpty());
}

}  // namespace
