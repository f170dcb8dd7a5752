/*
 * Tests cT02, the row object for the returns table T02_COMUNDECLA, whose new key T02_CSDE comes
 * from Insertar's return value rather than from the key property. The cases cover keys that are
 * never reused and the behaviour at missing keys and at keys below 1. They also cover the look-up
 * of a return by declarant, year, periodicity and period, the two list methods that fill a Variant
 * array, and the ordering of the returns list statement. The last case checks which checks in
 * ValidarDatosComunes need the database.
 */
#include "ct02.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registros.h"
#include "fixture.h"

using automation::Array;
using automation::Variant;
using automation::VarType;

namespace {

class cT02Test : public BaseDeUsuario {
 protected:
  // A row object holding one return's identity; the typology follows the model.
  static cT02 Fila(int32_t clave, int32_t csco, int16_t ejercicio, uint8_t periodicidad, uint8_t periodo,
                   const std::string& modelo) {
    cT02 r;
    r.KeyT02_CSDE = clave;
    r.datT02_CSCO = csco;
    r.datT02_EJERCICIO = ejercicio;
    r.datT02_PERIODICIDAD = periodicidad;
    r.datT02_PERIODO = periodo;
    r.datT02_MODELO = modelo;
    r.datT02_TIPOLOGIA = modelo == "430" ? 1 : 2;
    return r;
  }
  // Insertar returns the new row's key, and Alta passes it on.
  static int32_t Alta(int32_t csco, int16_t ejercicio, uint8_t periodicidad, uint8_t periodo,
                      const std::string& modelo) {
    return Fila(0, csco, ejercicio, periodicidad, periodo, modelo).Insertar();
  }
};

TEST_F(cT02Test, InsertarReturnsItsOwnRowsKey) {
  // Another writer adds a row of its own right after each insert of a model
  // 430 return; the largest key is then not the one just inserted.
  gConexion().execute(
      "CREATE TEMP TRIGGER otro_escritor AFTER INSERT ON T02_COMUNDECLA WHEN NEW.T02_MODELO = '430' "
      "BEGIN INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_MODELO) VALUES (99, 'OTRO'); END");
  cT02 r = Fila(0, 7, 2024, 1, 5, "430");
  // The trigger's row lands after this one, so MAX(T02_CSDE) is the trigger's key and the key
  // returned here must be smaller.
  int32_t csde = r.Insertar();
  EXPECT_EQ(r.KeyT02_CSDE, 0);  // the key property is not changed
  EXPECT_LT(csde, Leer("SELECT MAX(T02_CSDE) FROM T02_COMUNDECLA").toLong());

  cT02 l;
  l.KeyT02_CSDE = csde;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT02_CSCO, 7);
  EXPECT_EQ(l.datT02_EJERCICIO, 2024);
  EXPECT_EQ(l.datT02_PERIODICIDAD, 1);
  EXPECT_EQ(l.datT02_PERIODO, 5);
  EXPECT_EQ(l.datT02_MODELO, "430");
  EXPECT_EQ(l.datT02_TIPOLOGIA, 1);
}

TEST_F(cT02Test, KeysIncreaseAndAreNeverReused) {
  int32_t a = Alta(1, 2024, 1, 1, "430");
  int32_t b = Alta(1, 2024, 1, 2, "430");
  EXPECT_GT(b, a);
  cT02 r;
  r.KeyT02_CSDE = b;
  ASSERT_TRUE(r.Borrar());
  // After the highest key b is deleted, the next key must still be above b.
  EXPECT_GT(Alta(1, 2024, 1, 3, "430"), b);
}

// A missing key clears every data property to 0 or "" but leaves the key at 42.
TEST_F(cT02Test, SeleccionarOfMissingKeyKeepsTheKey) {
  cT02 r = Fila(42, 3, 2020, 1, 4, "430");
  EXPECT_FALSE(r.Seleccionar());
  EXPECT_EQ(r.KeyT02_CSDE, 42);
  EXPECT_EQ(r.datT02_CSCO, 0);
  EXPECT_EQ(r.datT02_EJERCICIO, 0);
  EXPECT_EQ(r.datT02_PERIODICIDAD, 0);
  EXPECT_EQ(r.datT02_PERIODO, 0);
  EXPECT_EQ(r.datT02_MODELO, "");
  EXPECT_EQ(r.datT02_TIPOLOGIA, 0);
}

