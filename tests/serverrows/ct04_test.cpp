#include "ct04.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "fixture.h"
#include "support/localeguard.h"

using automation::Variant;

namespace {

class cT04Test : public BaseDeUsuario {
 protected:
  // Each column of the stored row, read by its own name.
  static void ExpectGuardados(int32_t csde, const std::array<double, 56>& esperado) {
    for (size_t k = 0; k < kCajas480.size(); ++k)
      EXPECT_EQ(Leer(std::string("SELECT ") + kCajas480[k].column + " FROM T04_480DECLA WHERE T04_CSDE = ?1",
                     {Variant(csde)})
                    .toDouble(),
                esperado[k])
          << kCajas480[k].column;
  }
};

// The one table of columns agrees with the database and with the box numbers
// in the column names; only boxes 74 and 77 are rates.
TEST_F(cT04Test, TableMatchesTheDatabaseColumns) {
  dao::Recordset rs =
      gConexion().openRecordset("SELECT name FROM pragma_table_info('T04_480DECLA') ORDER BY cid");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toString(), "T04_CSDE");
  rs.moveNext();
  std::set<int> cajas;
  for (const BoxColumn& c : kCajas480) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), c.column);
    rs.moveNext();
    char numero[3] = {c.column[4], c.column[5], 0};
    EXPECT_EQ(std::stoi(numero), c.box) << c.column;
    EXPECT_EQ(c.rate, c.box == 74 || c.box == 77) << c.column;
    cajas.insert(c.box);
  }
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(cajas.size(), kCajas480.size());
  EXPECT_EQ(IndiceCaja480(59), IndiceColumna480("T04_59_PPE"));
  EXPECT_EQ(IndiceCaja480(3), -1);
  EXPECT_EQ(IndiceColumna480("T04_CSDE"), -1);
}

// 56 distinct values catch two columns swapped in either statement.
TEST_F(cT04Test, RoundTripKeepsEachColumnApart) {
  cT04 r;
  r.keyT04_CSDE = 4;
  for (size_t k = 0; k < r.valor.size(); ++k) r.valor[k] = static_cast<double>(k + 1);
  ASSERT_TRUE(r.Insertar());
  ExpectGuardados(4, r.valor);
  cT04 l;
  l.keyT04_CSDE = 4;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.valor, r.valor);

  for (size_t k = 0; k < r.valor.size(); ++k) r.valor[k] = static_cast<double>(1000 + 56 - k);
  ASSERT_TRUE(r.Modificar());
  ExpectGuardados(4, r.valor);
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.valor, r.valor);
}

TEST_F(cT04Test, RatesStoredExactlyUnderDecimalCommaLocale) {
  testsupport::NumericLocale es(testsupport::kLocaleComa);
  if (!es.ok()) GTEST_SKIP() << testsupport::kLocaleComa << " is not installed";
  cT04 r;
  r.keyT04_CSDE = 9;
  r.dat("T04_74_TI1") = 7.5;
  r.dat("T04_77_TI2") = 6.5;
  r.dat("T04_73_BA1") = 100050;
  ASSERT_TRUE(r.Insertar());
  ExpectGuardados(9, r.valor);
  cT04 l;
  l.keyT04_CSDE = 9;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.dat("T04_74_TI1"), 7.5);
  EXPECT_EQ(l.dat("T04_77_TI2"), 6.5);
  EXPECT_EQ(static_cast<float>(l.dat("T04_74_TI1")), 7.5f);

  // A rate that a float cannot hold exactly is stored as its decimal.
  r.dat("T04_74_TI1") = 7.55f;
  ASSERT_TRUE(r.Modificar());
  EXPECT_EQ(Leer("SELECT T04_74_TI1 FROM T04_480DECLA WHERE T04_CSDE = 9").toDouble(), 7.55);
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(static_cast<float>(l.dat("T04_74_TI1")), 7.55f);
}

// A value is found by its column name or by its property name, the column
// name behind "dat"; a name of neither kind is an error.
TEST_F(cT04Test, DatFindsColumnsByName) {
  cT04 r;
  r.dat("T04_59_PPE") = 5;
  r.dat("T04_31_OTR") = 31;
  r.dat("datT04_49_OTR") = 49;
  r.dat("datT04_01_VIDA") = 1;
  r.dat("T04_81_RES") = 81;
  EXPECT_EQ(r.valor[static_cast<size_t>(IndiceColumna480("T04_59_PPE"))], 5);
  EXPECT_EQ(r.valor[static_cast<size_t>(IndiceColumna480("T04_49_OTR"))], 49);
  EXPECT_EQ(r.dat("T04_31_OTR"), 31);
  EXPECT_EQ(r.dat("datT04_31_OTR"), 31);
  EXPECT_EQ(r.dat("T04_49_OTR"), 49);
  const cT04& c = r;
  EXPECT_EQ(c.dat("datT04_01_VIDA"), 1);
  EXPECT_EQ(c.dat("T04_01_VIDA"), 1);
  EXPECT_EQ(c.dat("datT04_81_RES"), 81);
  for (const char* desconocido : {"T04_03_VIDA", "datT04_03_VIDA", "T04_CSDE", "datT04_CSDE", "keyT04_CSDE",
                                  "dat", "", "datdatT04_01_VIDA"}) {
    EXPECT_THROW(r.dat(desconocido), std::out_of_range) << desconocido;
    EXPECT_THROW(c.dat(desconocido), std::out_of_range) << desconocido;
  }
}

TEST_F(cT04Test, MissingKey) {
  cT04 r;
  r.keyT04_CSDE = 5;
  r.valor.fill(3);
  EXPECT_FALSE(r.Seleccionar());
  EXPECT_EQ(r.keyT04_CSDE, 5);
  for (double v : r.valor) EXPECT_EQ(v, 0);

  r.valor.fill(3);
  EXPECT_TRUE(r.Modificar());
  EXPECT_TRUE(r.Borrar());
  EXPECT_EQ(Filas("T04_480DECLA"), 0);
}

// With a key below 1 nothing runs and the values stay as they are, even when
// a row of that key was written by other means.
TEST_F(cT04Test, KeyBelowOneLeavesValuesAlone) {
  cT04 r;
  r.valor.fill(3);
  for (int32_t clave : {0, -1}) {
    r.keyT04_CSDE = clave;
    EXPECT_FALSE(r.Seleccionar());
    EXPECT_FALSE(r.Insertar());
    for (double v : r.valor) EXPECT_EQ(v, 3);
  }
  EXPECT_EQ(Filas("T04_480DECLA"), 0);

  for (int32_t clave : {0, -1})
    gConexion().execute("INSERT INTO T04_480DECLA (T04_CSDE, T04_01_VIDA, T04_81_RES) VALUES (?1, 7, 8)",
                        {Variant(clave)});
  for (int32_t clave : {0, -1}) {
    SCOPED_TRACE(clave);
    r.keyT04_CSDE = clave;
    EXPECT_FALSE(r.Seleccionar());
    for (double v : r.valor) EXPECT_EQ(v, 3);
    EXPECT_FALSE(r.Modificar());
    EXPECT_FALSE(r.Borrar());
  }
  EXPECT_EQ(Filas("T04_480DECLA"), 2);
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM T04_480DECLA WHERE T04_01_VIDA = 7 AND T04_81_RES = 8 AND "
                 "T04_04_ACC = 0 AND T04_70_TOT = 0")
                .toLong(),
            2);
}

}  // namespace
