/*
 * Tests cT01, the row object for the declarant table T01_DECLARANTES, against the fixture's
 * database. One column list, cT01::kColumnas, is checked against the table and against the
 * RegDeclarante slots; Campo and PonerCampo move values between the properties and those slots.
 * Insertar, Seleccionar, Modificar and Borrar are checked column by column and at missing keys.
 * The look-ups by tax number are checked for case, quotes and duplicates, and the four codes for
 * being stored as numbers. SQLBusqueda is checked both as text and by running it.
 */
#include "ct01.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "fixture.h"

using automation::Variant;

namespace {

class cT01Test : public BaseDeUsuario {
 protected:
  // Inserts a declarant and returns its key.
  static int32_t Alta(const std::string& dni, const std::string& nombre = "NOMBRE") {
    cT01 r;
    r.datT01_DNI = dni;
    r.datT01_NOMBRE = nombre;
    EXPECT_TRUE(r.Insertar());
    return r.ObtenerCodigoDeclarante();
  }
};

TEST_F(cT01Test, RoundTripKeepsEveryColumn) {
  cT01 r;
  r.datT01_DNI = "12345678Z";
  // Apostrophes, a doubled quote and an accented letter must all come back byte for byte.
  r.datT01_NOMBRE = "O'Brien y Cía, S.L.";
  r.datT01_VIA = "CL";
  r.datT01_DOMICILIO = "Calle d'Amunt ''";
  r.datT01_NUMERO = 12;
  r.datT01_LETRA = "B";
  r.datT01_ESCALERA = "2";
  r.datT01_PISO = "3";
  r.datT01_MANO = "IZQ";
  r.datT01_CODPROV = "20";
  r.datT01_CODPOS = "20001";
  // This code is stored as a number, so its leading zero is lost: "069" reads back as "69" below.
  r.datT01_CODMUN = "069";
  r.datT01_NOMMUN = "Villa d'Arriba";
  r.datT01_TELEFONO("945123456");
  r.datT01_NUM430 = 3;
  r.datT01_NUM480 = 1;
  ASSERT_TRUE(r.Insertar());

  cT01 l;
  l.KeyT01_CSCO = r.ObtenerCodigoDeclarante();
  ASSERT_GE(l.KeyT01_CSCO, 1);
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT01_DNI, "12345678Z");
  EXPECT_EQ(l.datT01_NOMBRE, "O'Brien y Cía, S.L.");
  EXPECT_EQ(l.datT01_VIA, "CL");
  EXPECT_EQ(l.datT01_DOMICILIO, "Calle d'Amunt ''");
  EXPECT_EQ(l.datT01_NUMERO, 12);
  EXPECT_EQ(l.datT01_LETRA, "B");
  EXPECT_EQ(l.datT01_ESCALERA, "2");
  EXPECT_EQ(l.datT01_PISO, "3");
  EXPECT_EQ(l.datT01_MANO, "IZQ");
  EXPECT_EQ(l.datT01_CODPROV, "20");
  EXPECT_EQ(l.datT01_CODPOS, "20001");
  EXPECT_EQ(l.datT01_CODMUN, "69");
  EXPECT_EQ(l.datT01_NOMMUN, "Villa d'Arriba");
  EXPECT_EQ(l.datT01_TELEFONO(), "945123456");
  EXPECT_EQ(l.datT01_NUM430, 3);
  EXPECT_EQ(l.datT01_NUM480, 1);
}

