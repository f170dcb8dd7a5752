/*
 * Tests cT00 on the one-row settings table T00_GENERAL: the values read from a fresh fixture, a
 * write-then-read round trip for each case, and reads and writes after the row is deleted.
 */
#include "ct00.h"

#include <gtest/gtest.h>

#include "fixture.h"

using automation::Variant;

namespace {

using cT00Test = BaseDeUsuario;

TEST_F(cT00Test, ShippedSettings) {
  cT00 r;
  EXPECT_EQ(r.ObtenerIdioma(), "C");
  EXPECT_EQ(r.ObtenerActOnline(), -1);
}

TEST_F(cT00Test, StoredValuesReadBack) {
  // Each case stores the language as given, and the raw column keeps it unchanged, while
  // ObtenerIdioma trims it: "E " reads as "E" and " C" reads as "C".
  const struct {
    const char* idioma;
    int16_t act;
    const char* idiomaLeido;
  } casos[] = {{"E", 1, "E"}, {"E ", 0, "E"}, {" C", -1, "C"}};
  for (const auto& c : casos) {
    cT00 r;
    r.Idioma = c.idioma;
    r.ActOnline = c.act;
    r.GuardarIdioma();
    r.GuardarActOnline();
    EXPECT_EQ(Leer("SELECT T00_Idioma FROM T00_GENERAL").toString(), c.idioma);
    cT00 l;
    EXPECT_EQ(l.ObtenerIdioma(), c.idiomaLeido);
    EXPECT_EQ(l.ObtenerActOnline(), c.act);
  }
  // Three rounds of writes still leave one row, so each write updates the existing row and none
  // adds a row.
  EXPECT_EQ(Filas("T00_GENERAL"), 1);
}

// With no settings row the reads give their defaults and the writes change
// nothing.
TEST_F(cT00Test, EmptyTable) {
  gConexion().execute("DELETE FROM T00_GENERAL");
  cT00 r;
  EXPECT_EQ(r.ObtenerIdioma(), "C");
  // With no row, ActOnline reads 0, not the -1 of the row in a fresh fixture.
  EXPECT_EQ(r.ObtenerActOnline(), 0);
  r.Idioma = "E";
  r.ActOnline = 1;
  r.GuardarIdioma();
  r.GuardarActOnline();
  EXPECT_EQ(Filas("T00_GENERAL"), 0);
  EXPECT_EQ(r.ObtenerIdioma(), "C");
}

}  // namespace
