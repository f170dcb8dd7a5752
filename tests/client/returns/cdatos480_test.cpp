// The model 480 return record: its boxes by number, the year's rates on the
// new-return reset, the computed boxes, and the save, load and check through
// the real data server.
#include "returns/cdatos480.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "automation/object.h"
#include "declaraciones_fixture.h"
#include "returns/cdecresumen.h"

namespace {

// Every box the record holds: the two columns of the operations table, then
// the boxes of screen 3.
std::vector<Caja480::Caja> TodasLasCajas() {
  // Exercises the global model 480 record, gDatos480, whose values are read and written by box
  // number through Caja and SetCaja, in hundredths. kLineas480 lists each line of the operations
  // table with its not-exempt and exempt boxes. TodasLasCajas gathers those boxes and the screen-3
  // boxes so that tests can sweep every box. The tests cover the Alta reset with the year's rates,
  // CalcularValores, and saving, loading and checking against the fixture's database. Ejercicio
  // sets gDecResumen to the annual period the record reads.
  std::vector<Caja480::Caja> cajas;
  for (const Linea480& l : kLineas480) cajas.insert(cajas.end(), {l.noExenta, l.exenta});
  cajas.insert(cajas.end(), {Caja480::C70_TOT, Caja480::C71_TOT, Caja480::C73_BA1, Caja480::C74_TI1,
                             Caja480::C75_CU1, Caja480::C76_BA2, Caja480::C77_TI2, Caja480::C78_CU2,
                             Caja480::C79_BA3, Caja480::C80_CU3, Caja480::C81_RES});
  return cajas;
}

class Datos480Test : public DeclaracionesTest {
 protected:
  // Annual return: periodicity 2, period 12 and typology 2, the same values Comun(2003, 2, 12,
  // "480") stores.
  void Ejercicio(int16_t ejercicio) const {
    cDecResumen& r = gDecResumen();
    r.CSCO = csco_;
    r.EJERCICIO = ejercicio;
    r.PERIODICIDAD = 2;
    r.PERIODO = 12;
    r.MODELO = QStringLiteral("480");
    r.TIPOLOGIA = 2;
  }