// The one list of columns is the table's, in its order, and its position k
// is slot k of the declarant record.
TEST_F(cT01Test, ColumnTableMatchesTheDatabaseAndTheRecord) {
  dao::Recordset rs =
      gConexion().openRecordset("SELECT name FROM pragma_table_info('T01_DECLARANTES') ORDER BY cid");
  // Each entry must name the next column, and no column may be left over after the loop, so an
  // added, dropped or moved column fails here.
  for (const cT01::Columna& c : cT01::kColumnas) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), c.nombre);
    rs.moveNext();
  }
  EXPECT_TRUE(rs.eof());
  // Pairs every RegDeclarante slot with the column it must hold; the size check below makes sure
  // no column of kColumnas is left without a slot.
  const std::pair<int32_t, const char*> slots[] = {
      {RegDeclarante::CSCO, "T01_CSCO"},           {RegDeclarante::DNI, "T01_DNI"},
      {RegDeclarante::NOMBRE, "T01_NOMBRE"},       {RegDeclarante::VIA, "T01_VIA"},
      {RegDeclarante::DOMICILIO, "T01_DOMICILIO"}, {RegDeclarante::NUMERO, "T01_NUMERO"},
      {RegDeclarante::LETRA, "T01_LETRA"},         {RegDeclarante::ESCALERA, "T01_ESCALERA"},
      {RegDeclarante::PISO, "T01_PISO"},           {RegDeclarante::MANO, "T01_MANO"},
      {RegDeclarante::CODPROV, "T01_CODPROV"},     {RegDeclarante::CODPOS, "T01_CODPOS"},
      {RegDeclarante::CODMUN, "T01_CODMUN"},       {RegDeclarante::NOMMUN, "T01_NOMMUN"},
      {RegDeclarante::TELEFONO, "T01_TELEFONO"},   {RegDeclarante::NUM430, "T01_NUM430"},
      {RegDeclarante::NUM480, "T01_NUM480"},
  };
  ASSERT_EQ(std::size(slots), cT01::kColumnas.size());
  for (const auto& [slot, columna] : slots)
    EXPECT_STREQ(cT01::kColumnas[static_cast<size_t>(slot)].nombre, columna);
}