TEST_F(cT02Test, ModificarAndExiste) {
  int32_t a = Alta(1, 2024, 1, 1, "430");
  int32_t b = Alta(1, 2024, 1, 2, "430");
  cT02 r;
  r.KeyT02_CSDE = a;
  EXPECT_TRUE(r.Existe());
  r.datT02_CSCO = 2;
  r.datT02_EJERCICIO = 2025;
  r.datT02_PERIODICIDAD = 2;
  r.datT02_PERIODO = 12;
  r.datT02_MODELO = "480";
  r.datT02_TIPOLOGIA = 2;
  EXPECT_TRUE(r.Modificar());
  cT02 l;
  l.KeyT02_CSDE = a;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT02_CSCO, 2);
  EXPECT_EQ(l.datT02_EJERCICIO, 2025);
  EXPECT_EQ(l.datT02_PERIODICIDAD, 2);
  EXPECT_EQ(l.datT02_PERIODO, 12);
  EXPECT_EQ(l.datT02_MODELO, "480");
  EXPECT_EQ(l.datT02_TIPOLOGIA, 2);
  l.KeyT02_CSDE = b;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT02_PERIODO, 2);

  // For a key with no row, Existe is false, yet Modificar returns true and adds no row, so the
  // count stays at the two stored returns.
  r.KeyT02_CSDE = b + 10;
  EXPECT_FALSE(r.Existe());
  EXPECT_TRUE(r.Modificar());
  EXPECT_EQ(Filas("T02_COMUNDECLA"), 2);
}

// No stored return has a key below 1: with such a key nothing runs, even
// when a row of that key was written by other means, and Seleccionar leaves
// every property as it was.
TEST_F(cT02Test, KeyBelowOneRunsNothing) {
  for (int32_t clave : {0, -1})
    gConexion().execute(
        "INSERT INTO T02_COMUNDECLA (T02_CSDE,T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,"
        "T02_MODELO,T02_TIPOLOGIA) VALUES (?1,5,2024,1,3,'430',1)",
        {Variant(clave)});
  // Joins every column of every row, in key order, into one string, so any change to those rows
  // shows up as a different text.
  const std::string sql =
      "SELECT group_concat(T02_CSDE || '/' || T02_CSCO || '/' || T02_EJERCICIO || '/' || T02_PERIODICIDAD || "
      "'/' || T02_PERIODO || '/' || T02_MODELO || '/' || T02_TIPOLOGIA, ';') FROM "
      "(SELECT * FROM T02_COMUNDECLA ORDER BY T02_CSDE)";
  const std::string antes = Leer(sql).toString();
  ASSERT_EQ(antes, "-1/5/2024/1/3/430/1;0/5/2024/1/3/430/1");
  for (int32_t clave : {0, -1}) {
    SCOPED_TRACE(clave);
    // The object's values (9, 2020, 2, 12, "480") differ from the stored rows', so a load or a
    // write would show up.
    cT02 r = Fila(clave, 9, 2020, 2, 12, "480");
    EXPECT_FALSE(r.Existe());
    EXPECT_FALSE(r.Seleccionar());
    EXPECT_EQ(r.KeyT02_CSDE, clave);
    EXPECT_EQ(r.datT02_CSCO, 9);
    EXPECT_EQ(r.datT02_EJERCICIO, 2020);
    EXPECT_EQ(r.datT02_PERIODICIDAD, 2);
    EXPECT_EQ(r.datT02_PERIODO, 12);
    EXPECT_EQ(r.datT02_MODELO, "480");
    EXPECT_EQ(r.datT02_TIPOLOGIA, 2);
    EXPECT_FALSE(r.Modificar());
    EXPECT_FALSE(r.Borrar());
    EXPECT_EQ(Leer(sql).toString(), antes);
  }
}

