/*
 * Tests cT03, the row object for T03_430DECLA keyed by T03_CSDE. The cases cover a round trip
 * through Insertar, Seleccionar and Modificar and exact storage of the float rates under a
 * decimal-comma locale. They also cover what Seleccionar, Modificar, Borrar and Insertar do at
 * missing keys and at keys below 1.
 */
#include "ct03.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "support/localeguard.h"

using automation::Variant;

namespace {

class cT03Test : public BaseDeUsuario {
 protected:
  // Fills every column with a distinct value, with negatives for the REC amounts and fractional
  // float rates, so a lost or swapped column fails ExpectIguales.
  static cT03 Fila(int32_t csde) {
    cT03 r;
    r.KeyT03_CSDE = csde;
    r.datT03_RECTIFICA = "X";
    r.datT03_BASELIQ = 1000000;
    r.datT03_TIPOLIQ = 7.5f;
    r.datT03_CUOTALIQ = 75000;
    r.datT03_BASEREC = -2000;
    r.datT03_CUOTAREC = -150;
    r.datT03_BASETOT = 998000;
    r.datT03_TIPOTOT = 6.5f;
    r.datT03_CUOTATOT = 74850;
    return r;
  }
  static void ExpectIguales(const cT03& a, const cT03& b) {
    EXPECT_EQ(a.KeyT03_CSDE, b.KeyT03_CSDE);
    EXPECT_EQ(a.datT03_RECTIFICA, b.datT03_RECTIFICA);
    EXPECT_EQ(a.datT03_BASELIQ, b.datT03_BASELIQ);
    EXPECT_EQ(a.datT03_TIPOLIQ, b.datT03_TIPOLIQ);
    EXPECT_EQ(a.datT03_CUOTALIQ, b.datT03_CUOTALIQ);
    EXPECT_EQ(a.datT03_BASEREC, b.datT03_BASEREC);
    EXPECT_EQ(a.datT03_CUOTAREC, b.datT03_CUOTAREC);
    EXPECT_EQ(a.datT03_BASETOT, b.datT03_BASETOT);
    EXPECT_EQ(a.datT03_TIPOTOT, b.datT03_TIPOTOT);
    EXPECT_EQ(a.datT03_CUOTATOT, b.datT03_CUOTATOT);
  }
};

TEST_F(cT03Test, RoundTripKeepsEveryValue) {
  cT03 r = Fila(3);
  ASSERT_TRUE(r.Insertar());
  cT03 l;
  l.KeyT03_CSDE = 3;
  ASSERT_TRUE(l.Seleccionar());
  ExpectIguales(l, r);

  r.datT03_RECTIFICA = "";
  r.datT03_BASELIQ = 5;
  r.datT03_TIPOLIQ = 8;
  r.datT03_CUOTATOT = 1;
  EXPECT_TRUE(r.Modificar());
  // l reloads the same key to see the values Modificar wrote, including the emptied RECTIFICA.
  ASSERT_TRUE(l.Seleccionar());
  ExpectIguales(l, r);
}

// Rates are stored as the decimal number they stand for, whatever decimal
// separator the running locale uses.
TEST_F(cT03Test, RatesStoredExactlyUnderDecimalCommaLocale) {
  testsupport::NumericLocale es(testsupport::kLocaleComa);
  // The test is skipped, not failed, where the decimal-comma locale is not installed.
  if (!es.ok()) GTEST_SKIP() << testsupport::kLocaleComa << " is not installed";
  const struct {
    float liq, tot;
    double liqGuardado, totGuardado;
  } casos[] = {{7.5f, 6.5f, 7.5, 6.5}, {7.55f, 0.01f, 7.55, 0.01}};
  int32_t csde = 0;
  for (const auto& c : casos) {
    cT03 r = Fila(++csde);
    r.datT03_TIPOLIQ = c.liq;
    r.datT03_TIPOTOT = c.tot;
    ASSERT_TRUE(r.Insertar());
    // The file holds the decimal (7.55), not the float's binary neighbour.
    std::vector<Variant> clave{Variant(csde)};
    EXPECT_EQ(Leer("SELECT T03_TIPOLIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", clave).toDouble(),
              c.liqGuardado);
    EXPECT_EQ(Leer("SELECT T03_TIPOTOT FROM T03_430DECLA WHERE T03_CSDE = ?1", clave).toDouble(),
              c.totGuardado);
    cT03 l;
    l.KeyT03_CSDE = csde;
    ASSERT_TRUE(l.Seleccionar());
    EXPECT_EQ(l.datT03_TIPOLIQ, c.liq);
    EXPECT_EQ(l.datT03_TIPOTOT, c.tot);
  }
}

// A failed Seleccionar clears every value but keeps key 8, so the result equals a fresh object
// that holds only that key.
TEST_F(cT03Test, SeleccionarOfMissingKeyKeepsTheKey) {
  cT03 r = Fila(8);
  EXPECT_FALSE(r.Seleccionar());
  cT03 vacia;
  vacia.KeyT03_CSDE = 8;
  ExpectIguales(r, vacia);
}

TEST_F(cT03Test, ModificarAndBorrarOfMissingKeyChangeNothing) {
  ASSERT_TRUE(Fila(1).Insertar());
  cT03 r = Fila(2);
  // Key 2 has no row, yet Modificar and Borrar still return true, and the one row of key 1 stays.
  EXPECT_TRUE(r.Modificar());
  EXPECT_TRUE(r.Borrar());
  EXPECT_EQ(Filas("T03_430DECLA"), 1);
  r.KeyT03_CSDE = 1;
  EXPECT_TRUE(r.Borrar());
  EXPECT_EQ(Filas("T03_430DECLA"), 0);
}

// No stored row has a key below 1: with such a key nothing runs, even when
// a row of that key was written by other means, and Seleccionar leaves every
// property as it was.
TEST_F(cT03Test, KeyBelowOneRunsNothing) {
  // Insertar refuses keys 0 and -1 and writes nothing.
  for (int32_t clave : {0, -1}) EXPECT_FALSE(Fila(clave).Insertar()) << clave;
  EXPECT_EQ(Filas("T03_430DECLA"), 0);

  for (int32_t clave : {0, -1})
    gConexion().execute("INSERT INTO T03_430DECLA (T03_CSDE, T03_RECTIFICA, T03_BASELIQ) VALUES (?1, '', 5)",
                        {Variant(clave)});
  const std::string sql =
      "SELECT group_concat(T03_CSDE || '/' || T03_RECTIFICA || '/' || T03_BASELIQ || '/' || T03_TIPOLIQ || "
      "'/' || T03_CUOTATOT, ';') FROM (SELECT * FROM T03_430DECLA ORDER BY T03_CSDE)";
  const std::string antes = Leer(sql).toString();
  // The REAL columns print as 5.0 and 0.0, and the empty RECTIFICA leaves nothing between its
  // slashes.
  ASSERT_EQ(antes, "-1//5.0/0.0/0.0;0//5.0/0.0/0.0");
  for (int32_t clave : {0, -1}) {
    SCOPED_TRACE(clave);
    cT03 r = Fila(clave);
    EXPECT_FALSE(r.Seleccionar());
    // Seleccionar refuses the key and leaves the object as Fila built it.
    ExpectIguales(r, Fila(clave));
    EXPECT_FALSE(r.Modificar());
    EXPECT_FALSE(r.Borrar());
    EXPECT_FALSE(r.Insertar());
    EXPECT_EQ(Leer(sql).toString(), antes);
  }
}

}  // namespace