// A value of its own in every column, read back by the column's name, catches
// two columns swapped in the insert, the update or the load.
TEST_F(cT01Test, EachPropertyIsStoredInItsOwnColumn) {
  // Puts base + k into the property of column k, as text or as a number by its type. With base
  // 100, DNI gets "101", NUMERO gets 105 and NUM480 gets 116, so no two columns share a value.
  const auto poner = [](cT01& r, int base) {
    const auto t = [base](int k) { return std::to_string(base + k); };
    r.datT01_DNI = t(1);
    r.datT01_NOMBRE = t(2);
    r.datT01_VIA = t(3);
    r.datT01_DOMICILIO = t(4);
    r.datT01_NUMERO = base + 5;
    r.datT01_LETRA = t(6);
    r.datT01_ESCALERA = t(7);
    r.datT01_PISO = t(8);
    r.datT01_MANO = t(9);
    r.datT01_CODPROV = t(10);
    r.datT01_CODPOS = t(11);
    r.datT01_CODMUN = t(12);
    r.datT01_NOMMUN = t(13);
    r.datT01_TELEFONO(t(14));
    r.datT01_NUM430 = base + 15;
    r.datT01_NUM480 = base + 16;
  };
  // Reads each column except the key (k starts at 1) straight from the table by name, then again
  // through Campo after Seleccionar. Both reads must give base + k, so a column written to or
  // loaded into the wrong place shows up, with the column named in the message.
  const auto comprobar = [](int32_t csco, int base) {
    for (size_t k = 1; k < cT01::kColumnas.size(); ++k) {
      const std::string columna = cT01::kColumnas[k].nombre;
      EXPECT_EQ(
          Leer("SELECT " + columna + " FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(csco)}).toString(),
          std::to_string(base + static_cast<int>(k)))
          << columna;
    }
    cT01 l;
    l.KeyT01_CSCO = csco;
    ASSERT_TRUE(l.Seleccionar());
    for (size_t k = 1; k < cT01::kColumnas.size(); ++k)
      EXPECT_EQ(Variant(ValorNumerico(l.Campo(static_cast<int32_t>(k)).toString())).toLong(),
                base + static_cast<int>(k))
          << cT01::kColumnas[k].nombre;
  };
  cT01 r;
  poner(r, 100);
  ASSERT_TRUE(r.Insertar());
  comprobar(r.KeyT01_CSCO, 100);
  // The second pass rewrites the same row through Modificar with base 200, so the update's column
  // order is checked as the first pass checked the insert's.
  poner(r, 200);
  ASSERT_TRUE(r.Modificar());
  comprobar(r.KeyT01_CSCO, 200);
}

// A declarant record slot by slot: what the record gives out of a loaded row
// and what a record to save puts into one.
TEST_F(cT01Test, RecordSlotsOutAndIn) {
  cT01 r;
  r.KeyT01_CSCO = 7;
  r.datT01_DNI = "11111111H";
  r.datT01_NUMERO = 12;
  r.datT01_CODPOS = "1001";
  r.datT01_TELEFONO("0");
  r.datT01_NUM430 = 3;
  // Out of the record, the key and NUMERO come as 32-bit integers and text stays text; a telephone
  // of "0" gives "", and NUM430 comes out as a double.
  EXPECT_TRUE(r.Campo(RegDeclarante::CSCO) == Variant(int32_t{7}));
  EXPECT_TRUE(r.Campo(RegDeclarante::DNI) == Variant("11111111H"));
  EXPECT_TRUE(r.Campo(RegDeclarante::NUMERO) == Variant(int32_t{12}));
  EXPECT_TRUE(r.Campo(RegDeclarante::CODPOS) == Variant("1001"));
  EXPECT_TRUE(r.Campo(RegDeclarante::TELEFONO) == Variant(""));
  EXPECT_TRUE(r.Campo(RegDeclarante::NUM430) == Variant(3.0));

  cT01 g;
  // Into the record, the double 8.0 becomes key 8, and "2.5 bis" and "4 declaraciones" give 2 and
  // 4 from their leading digits. CODPROV keeps "01" and the telephone keeps its spaces, both as
  // text.
  g.PonerCampo(RegDeclarante::CSCO, Variant(8.0));
  g.PonerCampo(RegDeclarante::NUMERO, Variant("2.5 bis"));
  g.PonerCampo(RegDeclarante::CODPROV, Variant("01"));
  g.PonerCampo(RegDeclarante::TELEFONO, Variant("945 12 34 56"));
  g.PonerCampo(RegDeclarante::NUM480, Variant("4 declaraciones"));
  EXPECT_EQ(g.KeyT01_CSCO, 8);
  EXPECT_EQ(g.datT01_NUMERO, 2);
  EXPECT_EQ(g.datT01_CODPROV, "01");
  EXPECT_EQ(g.datT01_TELEFONO(), "945 12 34 56");
  EXPECT_EQ(g.datT01_NUM480, 4);
  // kCampos is not a valid slot, and PonerCampo throws std::out_of_range for it.
  EXPECT_THROW(g.PonerCampo(RegDeclarante::kCampos, Variant("x")), std::out_of_range);
}

// The four codes are stored as the number their digits form and come back as
// the text of that number; a telephone of 0 reads as "".
TEST_F(cT01Test, CodesAreStoredAsNumbers) {
  // Traced: "01001" is stored as the integer 1001 and reads back as "1001". Empty codes are stored
  // as 0 and read as "0", but a telephone of 0 reads as "". "20 001" loses its space and becomes
  // 20001, and "945 123 456" becomes 945123456.
  const struct {
    const char* prov;
    const char* pos;
    const char* mun;
    const char* tel;
    const char* provLeida;
    const char* posLeida;
    const char* munLeida;
    const char* telLeida;
    int32_t posGuardada;
    int32_t telGuardado;
  } casos[] = {
      {"01", "01001", "001", "", "1", "1001", "1", "", 1001, 0},
      {"", "", "", "0", "0", "0", "0", "", 0, 0},
      {"20", "20 001", "069", "945 123 456", "20", "20001", "69", "945123456", 20001, 945123456},
  };
  int n = 0;
  for (const auto& c : casos) {
    cT01 r;
    // Each case gets its own non-empty DNI, since Insertar writes nothing when the DNI is empty.
    r.datT01_DNI = "DNI" + std::to_string(++n);
    r.datT01_CODPROV = c.prov;
    r.datT01_CODPOS = c.pos;
    r.datT01_CODMUN = c.mun;
    r.datT01_TELEFONO(c.tel);
    ASSERT_TRUE(r.Insertar());
    cT01 l;
    l.KeyT01_CSCO = r.ObtenerCodigoDeclarante();
    ASSERT_TRUE(l.Seleccionar());
    EXPECT_EQ(l.datT01_CODPROV, c.provLeida) << c.prov;
    EXPECT_EQ(l.datT01_CODPOS, c.posLeida) << c.pos;
    EXPECT_EQ(l.datT01_CODMUN, c.munLeida) << c.mun;
    EXPECT_EQ(l.datT01_TELEFONO(), c.telLeida) << c.tel;
    std::vector<Variant> clave{Variant(l.KeyT01_CSCO)};
    // typeof gives SQLite's storage class, so this checks that the postal code is held as an
    // integer and not as a text of digits.
    EXPECT_EQ(Leer("SELECT typeof(T01_CODPOS) FROM T01_DECLARANTES WHERE T01_CSCO = ?1", clave).toString(),
              "integer");
    EXPECT_TRUE(Leer("SELECT T01_CODPOS FROM T01_DECLARANTES WHERE T01_CSCO = ?1", clave) ==
                Variant(c.posGuardada));
    EXPECT_TRUE(Leer("SELECT T01_TELEFONO FROM T01_DECLARANTES WHERE T01_CSCO = ?1", clave) ==
                Variant(c.telGuardado));
  }
}

// Values travel as parameters: a quote in a tax number neither breaks a
// statement nor widens its condition.
TEST_F(cT01Test, QuotesInValuesAreData) {
  int32_t obrien = Alta("O'BRIEN", "O'Brien");
  cT01 r;
  // Pasted into a condition, this text would match every row; passed as a parameter, it matches no
  // declarant, so nothing is found and the code is 0.
  r.datT01_DNI = "X' OR '1'='1";
  EXPECT_FALSE(r.ExisteDeclaranteAlta());
  EXPECT_EQ(r.ObtenerCodigoDeclarante(), 0);
  r.datT01_DNI = "O'BRIEN";
  EXPECT_EQ(r.ExisteDeclaranteAltaCSCO(), obrien);
  r.KeyT01_CSCO = obrien;
  ASSERT_TRUE(r.Seleccionar());
  EXPECT_EQ(r.datT01_NOMBRE, "O'Brien");
}

// Existe is true only when a row matches both the key and the DNI; if either one is wrong, the
// result is false.
TEST_F(cT01Test, ExisteNeedsKeyAndDni) {
  int32_t a = Alta("11111111H");
  cT01 r;
  r.KeyT01_CSCO = a;
  r.datT01_DNI = "11111111H";
  EXPECT_TRUE(r.Existe());
  r.datT01_DNI = "22222222J";
  EXPECT_FALSE(r.Existe());
  r.KeyT01_CSCO = a + 1;
  r.datT01_DNI = "11111111H";
  EXPECT_FALSE(r.Existe());
}

// DniDuplicado looks for the same DNI under a different key. The declarant's own row does not
// count, another declarant's row does, and key 0, a declarant not yet stored, counts every row.
TEST_F(cT01Test, DniDuplicadoLooksAtOtherDeclarantsOnly) {
  int32_t a = Alta("11111111H");
  cT01 r;
  r.KeyT01_CSCO = a;
  r.datT01_DNI = "11111111H";
  EXPECT_FALSE(r.DniDuplicado());
  int32_t b = Alta("22222222J");
  r.KeyT01_CSCO = b;
  EXPECT_TRUE(r.DniDuplicado());
  r.KeyT01_CSCO = 0;  // a new declarant
  EXPECT_TRUE(r.DniDuplicado());
}

// An empty DNI makes Insertar return false before any row is written.
TEST_F(cT01Test, InsertarWithEmptyDniWritesNothing) {
  cT01 r;
  r.datT01_NOMBRE = "SIN DNI";
  EXPECT_FALSE(r.Insertar());
  EXPECT_EQ(Filas("T01_DECLARANTES"), 0);
  EXPECT_EQ(r.ObtenerCodigoDeclarante(), 0);
}

// A failed Seleccionar clears the key as well as every data property; the cT02 and cT03 tests
// expect those objects to keep the key.
TEST_F(cT01Test, SeleccionarOfMissingKeyClearsEverything) {
  Alta("11111111H");
  cT01 r;
  r.KeyT01_CSCO = 999;
  r.datT01_DNI = "X";
  r.datT01_NOMBRE = "X";
  r.datT01_NUMERO = 5;
  r.datT01_CODPOS = "1001";
  r.datT01_TELEFONO("945123456");
  r.datT01_NUM430 = 2;
  EXPECT_FALSE(r.Seleccionar());
  EXPECT_EQ(r.KeyT01_CSCO, 0);
  EXPECT_EQ(r.datT01_DNI, "");
  EXPECT_EQ(r.datT01_NOMBRE, "");
  EXPECT_EQ(r.datT01_NUMERO, 0);
  EXPECT_EQ(r.datT01_CODPOS, "");
  EXPECT_EQ(r.datT01_TELEFONO(), "");
  EXPECT_EQ(r.datT01_NUM430, 0);
}

TEST_F(cT01Test, ModificarRewritesTheRowOfItsKeyOnly) {
  int32_t a = Alta("11111111H", "PRIMERO");
  int32_t b = Alta("22222222J", "SEGUNDO");
  cT01 r;
  r.KeyT01_CSCO = a;
  ASSERT_TRUE(r.Seleccionar());
  r.datT01_DNI = "33333333P";
  r.datT01_NOMBRE = "NUEVO";
  r.datT01_CODPOS = "48001";
  r.datT01_NUM430 = 4;
  r.datT01_NUM480 = -1;
  EXPECT_TRUE(r.Modificar());

  cT01 l;
  l.KeyT01_CSCO = a;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT01_DNI, "33333333P");
  EXPECT_EQ(l.datT01_NOMBRE, "NUEVO");
  EXPECT_EQ(l.datT01_CODPOS, "48001");
  EXPECT_EQ(l.datT01_NUM430, 4);
  EXPECT_EQ(l.datT01_NUM480, -1);
  l.KeyT01_CSCO = b;
  ASSERT_TRUE(l.Seleccionar());
  EXPECT_EQ(l.datT01_NOMBRE, "SEGUNDO");

  // A key with no row: nothing is created, and the result stays true.
  r.KeyT01_CSCO = b + 10;
  EXPECT_TRUE(r.Modificar());
  EXPECT_EQ(Filas("T01_DECLARANTES"), 2);
}