TEST_F(cT02Test, ExisteDeclaracionAlta) {
  Alta(5, 2024, 1, 12, "430");
  // Only the row stored above exists. A change in declarant, year, periodicity or period misses
  // it, and a zero in any of them finds nothing. The model is ignored, so "480" still matches the
  // stored "430".
  const struct {
    int32_t csco;
    int16_t ejercicio;
    uint8_t periodicidad;
    uint8_t periodo;
    const char* modelo;
    bool existe;
  } casos[] = {
      {5, 2024, 1, 12, "430", true},  {5, 2024, 1, 12, "480", true},  // the model plays no part
      {5, 2024, 2, 12, "480", false}, {5, 2024, 1, 11, "430", false}, {5, 2023, 1, 12, "430", false},
      {6, 2024, 1, 12, "430", false}, {0, 2024, 1, 12, "430", false}, {5, 0, 1, 12, "430", false},
      {5, 2024, 0, 12, "430", false}, {5, 2024, 1, 0, "430", false},
  };
  for (const auto& c : casos) {
    cT02 r;
    r.KeyT02_CSDE = 77;
    r.datT02_CSCO = c.csco;
    r.datT02_EJERCICIO = c.ejercicio;
    r.datT02_PERIODICIDAD = c.periodicidad;
    r.datT02_PERIODO = c.periodo;
    r.datT02_MODELO = c.modelo;
    EXPECT_EQ(r.ExisteDeclaracionAlta(), c.existe)
        << c.csco << " " << c.ejercicio << " " << int(c.periodicidad) << " " << int(c.periodo) << " "
        << c.modelo;
  }
}

TEST_F(cT02Test, ObtenerDeclaracionesDeclarante) {
  cT02 r;
  r.datT02_CSCO = 5;
  Variant lista;
  // With no returns the method gives false, yet it still leaves a one-dimensional array of upper
  // bound 0 whose one element is Empty.
  EXPECT_FALSE(r.ObtenerDeclaracionesDeclarante(lista));
  ASSERT_TRUE(lista.isArray());
  EXPECT_EQ(lista.array().dims(), 1);
  EXPECT_EQ(lista.array().ubound(1), 0);
  EXPECT_TRUE(lista.array()(0).isEmpty());

  int32_t a = Alta(5, 2024, 1, 2, "430");
  Alta(6, 2024, 1, 1, "430");
  int32_t b = Alta(5, 2023, 2, 12, "480");
  // Declarant 6's return is left out; the two returns of declarant 5 come back as keys, a first
  // and b second.
  EXPECT_TRUE(r.ObtenerDeclaracionesDeclarante(lista));
  ASSERT_EQ(lista.array().dims(), 1);
  ASSERT_EQ(lista.array().ubound(1), 1);
  EXPECT_TRUE(lista.array()(0) == Variant(a));
  EXPECT_TRUE(lista.array()(1) == Variant(b));
}

TEST_F(cT02Test, ObtNumDeclaraciones430) {
  cT02 r;
  r.datT02_CSCO = 5;
  r.datT02_EJERCICIO = 2024;
  Variant lista;
  Alta(5, 2024, 2, 12, "480");
  // A model 480 return does not count, so the result is false. The array is two-dimensional: its
  // first dimension, upper bound 1, is the ListaDecl430 field, and its second is the return, here
  // one column of Empty values.
  EXPECT_FALSE(r.ObtNumDeclaraciones430(lista));
  ASSERT_TRUE(lista.isArray());
  ASSERT_EQ(lista.array().dims(), 2);
  EXPECT_EQ(lista.array().ubound(1), 1);
  EXPECT_EQ(lista.array().ubound(2), 0);
  EXPECT_TRUE(lista.array()(ListaDecl430::CSDE, 0).isEmpty());
  EXPECT_TRUE(lista.array()(ListaDecl430::PERIODO, 0).isEmpty());

  int32_t marzo = Alta(5, 2024, 1, 3, "430");
  Alta(5, 2023, 1, 3, "430");
  Alta(6, 2024, 1, 3, "430");
  int32_t enero = Alta(5, 2024, 1, 1, "430");
  // Returns of 2023 and of declarant 6 are left out. marzo comes first although its period, 3, is
  // later than enero's 1, so the list does not follow the period.
  EXPECT_TRUE(r.ObtNumDeclaraciones430(lista));
  const Array& a = lista.array();
  ASSERT_EQ(a.ubound(2), 1);
  EXPECT_TRUE(a(ListaDecl430::CSDE, 0) == Variant(marzo));
  EXPECT_EQ(a(ListaDecl430::PERIODO, 0).toLong(), 3);
  EXPECT_TRUE(a(ListaDecl430::CSDE, 1) == Variant(enero));
  EXPECT_EQ(a(ListaDecl430::PERIODO, 1).toLong(), 1);
}