  // Every box of the record a value of its own (its number, in units).
  static void Ensuciar() {
    // Box k gets k × 100, so box 74 holds 7400; the tests can then tell which boxes a reset or a
    // load touched.
    cDatos480& d = gDatos480();
    for (Caja480::Caja c : TodasLasCajas()) d.SetCaja(c, c * int64_t{100});
    d.CSDE = 99;
    d.MODIFICADO = false;
  }
};

TEST_F(Datos480Test, TheLinesNameEveryLineBoxOnceInTheFormsOrder) {
  std::set<int32_t> vistas;
  for (std::size_t k = 0; k < kLineas480.size(); ++k) {
    const Linea480& l = kLineas480[k];
    // Line k (counted from 0) is line k+1 with boxes 3k+1 and 3k+2. Every third number is not a
    // box, so 3 and 72 throw below.
    EXPECT_EQ(l.linea, static_cast<int32_t>(k) + 1);
    EXPECT_EQ(l.noExenta, 3 * static_cast<int32_t>(k) + 1);
    EXPECT_EQ(l.exenta, 3 * static_cast<int32_t>(k) + 2);
    // The first eleven lines are on screen 1 and the rest on screen 2.
    EXPECT_EQ(l.pantalla, k < 11 ? 1 : 2);
    vistas.insert({l.noExenta, l.exenta});
  }
  EXPECT_EQ(vistas.size(), 46u);
  // A number that is not a box throws std::out_of_range both when reading and when writing.
  EXPECT_THROW(gDatos480().Caja(static_cast<Caja480::Caja>(3)), std::out_of_range);
  EXPECT_THROW(gDatos480().SetCaja(static_cast<Caja480::Caja>(72), 1), std::out_of_range);
}

TEST_F(Datos480Test, ANewReturnTakesTheYearsRatesWithEveryBoxCleared) {
  // A rate that began in July of 2010, and one that began in January 2021.
  SqlLec("INSERT INTO T09_TIPOS (T09_EJERCICIO, T09_PERIODO, T09_TIPO) VALUES (2010, 7, 6.50)");
  const struct {
    const char* caso;
    int16_t ejercicio;
    int64_t tasa1, tasa2;
  } casos[] = {
      {"one rate, set in an earlier year", 2003, 600, 0},
      {"the rate changed after January", 2010, 650, 600},
      {"the year after the change", 2011, 650, 0},
      {"the rate changed in January", 2021, 800, 0},
      {"no rate at all", 1990, 0, 0},
  };
  for (const auto& c : casos) {
    Ejercicio(c.ejercicio);
    Ensuciar();
    cDatos480& d = gDatos480();
    // ENTRADA is set to Vuelta before the reset to check that Alta leaves it alone.
    d.ENTRADA = EntradaPantalla480::Vuelta;
    // Alta clears the key and every box, marks the record as modified and puts the year's rates
    // into boxes 74 and 77. When the rate changed after January, 74 gets the later rate and 77 the
    // earlier one (2010: 650 and 600). A change in January, or no change during the year, leaves
    // 77 at 0.
    d.SetMODO(ModoDeclaracion::Alta);
    EXPECT_EQ(d.MODO(), ModoDeclaracion::Alta);
    EXPECT_EQ(d.CSDE, 0) << c.caso;
    EXPECT_TRUE(d.MODIFICADO) << c.caso;
    EXPECT_EQ(d.ENTRADA, EntradaPantalla480::Vuelta) << c.caso;
    EXPECT_EQ(d.Caja(Caja480::C74_TI1), c.tasa1) << c.caso;
    EXPECT_EQ(d.Caja(Caja480::C77_TI2), c.tasa2) << c.caso;
    for (Caja480::Caja caja : TodasLasCajas()) {
      if (caja != Caja480::C74_TI1 && caja != Caja480::C77_TI2) {
        EXPECT_EQ(d.Caja(caja), 0) << c.caso << " box " << caja;
      }
    }
  }
}

TEST_F(Datos480Test, AFailedRateFetchLeavesNoPreviousKeyOrAmount) {
  Ejercicio(2003);
  Ensuciar();
  gMdbLec = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  cDatos480& d = gDatos480();
  // The throw comes after the clearing: the key and the boxes are zero, but 74 and 77 keep the
  // dirty 7400 and 7700 and MODIFICADO stays false.
  EXPECT_THROW(d.SetMODO(ModoDeclaracion::Alta), automation::Error);
  EXPECT_EQ(d.CSDE, 0);
  EXPECT_FALSE(d.MODIFICADO);
  EXPECT_EQ(d.Caja(Caja480::C74_TI1), 7400);
  EXPECT_EQ(d.Caja(Caja480::C77_TI2), 7700);
  for (Caja480::Caja caja : TodasLasCajas()) {
    if (caja != Caja480::C74_TI1 && caja != Caja480::C77_TI2) {
      EXPECT_EQ(d.Caja(caja), 0) << "box " << caja;
    }
  }
}

TEST_F(Datos480Test, ComputedBoxes) {
  const struct {
    const char* caso;
    int64_t c73, c74, c76, c77, c80;
    int64_t c75, c78, c81;
  } casos[] = {
      {"6,50 % of 1.000,00", 100000, 650, 0, 0, 0, 6500, 0, 6500},
      {"5,00 % of 0,10", 10, 500, 0, 0, 0, 1, 0, 1},
      {"5,00 % of -0,10", -10, 500, 0, 0, 0, -1, 0, -1},
      {"0,10 % of 5,00", 500, 10, 0, 0, 0, 1, 0, 1},
      {"0,10 % of -5,00", -500, 10, 0, 0, 0, -1, 0, -1},
      {"a base at a rate of 0", 0, 600, 100000, 0, 0, 0, 0, 0},
      {"the earlier rate", 0, 650, 100000, 600, 0, 0, 6000, 6000},
      {"81 = 75 + 78 + 80", 10000, 700, 0, 0, -200, 700, 0, 500},
      {"6,10 % of 5,00", 500, 610, 500, 610, 1, 31, 31, 63},
  };
  cDatos480& d = gDatos480();
  // Traced from the cases: 75 is 73 × 74 / 10000 rounded half away from zero (10 at 5,00 % is 0.5,
  // giving 1; −10 gives −1). 78 is 76 × 77 / 10000, and 81 = 75 + 78 + 80, with 80 as input and
  // unchanged. For example, 500 at 6,10 % is 30.5, giving 31 in both 75 and 78, plus 1 in 80,
  // which makes 63.
  for (const auto& c : casos) {
    // A fresh record for each case, so no box from the previous case feeds this one.
    d = cDatos480{};
    d.SetCaja(Caja480::C73_BA1, c.c73);
    d.SetCaja(Caja480::C74_TI1, c.c74);
    d.SetCaja(Caja480::C76_BA2, c.c76);
    d.SetCaja(Caja480::C77_TI2, c.c77);
    d.SetCaja(Caja480::C80_CU3, c.c80);
    d.CalcularValores();
    EXPECT_EQ(d.Caja(Caja480::C75_CU1), c.c75) << c.caso;
    EXPECT_EQ(d.Caja(Caja480::C78_CU2), c.c78) << c.caso;
    EXPECT_EQ(d.Caja(Caja480::C81_RES), c.c81) << c.caso;
    EXPECT_EQ(d.Caja(Caja480::C80_CU3), c.c80) << c.caso;
  }

  // The column totals: every not-exempt box k holds k, every exempt box 10k.
  d = cDatos480{};
  int64_t noExentas = 0, exentas = 0;
  for (const Linea480& l : kLineas480) {
    d.SetCaja(l.noExenta, l.noExenta);
    d.SetCaja(l.exenta, int64_t{10} * l.exenta);
    noExentas += l.noExenta;
    exentas += int64_t{10} * l.exenta;
  }
  d.CalcularValores();
  EXPECT_EQ(d.Caja(Caja480::C70_TOT), noExentas);
  EXPECT_EQ(d.Caja(Caja480::C71_TOT), exentas);
  // CalcularC71 returns the exempt total on its own, and it equals what CalcularValores stored in
  // 71.
  EXPECT_EQ(d.CalcularC71(), exentas);
}

TEST_F(Datos480Test, AmountsBeyondSixtyFourBitsChangeNothing) {
  cDatos480& d = gDatos480();
  // max plus 1 overflows box 70. CalcularValores throws and leaves 70 and 75 at 0, though 75 would
  // otherwise be 6 (100 at 6,00 %).
  d.SetCaja(Caja480::C01_VIDA, std::numeric_limits<int64_t>::max());
  d.SetCaja(Caja480::C04_ACC, 1);
  d.SetCaja(Caja480::C73_BA1, 100);
  d.SetCaja(Caja480::C74_TI1, 600);
  EXPECT_THROW(d.CalcularValores(), automation::Error);
  EXPECT_EQ(d.Caja(Caja480::C70_TOT), 0);
  EXPECT_EQ(d.Caja(Caja480::C75_CU1), 0);
}

TEST_F(Datos480Test, SavedAndLoadedBackBoxForBox) {
  Ejercicio(2003);
  cDatos480& d = gDatos480();
  d.SetMODO(ModoDeclaracion::Alta);
  for (const Linea480& l : kLineas480) {
    d.SetCaja(l.noExenta, 100000 + l.noExenta);
    d.SetCaja(l.exenta, 200000 + l.exenta);
  }
  d.SetCaja(Caja480::C80_CU3, -250);
  d.CalcularValores();
  // 73 takes 70's total so that the bases add up; the second CalcularValores then derives 75 and
  // 81 from it.
  d.SetCaja(Caja480::C73_BA1, d.Caja(Caja480::C70_TOT));
  d.SetCaja(Caja480::C79_BA3, 5);
  d.CalcularValores();

  automation::Variant reg = d.RegGuardar480();
  const automation::Array& a = reg.array();
  ASSERT_EQ(a.count(), RegGuardar480::kCampos + 1);
  EXPECT_TRUE(a.at(RegGuardar480::kCampos).isEmpty());
  EXPECT_EQ(a.at(49).toDouble(), 200059.0) << "box 59 travels in slot 49";
  // Slot 57 carries box 74's rate as a Single divided by 100: 600 travels as 6.0.
  EXPECT_EQ(a.at(57).type(), automation::VarType::Single);
  EXPECT_FLOAT_EQ(a.at(57).toSingle(), 6.0f);
  EXPECT_EQ(a.at(RegGuardar480::MODELO).toString(), "480");

  const double antes = Cuenta("480");
  // The key comes back only as the result; CSDE stays 0 and MODIFICADO stays as Alta left it.
  const int32_t clave = d.GuardarDeclaracion(reg);
  ASSERT_GT(clave, 0);
  EXPECT_EQ(d.CSDE, 0);
  EXPECT_TRUE(d.MODIFICADO);
  EXPECT_EQ(Cuenta("480"), antes + 1);
  EXPECT_EQ(Valor("SELECT T04_59_PPE FROM T04_480DECLA WHERE T04_CSDE = ?1", {clave}).toDouble(), 200059.0);
  EXPECT_EQ(Valor("SELECT T04_81_RES FROM T04_480DECLA WHERE T04_CSDE = ?1", {clave}).toDouble(),
            static_cast<double>(d.Caja(Caja480::C81_RES)));

  // Copy kept for comparison after Ensuciar overwrites every box.
  const cDatos480 guardado = d;
  Ensuciar();
  d.SetMODO(ModoDeclaracion::Consulta);
  d.ENTRADA = EntradaPantalla480::Alta;
  // Loading fills every box but leaves CSDE, MODIFICADO, the mode and ENTRADA as they were before
  // it.
  d.CargarDeclaracion(clave);
  for (Caja480::Caja caja : TodasLasCajas()) EXPECT_EQ(d.Caja(caja), guardado.Caja(caja)) << "box " << caja;
  EXPECT_EQ(d.CSDE, 99);
  EXPECT_FALSE(d.MODIFICADO);
  EXPECT_EQ(d.MODO(), ModoDeclaracion::Consulta);
  EXPECT_EQ(d.ENTRADA, EntradaPantalla480::Alta);

  // Saved again under its key: updated, not counted again.
  d.CSDE = clave;
  // With CSDE set to the key, the save updates that row and returns the same key.
  d.SetCaja(Caja480::C02_VIDA, 1);
  d.CalcularValores();
  automation::Variant otra = d.RegGuardar480();
  EXPECT_EQ(d.GuardarDeclaracion(otra), clave);
  EXPECT_EQ(Cuenta("480"), antes + 1);
  EXPECT_EQ(Valor("SELECT T04_02_VIDA FROM T04_480DECLA WHERE T04_CSDE = ?1", {clave}).toDouble(), 1.0);
}

TEST_F(Datos480Test, LoadingRecomputesBox71AndKeepsTheStoredRates) {
  const int32_t clave = Comun(2003, 2, 12, "480");
  Sql("INSERT INTO T04_480DECLA (T04_CSDE, T04_02_VIDA, T04_68_DEC, T04_74_TI1, T04_75_CU1) "
      "VALUES (?1, 300, 45, 4.0, 12)",
      {clave});
  cDatos480& d = gDatos480();
  d.CargarDeclaracion(clave);
  // 71 is recomputed from the stored exempt boxes, 300 + 45. The rate 4.0 loads as 400, and 75
  // stays at the stored 12 rather than being derived.
  EXPECT_EQ(d.Caja(Caja480::C71_TOT), 345);
  EXPECT_EQ(d.Caja(Caja480::C74_TI1), 400);
  EXPECT_EQ(d.Caja(Caja480::C75_CU1), 12) << "stored values are not recomputed";

  // A key that has no row clears every box.
  d.CargarDeclaracion(clave + 100);  // no such return
  for (Caja480::Caja caja : TodasLasCajas()) EXPECT_EQ(d.Caja(caja), 0) << "box " << caja;

  d.SetCaja(Caja480::C02_VIDA, 5);
  // With the data file missing, the load throws and the 5 set just before survives.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  EXPECT_THROW(d.CargarDeclaracion(clave), automation::Error);
  EXPECT_EQ(d.Caja(Caja480::C02_VIDA), 5);
}

TEST_F(Datos480Test, TheServerChecksTheBasesAgainstBox70) {
  const struct {
    const char* caso;
    int64_t c70, c73, c76, c79, c71;
    int16_t codigo;
  } casos[] = {
      {"the bases add up", 100000, 60000, 30000, 10000, 0, 0},
      {"one hundredth short", 100000, 60000, 30000, 9999, 0, 2},
      {"box 71 takes no part", 100000, 100000, 0, 0, 123, 0},
      {"negative rectification", 100000, 100500, 0, -500, 0, 0},
  };
  cDatos480& d = gDatos480();
  // Code 2 whenever 73 + 76 + 79 differs from 70, even by one hundredth. 71 travels in the record
  // but takes no part in the check.
  for (const auto& c : casos) {
    d.SetCaja(Caja480::C70_TOT, c.c70);
    d.SetCaja(Caja480::C73_BA1, c.c73);
    d.SetCaja(Caja480::C76_BA2, c.c76);
    d.SetCaja(Caja480::C79_BA3, c.c79);
    d.SetCaja(Caja480::C71_TOT, c.c71);
    automation::Variant reg = d.RegValidacion480();
    ASSERT_EQ(reg.array().count(), RegValidacion480::kCampos);
    EXPECT_EQ(reg.array().at(RegValidacion480::CAJA71).toDouble(), static_cast<double>(c.c71));
    EXPECT_EQ(d.ValidarDatos480(reg), c.codigo) << c.caso;
  }
}

TEST_F(Datos480Test, TheYearsModel430Returns) {
  Ejercicio(2003);
  cDatos480& d = gDatos480();
  automation::Variant lista;
  // Returns false while the year has no model 430 returns.
  EXPECT_FALSE(d.NumDecl430(lista));

  const int32_t mayo = Comun(2003, 1, 5, "430");
  const int32_t febrero = Comun(2003, 1, 2, "430");
  Comun(2004, 1, 1, "430");
  Comun(2003, 2, 12, "480");
  // Only 2003's monthly 430 returns are listed; the 2004 return and the 480 are left out. May is
  // in row 0 and February in row 1.
  ASSERT_TRUE(d.NumDecl430(lista));
  const automation::Array& a = lista.array();
  ASSERT_EQ(a.count(2), 2);
  EXPECT_EQ(a.at(ListaDecl430::CSDE, 0).toLong(), mayo);
  EXPECT_EQ(a.at(ListaDecl430::PERIODO, 0).toLong(), 5);
  EXPECT_EQ(a.at(ListaDecl430::CSDE, 1).toLong(), febrero);
  EXPECT_EQ(a.at(ListaDecl430::PERIODO, 1).toLong(), 2);
}

TEST_F(Datos480Test, ResetPutsTheRecordBack) {
  Ensuciar();
  gDatos480().MODIFICADO = true;
  // ReiniciarGlobales zeroes the key and the boxes and clears MODIFICADO.
  ReiniciarGlobales();
  EXPECT_EQ(gDatos480().CSDE, 0);
  EXPECT_FALSE(gDatos480().MODIFICADO);
  EXPECT_EQ(gDatos480().Caja(Caja480::C71_TOT), 0);
  EXPECT_EQ(gDatos480().Caja(Caja480::C81_RES), 0);
}

}  // namespace