TEST_F(cT01Test, BorrarDeletesTheRow) {
  int32_t a = Alta("11111111H");
  Alta("22222222J");
  cT01 r;
  r.KeyT01_CSCO = a;
  EXPECT_TRUE(r.Borrar());
  EXPECT_FALSE(r.Seleccionar());
  EXPECT_EQ(Filas("T01_DECLARANTES"), 1);
  r.KeyT01_CSCO = a;
  EXPECT_TRUE(r.Borrar());  // no row any more: still true
}

// Keys are never reused: after the highest key is deleted a new declarant
// gets a higher one.
TEST_F(cT01Test, NewKeyIsAboveEveryKeyEverGiven) {
  Alta("11111111H");
  int32_t alta = Alta("22222222J");
  cT01 r;
  r.KeyT01_CSCO = alta;
  ASSERT_TRUE(r.Borrar());
  EXPECT_GT(Alta("33333333P"), alta);
}

// The row object takes the key of the very row it inserted, whatever key it
// held before.
TEST_F(cT01Test, InsertarTakesItsRowsKey) {
  Alta("11111111H");
  cT01 r;
  // Key 1 is already taken by the first declarant, so Insertar must ignore it and take the new
  // row's key. That key is the largest here because nothing else writes.
  r.KeyT01_CSCO = 1;
  r.datT01_DNI = "22222222J";
  ASSERT_TRUE(r.Insertar());
  EXPECT_EQ(r.KeyT01_CSCO, Leer("SELECT MAX(T01_CSCO) FROM T01_DECLARANTES").toLong());
  EXPECT_EQ(
      Leer("SELECT T01_DNI FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(r.KeyT01_CSCO)}).toString(),
      "22222222J");
}

// Tax numbers compare blind to case in every look-up.
TEST_F(cT01Test, TaxNumbersCompareBlindToCase) {
  int32_t a = Alta("12345678Z");
  Alta("87654321X");
  cT01 r;
  r.datT01_DNI = "12345678z";
  EXPECT_TRUE(r.ExisteDeclaranteAlta());
  EXPECT_EQ(r.ExisteDeclaranteAltaCSCO(), a);
  r.KeyT01_CSCO = a;
  EXPECT_TRUE(r.Existe());
  // The declarant's own DNI in another case is not a duplicate under its own key; the other
  // declarant's DNI in lower case is a duplicate.
  EXPECT_FALSE(r.DniDuplicado());
  r.datT01_DNI = "87654321x";
  EXPECT_TRUE(r.DniDuplicado());
}

// The outside library's object is held only for the length of a check, also
// when the check fails on the tax number.
TEST_F(cT01Test, ValidarDatosDeclaranteReleasesTheOutsideObject) {
  // The code is 0 for a valid declarant and 1 for each of the two rejected tax numbers; after
  // every call, valid or not, gMiscelaneos() must be null again.
  const struct {
    const char* dni;
    int16_t codigo;
  } casos[] = {{"12345678Z", 0}, {"12345678A", 1}, {"000000", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dni);
    cT01 r;
    r.datT01_DNI = c.dni;
    r.datT01_NOMBRE = "NOMBRE";
    r.datT01_DOMICILIO = "MAYOR";
    r.datT01_CODPROV = "20";
    r.datT01_CODPOS = "20001";
    r.datT01_CODMUN = "69";
    EXPECT_EQ(r.ValidarDatosDeclarante(), c.codigo);
    EXPECT_EQ(gMiscelaneos(), nullptr);
  }
}

// This is a plain TEST with no database, because SQLBusqueda only builds text. orden 1 sorts by
// DNI and orden 2 sorts by name under the ES collation. exportar switches from the eight list
// columns to all seventeen. The expected text keeps the two spaces before Order by.
TEST(cT01SQLBusqueda, ListStatementTexts) {
  const std::string lista =
      "Select T01_CSCO,T01_DNI,T01_NOMBRE,T01_CODPROV,T01_CODMUN,T01_NOMMUN,T01_NUM430,T01_NUM480 From "
      "T01_DECLARANTES Where T01_CSCO >= 1 ";
  // The export names every column in the record's order.
  const std::string todo =
      "Select T01_CSCO,T01_DNI,T01_NOMBRE,T01_VIA,T01_DOMICILIO,T01_NUMERO,T01_LETRA,T01_ESCALERA,T01_PISO,"
      "T01_MANO,T01_CODPROV,T01_CODPOS,T01_CODMUN,T01_NOMMUN,T01_TELEFONO,T01_NUM430,T01_NUM480 From "
      "T01_DECLARANTES Where T01_CSCO >= 1 ";
  const struct {
    int16_t orden;
    bool exportar;
    std::string texto;
  } casos[] = {
      {1, false, lista + " Order by T01_DNI"},
      {2, false, lista + " Order by T01_NOMBRE COLLATE ES"},
      {1, true, todo + " Order by T01_DNI"},
      {2, true, todo + " Order by T01_NOMBRE COLLATE ES"},
  };
  for (const auto& c : casos) EXPECT_EQ(cT01::SQLBusqueda(c.orden, c.exportar), c.texto);
}

TEST_F(cT01Test, SQLBusquedaRunsAndListsStoredDeclarants) {
  Alta("22222222J", "ALFA");
  Alta("11111111H", "BETA");
  // Running the statements also shows the connection knows the ES collation. DNI order puts
  // 11111111H first although it was added second, and name order puts ALFA first.
  dao::Recordset rs = gConexion().openRecordset(cT01::SQLBusqueda(1, false));
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.fieldCount(), 8);
  EXPECT_EQ(rs.field(1).toString(), "11111111H");
  rs = gConexion().openRecordset(cT01::SQLBusqueda(2, true));
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.fieldCount(), 17);
  EXPECT_EQ(rs.field(2).toString(), "ALFA");
}

}  // namespace