// The returns list statement takes the declarant as its one parameter and
// orders by year, periodicity and period.
TEST_F(cT02Test, SQLDeclaracionesDeclaranteOrders) {
  int32_t r480 = Alta(5, 2023, 2, 12, "480");
  int32_t dic = Alta(5, 2023, 1, 12, "430");
  int32_t ene24 = Alta(5, 2024, 1, 1, "430");
  int32_t feb = Alta(5, 2023, 1, 2, "430");
  Alta(6, 2023, 1, 1, "430");
  // Traced for orden 1: 2023/1/2 (feb), 2023/1/12 (dic), 2023/2/12 (r480), 2024/1/1 (ene24),
  // ascending by year, periodicity and period. orden 2 gives the same list reversed. Declarant 6's
  // row never appears, because 5 is the parameter.
  const struct {
    int16_t orden;
    std::vector<int32_t> claves;
  } casos[] = {
      {1, {feb, dic, r480, ene24}},
      {2, {ene24, r480, dic, feb}},
  };
  for (const auto& c : casos) {
    std::vector<int32_t> leidas;
    dao::Recordset rs =
        gConexion().openRecordset(cT02::SQLDeclaracionesDeclarante(c.orden), {Variant(int32_t{5})});
    for (; !rs.eof(); rs.moveNext()) {
      ASSERT_EQ(rs.fieldCount(), 7);
      // Each row has seven columns, and its seventh repeats its fourth.
      EXPECT_TRUE(rs.field(6) == rs.field(3));
      leidas.push_back(rs.field(0).toLong());
    }
    EXPECT_EQ(leidas, c.claves) << "orden " << c.orden;
  }
}

// Only the duplicate search reads the database: the codes before it come
// back with no database open, and the search itself then fails.
TEST_F(cT02Test, ValidarDatosComunesReadsTheDatabaseOnlyForDuplicates) {
  Alta(5, 2024, 1, 6, "430");
  // A new return of declarant 5 inside the window that runs from year 2002, period 1 to year 2027,
  // period 13.
  auto nueva = [](int16_t ejercicio, const char* modelo, uint8_t periodo) {
    cT02 r;
    r.EJERMIN = 2002;
    r.PERMIN = 1;
    r.EJERMAX = 2027;
    r.PERMAX = 13;
    r.datT02_CSCO = 5;
    r.datT02_EJERCICIO = ejercicio;
    r.datT02_PERIODICIDAD = 1;
    r.datT02_PERIODO = periodo;
    r.datT02_MODELO = modelo;
    return r;
  };
  // A return with the stored one's year, periodicity and period is a duplicate; period 7 matches
  // no stored return and is valid.
  EXPECT_EQ(nueva(2024, "430", 6).ValidarDatosComunes(), kComunesDuplicada);
  EXPECT_EQ(nueva(2024, "480", 7).ValidarDatosComunes(), kComunesValidos);

  // From here on no database is open, so the cases below pass only if they return before reading
  // it.
  gConexion().Cerrar();
  // Year 0, an empty model, period 0 and year 2030, past EJERMAX, each give a code of their own.
  const struct {
    int16_t ejercicio;
    const char* modelo;
    uint8_t periodo;
    int16_t codigo;
  } casos[] = {{0, "430", 6, kComunesSinEjercicio},
               {2024, "", 6, kComunesSinModelo},
               {2024, "430", 0, kComunesSinPeriodo},
               {2030, "430", 6, kComunesFueraDeVentana}};
  for (const auto& c : casos)
    EXPECT_EQ(nueva(c.ejercicio, c.modelo, c.periodo).ValidarDatosComunes(), c.codigo)
        << c.ejercicio << " '" << c.modelo << "' " << int(c.periodo);
  // A return with nothing wrong reaches the duplicate search, which fails with automation::Error
  // on the closed connection.
  EXPECT_THROW(nueva(2024, "430", 6).ValidarDatosComunes(), automation::Error);
}

}  // namespace
