// The reference data and settings service, created by name as the client
// creates it, over fresh copies of the shipped databases.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "automation/object.h"
#include "common/registros.h"
#include "dao/dao.h"
#include "servidor_fixture.h"

using automation::Array;
using automation::ObjectPtr;
using automation::Variant;
using automation::VarType;

namespace {

// Spanish list statements of the client.
const char* const kViasCas = "Select T07_CODIGO, T07_CAS From T07_SIGLASVIA ORDER BY T07_CAS";
// Tests the reference-data and settings service through its automation interface. Each test works
// on fresh copies of the shipped databases and changes rows where a case needs it. It then makes a
// new service object for every call, pointed at the reference copy (Lec) or the user copy (Mod),
// and compares results as Describir text, which also checks each value's type. Table-driven cases
// cover tax rates by period and by year, lists of codes and names built only from a fixed set of
// statements, names looked up behind codes, the year window and update address, the single user
// settings row, and failure when the file is missing.
const char* const kViasEus = "Select T07_CODIGO, T07_EUS From T07_SIGLASVIA ORDER BY T07_EUS";
const char* const kProvCas = "Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS ORDER BY T05_PRO_CAS";
const char* const kProvEus = "Select T05_PRO_ID, T05_PRO_EUS From T05_PROVINCIAS ORDER BY T05_PRO_EUS";
const char* const kMunicipios = "Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS ORDER BY T06_NOMMUN";

class DatosGeneral : public ServidorTest {
 protected:
  // A fresh service object, as the client makes one per call.
  static ObjectPtr Servicio(const std::string& ruta) {
    // Crear takes the class name and property pairs, and mdbname sets the database path. Because
    // every helper call builds a new object, no state set on one object can leak into a later
    // check.
    return Crear("SvrZelv.cDatosGeneral", {{"mdbname", ruta}});
  }
  // Lec serves rates, lists, look-ups and the year window; Mod serves declarants and user
  // settings, as the tests below use them.
  ObjectPtr Lec() const { return Servicio(tablas().lec()); }
  ObjectPtr Mod() const { return Servicio(tablas().mod()); }

  // Calls a list member and returns its buffer.
  Array Lista(const char* miembro, const std::string& sentencia, const std::string& ruta) const {
    // The buffer starts empty, so an array after the call can only have come from the member.
    Variant sql(sentencia);
    Variant buffer;
    Servicio(ruta)->call(miembro, sql, buffer);
    EXPECT_TRUE(buffer.isArray());
    // EXPECT_TRUE records the failure but carries on, and the empty Array fallback keeps callers
    // from reading a non-array; their dims() assertions then fail cleanly.
    return buffer.isArray() ? buffer.array() : Array();
  }
};

// ------------------------------------------------------------------- rates

struct Tipo {
  // One row written into T09_TIPOS: year, the month the rate starts and the rate, inserted as a
  // double.
  int ejercicio, periodo;
  double tipo;
};
struct TipoPeriodo {
  // Arguments and expected result of ObtenerTipoImpositivo. The 16-bit year and byte month match
  // the types the client sends, and the float expected value makes Describir require a Single
  // result.
  int16_t ejercicio;
  uint8_t periodo;
  float esperado;
};
// Expected ObtenerTipoAnual buffer, element by element in order; kVacio marks a single empty slot.
struct TiposAnio {
  int16_t ejercicio;
  std::vector<Variant> esperado;
};
struct CasoTipos {
  const char* nombre;
  // When set, T09_TIPOS is emptied and only these rows are inserted before the checks.
  std::optional<std::vector<Tipo>> filas;  // none: the shipped rates
  std::vector<TipoPeriodo> periodos;
  std::vector<TiposAnio> anios;
};

const Variant kVacio;

// Worked example from the first case: 2006/6 still gives 5 because the 2004/1 row holds until
// 2006/7, and 2003/12 comes before every row, so it gives 0. Year 2006 gives {6, 5}: the rate in
// force at the year's end, then the one it replaced. 2007 and 2005 give only the rate in force,
// since nothing changed in those years. JanuaryOnly gives just {5}, and a year before every row
// gives one empty slot.
const CasoTipos kCasosTipos[] = {
    {"ChangeInJulyAfterAnEarlierYear",
     std::vector<Tipo>{{2004, 1, 5.0}, {2006, 7, 6.0}},
     {{2006, 6, 5.0f}, {2006, 7, 6.0f}, {2005, 12, 5.0f}, {2003, 12, 0.0f}, {2004, 1, 5.0f}},
     {{2006, {Variant(6.0f), Variant(5.0f)}},
      {2007, {Variant(6.0f)}},
      {2005, {Variant(5.0f)}},
      {2003, {kVacio}}}},
    {"JanuaryAndJulyOfTheSameYear",
     std::vector<Tipo>{{2006, 1, 5.0}, {2006, 7, 6.0}},
     {{2006, 1, 5.0f}, {2006, 12, 6.0f}, {2005, 12, 0.0f}},
     {{2006, {Variant(6.0f), Variant(5.0f)}}}},
    {"JanuaryOnly", std::vector<Tipo>{{2006, 1, 5.0}}, {{2006, 1, 5.0f}}, {{2006, {Variant(5.0f)}}}},
    // Two changes in one year: the later one and the one before it.
    {"TwoChangesInTheYear",
     std::vector<Tipo>{{2005, 1, 4.0}, {2006, 4, 5.0}, {2006, 9, 6.0}},
     {{2006, 3, 4.0f}, {2006, 4, 5.0f}, {2006, 8, 5.0f}, {2006, 9, 6.0f}},
     {{2006, {Variant(6.0f), Variant(5.0f)}}}},
    {"OnlyRowIsOfTheYearInJuly",
     std::vector<Tipo>{{2006, 7, 6.0}},
     {{2006, 6, 0.0f}, {2006, 7, 6.0f}},
     {{2006, {Variant(6.0f)}}, {2005, {kVacio}}}},
    {"NoRates", std::vector<Tipo>{}, {{2006, 7, 0.0f}}, {{2006, {kVacio}}}},
    {"Shipped",
     std::nullopt,
     {{1996, 12, 0.0f}, {1997, 1, 4.0f}, {1998, 1, 6.0f}, {2020, 12, 6.0f}, {2021, 1, 8.0f}, {2030, 6, 8.0f}},
     {{2021, {Variant(8.0f)}}, {2020, {Variant(6.0f)}}, {1996, {kVacio}}}},
};

TEST_F(DatosGeneral, Rates) {
  for (const CasoTipos& c : kCasosTipos) {
    SCOPED_TRACE(c.nombre);
    // Restores the shipped rows for every case, so the Shipped case still sees them after earlier
    // cases have deleted and replaced T09_TIPOS.
    Renovar();
    if (c.filas) {
      EjecutarEn(tablas().lec(), {"DELETE FROM T09_TIPOS"});
      for (const Tipo& t : *c.filas)
        EjecutarEn(tablas().lec(),
                   {"INSERT INTO T09_TIPOS (T09_EJERCICIO, T09_PERIODO, T09_TIPO) VALUES (?1, ?2, ?3)"},
                   {Variant(t.ejercicio), Variant(t.periodo), Variant(t.tipo)});
    }
    for (const TipoPeriodo& p : c.periodos) {
      SCOPED_TRACE(std::to_string(p.ejercicio) + "/" + std::to_string(p.periodo));
      // The client passes the year as a 16-bit integer and the month as a byte.
      Variant r =
          Servicio(tablas().lec())->call("ObtenerTipoImpositivo", Variant(p.ejercicio), Variant(p.periodo));
      // Comparing Describir text checks the type as well as the value, so a Double 5 would not
      // match Single 5.
      EXPECT_EQ(Describir(r), Describir(Variant(p.esperado)));
    }
    for (const TiposAnio& a : c.anios) {
      SCOPED_TRACE(a.ejercicio);
      Variant buffer;
      // The buffer comes first and the year second. The member returns nothing and writes a
      // one-dimensional array into the buffer.
      Variant r = Servicio(tablas().lec())->call("ObtenerTipoAnual", buffer, Variant(a.ejercicio));
      EXPECT_TRUE(r.isEmpty());
      ASSERT_TRUE(buffer.isArray());
      ASSERT_EQ(buffer.array().dims(), 1);
      std::vector<std::string> esperado;
      for (const Variant& v : a.esperado) esperado.push_back(Describir(v));
      EXPECT_EQ(Describir(buffer.array()), esperado);
    }
  }
}

// ------------------------------------------------------------------- lists

struct Entrada {
  // A code and name pair as the list returns them; codes are compared as strings.
  const char* clave;
  const char* nombre;
};
struct CasoLista {
  const char* miembro;
  const char* sentencia;
  const char* tabla;
  // The first two rows pin down where the sort begins, for example that "A CORUÑA" comes before
  // "ÁLAVA".
  Entrada primeras[2];  // the first two rows
  Entrada otra;         // a row further down, found by its key
};

// Names sort as a Spanish reader expects: an accent does not move a name to
// the end ("Álava", "Ábrego"). Provinces come in capitals, the rest as stored.
const CasoLista kCasosLista[] = {
    {"CargarVias", kViasCas, "T07_SIGLASVIA", {{"AL", "Alameda"}, {"AV", "Avenida"}}, {"CJ", "Callejón"}},
    {"CargarVias", kViasEus, "T07_SIGLASVIA", {{"CU", "Aldapa"}, {"BO", "Auzoa"}}, {"UR", "Urbanizazioa"}},
    {"CargarProvincias", kProvCas, "T05_PROVINCIAS", {{"c15", "A CORUÑA"}, {"c1", "ÁLAVA"}}, {"c5", "ÁVILA"}},
    {"CargarProvincias",
     kProvEus,
     "T05_PROVINCIAS",
     {{"c15", "A CORUÑA"}, {"c3", "ALACANT"}},
     {"c48", "BIZKAIA"}},
    {"CargarMunicipios",
     kMunicipios,
     "T06_MUNICIPIOS",
     {{"c99", "Ábrego de Arbelia"}, {"c3", "Albéniz de Suso"}},
     {"c69", "Ribazar"}},
};

TEST_F(DatosGeneral, ListsOfCodesAndNames) {
  for (const CasoLista& c : kCasosLista) {
    SCOPED_TRACE(c.sentencia);
    Array l = Lista(c.miembro, c.sentencia, tablas().lec());
    ASSERT_EQ(l.dims(), 2);
    ASSERT_EQ(l.count(1), 2);
    // The row count must equal the table's own count, so the list neither drops nor repeats rows.
    ASSERT_EQ(l.count(2), LeerDe(tablas().lec(), std::string("SELECT COUNT(*) FROM ") + c.tabla).toLong());
    for (int32_t f = 0; f < 2; ++f) {
      EXPECT_EQ(Describir(l(ListaCodigos::CODIGO, f)), Describir(Variant(c.primeras[f].clave)));
      EXPECT_EQ(Describir(l(ListaCodigos::NOMBRE, f)), Describir(Variant(c.primeras[f].nombre)));
    }
    bool encontrada = false;
    // The other row is found by its key instead of its position, so the check does not depend on
    // how many rows sort before it.
    for (int32_t f = 0; f < l.count(2); ++f) {
      if (l(ListaCodigos::CODIGO, f).toString() != c.otra.clave) continue;
      encontrada = true;
      EXPECT_EQ(Describir(l(ListaCodigos::NOMBRE, f)), Describir(Variant(c.otra.nombre)));
    }
    EXPECT_TRUE(encontrada) << c.otra.clave;
    // Each neighbouring pair must be in order under dao::CompareSpanish; a result of zero is
    // allowed, so equal names may sit side by side.
    for (int32_t f = 1; f < l.count(2); ++f)
      EXPECT_LE(dao::CompareSpanish(l(ListaCodigos::NOMBRE, f - 1).toString(),
                                    l(ListaCodigos::NOMBRE, f).toString()),
                0)
          << l(ListaCodigos::NOMBRE, f - 1).toString() << " before " << l(ListaCodigos::NOMBRE, f).toString();
  }
}

// Ñ sorts after N, whatever the stored order.
TEST_F(DatosGeneral, MunicipalitiesSortEnyeAfterN) {
  // The stored order differs from the sorted one, and the lowercase 'nava' shows that case does
  // not move a name.
  EjecutarEn(tablas().lec(),
             {"DELETE FROM T06_MUNICIPIOS",
              "INSERT INTO T06_MUNICIPIOS VALUES (1, 'Ñoño'), (2, 'Oiartzun'), (3, 'Nuñez'), (4, "
              "'nava'), (5, 'Ñandú')"});
  Array l = Lista("CargarMunicipios", kMunicipios, tablas().lec());
  std::vector<std::string> nombres;
  for (int32_t f = 0; f < l.count(2); ++f) nombres.push_back(l(ListaCodigos::NOMBRE, f).toString());
  // nava and Nuñez sort by their letters after N, and both Ñ names come after every N name and
  // before Oiartzun.
  EXPECT_EQ(nombres, (std::vector<std::string>{"nava", "Nuñez", "Ñandú", "Ñoño", "Oiartzun"}));
}

// An empty list still holds one row, both of its values empty.
TEST_F(DatosGeneral, EmptyListHoldsOneEmptyRow) {
  for (const CasoLista& c : kCasosLista) {
    SCOPED_TRACE(c.sentencia);
    // Emptying the table makes the member build its list from zero rows.
    EjecutarEn(tablas().lec(), {std::string("DELETE FROM ") + c.tabla});
    Array l = Lista(c.miembro, c.sentencia, tablas().lec());
    ASSERT_EQ(l.dims(), 2);
    EXPECT_EQ(l.count(1), 2);
    // Zero rows still give a second dimension of one, not zero.
    EXPECT_EQ(l.count(2), 1);
    EXPECT_TRUE(l(ListaCodigos::CODIGO, 0).isEmpty());
    EXPECT_TRUE(l(ListaCodigos::NOMBRE, 0).isEmpty());
  }
}

// The client's statements are recognised whatever their case and the blanks
// around them.
TEST_F(DatosGeneral, ListStatementsMatchIgnoringCaseAndOuterBlanks) {
  const struct {
    const char* miembro;
    const char* sentencia;
  } casos[] = {{"CargarVias", kViasCas},
               {"CargarVias", kViasEus},
               {"CargarProvincias", kProvCas},
               {"CargarProvincias", kProvEus},
               {"CargarMunicipios", kMunicipios}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sentencia);
    Array canonica = Lista(c.miembro, c.sentencia, tablas().lec());
    std::string mayus, minus;
    for (char ch : std::string(c.sentencia)) {
      mayus += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      minus += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // Three variants: all capitals, all lowercase, and the statement wrapped in spaces, a tab and
    // CR LF. Each must give an array equal to the canonical one.
    for (const std::string& variante : {mayus, minus, "  \t" + std::string(c.sentencia) + " \r\n"}) {
      SCOPED_TRACE(variante);
      EXPECT_TRUE(Lista(c.miembro, variante, tablas().lec()) == canonica);
    }
  }
}

// Any other statement is refused before anything runs: the buffer is left
// as it was and the database as it was.
TEST_F(DatosGeneral, OtherStatementsAreRefused) {
  // One known row in the user database lets a DELETE or DROP that ran show up as a changed count,
  // or as a failed query.
  Ejecutar("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('12345678Z', 'UNO')");
  const struct {
    const char* miembro;
    std::string sentencia;
  } casos[] = {
      {"CargarVias", "Select * From T01_DECLARANTES"},
      {"CargarProvincias", "Select T01_CSCO, T01_DNI From T01_DECLARANTES"},
      {"CargarMunicipios", "DELETE FROM T01_DECLARANTES"},
      {"CargarMunicipios", "DROP TABLE T01_DECLARANTES"},
      {"CargarVias", kProvCas},  // another member's list
      {"CargarProvincias", kMunicipios},
      {"CargarMunicipios", std::string(kMunicipios) + "; DROP TABLE T01_DECLARANTES"},
      {"CargarVias", std::string(kViasCas) + " DESC"},
      {"CargarVias", "Select T07_CODIGO,  T07_CAS From T07_SIGLASVIA ORDER BY T07_CAS"},
      {"CargarProvincias", "Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS"},
      {"CargarMunicipios", ""},
  };
  // Pointed at the user database, where a statement that ran would show.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sentencia);
    Variant sql(c.sentencia);
    // The buffer starts as a string, so any write to it, even an empty array, would change its
    // Describir text.
    Variant buffer("sin tocar");
    EXPECT_THROW(Mod()->call(c.miembro, sql, buffer), automation::Error);
    EXPECT_EQ(Describir(buffer), "String 'sin tocar'");
    // The count stays 1: nothing was deleted, and the table still exists because the query itself
    // succeeds.
    EXPECT_EQ(Leer("SELECT COUNT(*) FROM T01_DECLARANTES").toLong(), 1);
  }
}

// ------------------------------------------------------------- look-ups

struct CasoNombre {
  const char* miembro;
  const char* codigo;
  // 0 gives the Spanish province name and 10000 the other language's name, as the cases show, for
  // example "1" gives ÁLAVA with 0 and ARABA with 10000.
  int16_t idioma;  // only for provinces
  const char* esperado;
};

// Edge cases: "48b" still reads 48 from its leading digits, while "x1" has none and gives an empty
// name. So do "-1", the unknown "99" and a twenty-digit number. Municipality "069" and "69" name
// the same row. The street code "cl" matches CL, but "C'L" matches nothing.
const CasoNombre kCasosNombre[] = {
    // Provinces: the number the leading digits form, blanks ignored; names in
    // capitals, accents included.
    {"ObtenerNombreProvincia", "01", 0, "ÁLAVA"},
    {"ObtenerNombreProvincia", "1", 0, "ÁLAVA"},
    {"ObtenerNombreProvincia", " 0 1 ", 0, "ÁLAVA"},
    {"ObtenerNombreProvincia", "05", 0, "ÁVILA"},
    {"ObtenerNombreProvincia", "1", 10000, "ARABA"},
    {"ObtenerNombreProvincia", "15", 10000, "A CORUÑA"},
    {"ObtenerNombreProvincia", "48", 10000, "BIZKAIA"},
    {"ObtenerNombreProvincia", "48", 0, "VIZCAYA"},
    {"ObtenerNombreProvincia", "20", 10000, "ARBELIA"},
    {"ObtenerNombreProvincia", "48b", 0, "VIZCAYA"},
    {"ObtenerNombreProvincia", "", 0, ""},
    {"ObtenerNombreProvincia", "xx", 0, ""},
    {"ObtenerNombreProvincia", "x1", 10000, ""},
    {"ObtenerNombreProvincia", "-1", 0, ""},
    {"ObtenerNombreProvincia", "99", 0, ""},
    {"ObtenerNombreProvincia", "99999999999999999999", 0, ""},
    // Municipalities of the home province: as stored.
    {"ObtenerNombreMunicipio", "069", 0, "Ribazar"},
    {"ObtenerNombreMunicipio", "69", 0, "Ribazar"},
    {"ObtenerNombreMunicipio", "3", 0, "Albéniz de Suso"},
    {"ObtenerNombreMunicipio", "901", 0, "Nueva Ribazar"},
    {"ObtenerNombreMunicipio", "2", 0, ""},
    {"ObtenerNombreMunicipio", "", 0, ""},
    {"ObtenerNombreMunicipio", "abc", 0, ""},
    // Street types: the Spanish name in capitals, the code compared as the
    // database compares text.
    {"ObtenerDescriVia", "CL", 0, "CALLE"},
    {"ObtenerDescriVia", "cl", 0, "CALLE"},
    {"ObtenerDescriVia", "CJ", 0, "CALLEJÓN"},
    {"ObtenerDescriVia", "UR", 0, "URBANIZACIÓN"},
    {"ObtenerDescriVia", "ZZ", 0, ""},
    {"ObtenerDescriVia", "", 0, ""},
    {"ObtenerDescriVia", "C'L", 0, ""},
};

TEST_F(DatosGeneral, NamesBehindCodes) {
  // The user's language plays no part: the street type stays Spanish.
  Mod()->call("CambiarIdioma", Variant("E"));
  for (const CasoNombre& c : kCasosNombre) {
    SCOPED_TRACE(std::string(c.miembro) + " '" + c.codigo + "' " + std::to_string(c.idioma));
    Variant codigo(c.codigo);
    // The name starts as "previo", so an empty expected result proves the member overwrites it and
    // does not leave it as it was.
    Variant nombre("previo");
    Variant idioma(c.idioma);
    // Only the province look-up takes the language as a third argument.
    Variant r = std::string(c.miembro) == "ObtenerNombreProvincia"
                    ? Lec()->call(c.miembro, codigo, nombre, idioma)
                    : Lec()->call(c.miembro, codigo, nombre);
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(Describir(nombre), Describir(Variant(c.esperado)));
    // The code argument must come back unchanged after the call.
    EXPECT_EQ(codigo.toString(), c.codigo);
  }
}

// ---------------------------------------------------- reference settings

TEST_F(DatosGeneral, YearWindowAndUpdateAddress) {
  Variant buffer;
  // Minimum year, maximum year, minimum period and maximum period, each as a Long, in the column
  // order of T08_GENERAL.
  Lec()->call("DameEjerPerMinMax", buffer);
  ASSERT_TRUE(buffer.isArray());
  EXPECT_EQ(Describir(buffer.array()),
            (std::vector<std::string>{"Long 2002", "Long 2027", "Long 1", "Long 13"}));
  EXPECT_EQ(Describir(Lec()->call("URLAct")), "String 'https://update.example.org/zelvar/version'");

  // No row: four empty slots and no address.
  EjecutarEn(tablas().lec(), {"DELETE FROM T08_GENERAL"});
  Variant vacio;
  Lec()->call("DameEjerPerMinMax", vacio);
  ASSERT_TRUE(vacio.isArray());
  // With no row, the buffer still holds four slots, each one Empty.
  EXPECT_EQ(Describir(vacio.array()), (std::vector<std::string>(4, "Empty")));
  EXPECT_EQ(Describir(Lec()->call("URLAct")), "String ''");
}

// A file changed by other means may hold a null address: read as none.
TEST_F(DatosGeneral, NullUpdateAddressReadsAsNone) {
  // The table is rebuilt with plain columns so that the address column can hold NULL.
  EjecutarEn(tablas().lec(),
             {"DROP TABLE T08_GENERAL",
              "CREATE TABLE T08_GENERAL (T08_EJERMIN INTEGER, T08_EJERMAX INTEGER, T08_PERMIN INTEGER, "
              "T08_PERMAX INTEGER, T08_URLAct TEXT, T08_BACKUP_TVC TEXT)",
              "INSERT INTO T08_GENERAL VALUES (2002, 2027, 1, 13, NULL, NULL)"});
  EXPECT_EQ(Describir(Lec()->call("URLAct")), "String ''");
}

// ---------------------------------------------------------- user database

TEST_F(DatosGeneral, NumberOfDeclarantsCountsEveryRow) {
  // The fresh user copy has no declarants.
  EXPECT_EQ(Describir(Mod()->call("NumeroDeclarantes")), "Long 0");
  // Rows with and without T01_CSCO set are all counted, so the member counts rows with no filter.
  EjecutarEn(tablas().mod(), {"INSERT INTO T01_DECLARANTES (T01_CSCO, T01_DNI) VALUES (0, 'A')",
                              "INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('B')",
                              "INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('C')"});
  EXPECT_EQ(Describir(Mod()->call("NumeroDeclarantes")), "Long 3");
}

TEST_F(DatosGeneral, StoredSettingsReadBackTrimmed) {
  // The shipped row holds language 'C' and update check -1, read back as a 16-bit Integer.
  EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), "String 'C'");
  EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer -1");
  const struct {
    const char* idioma;
    int16_t act;
    const char* leido;
  } casos[] = {{"E ", 1, "E"}, {" C", 0, "C"}, {"E", -1, "E"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    // The UPDATE has no WHERE, so it sets every row of the settings table.
    Ejecutar("UPDATE T00_GENERAL SET T00_Idioma = ?1, T00_ActOnline = ?2",
             {Variant(c.idioma), Variant(c.act)});
    EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), Describir(Variant(c.leido)));
    EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), Describir(Variant(c.act)));
  }
}

// The writes must update the existing row in place, so the count stays 1.
TEST_F(DatosGeneral, SettingsWritesChangeTheOneRow) {
  EXPECT_TRUE(Mod()->call("CambiarIdioma", Variant("E")).isEmpty());
  EXPECT_TRUE(Mod()->call("GuardarActOnline", Variant(int16_t{1})).isEmpty());
  EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), "String 'E'");
  EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer 1");
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM T00_GENERAL").toLong(), 1);
}

// With no settings row the reads give their defaults, and a write makes the
// row with the other setting at its default instead of being lost.
TEST_F(DatosGeneral, SettingsWithoutRow) {
  // Reads with no row give 'C' and 0, but a write creates a row whose other setting is stored as
  // 'C' or -1. So the update check written by CambiarIdioma is -1, not the 0 shown before.
  const struct {
    const char* nombre;
    const char* miembro;
    Variant valor;
    const char* idioma;
    int16_t act;
  } casos[] = {
      {"Language", "CambiarIdioma", Variant("E"), "E", -1},
      {"UpdateCheck", "GuardarActOnline", Variant(int16_t{1}), "C", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Deleting first makes every case start with no settings row.
    Ejecutar("DELETE FROM T00_GENERAL");
    EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), "String 'C'");
    EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer 0");
    EXPECT_TRUE(Mod()->call(c.miembro, c.valor).isEmpty());
    EXPECT_EQ(Leer("SELECT COUNT(*) FROM T00_GENERAL").toLong(), 1);
    EXPECT_EQ(Leer("SELECT T00_Idioma FROM T00_GENERAL").toString(), c.idioma);
    EXPECT_EQ(Leer("SELECT T00_ActOnline FROM T00_GENERAL").toLong(), c.act);
    EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), Describir(Variant(c.idioma)));
    EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), Describir(Variant(c.act)));
  }
  // Both writes in turn keep one row.
  Mod()->call("GuardarActOnline", Variant(int16_t{0}));
  Mod()->call("CambiarIdioma", Variant("E"));
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM T00_GENERAL").toLong(), 1);
  EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer 0");
}

// A file changed by other means may hold null settings: they read as their
// defaults, and writing one leaves the other as it was.
TEST_F(DatosGeneral, NullSettingsReadAsDefaults) {
  EjecutarEn(tablas().mod(),
             {"DROP TABLE T00_GENERAL", "CREATE TABLE T00_GENERAL (T00_ActOnline INTEGER, T00_Idioma TEXT)",
              "INSERT INTO T00_GENERAL VALUES (NULL, NULL)"});
  // NULL columns read as the defaults 'C' and 0, the same as when there is no row.
  EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), "String 'C'");
  EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer 0");
  // Writing the language leaves the NULL update flag untouched, so it still reads 0, and no second
  // row appears.
  Mod()->call("CambiarIdioma", Variant("E"));
  EXPECT_EQ(Describir(Mod()->call("ObtenerIdioma")), "String 'E'");
  EXPECT_EQ(Describir(Mod()->call("ObtenerActOnline")), "Integer 0");
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM T00_GENERAL").toLong(), 1);
}

// ---------------------------------------------------------------- opening

// A member whose file is missing fails the call and makes no file.
TEST_F(DatosGeneral, MissingFileFailsAndIsNotCreated) {
  // A path inside the test folder that is never created.
  const std::string falta = tablas().folder() + "/NoEsta.mdb";
  for (const char* miembro : {"URLAct", "NumeroDeclarantes", "ObtenerIdioma"}) {
    SCOPED_TRACE(miembro);
    // The call throws, and checking for the file afterwards shows that opening the database did
    // not create it.
    EXPECT_THROW(Servicio(falta)->call(miembro), automation::Error);
    EXPECT_FALSE(std::filesystem::exists(falta));
  }
  Variant codigo("CL"), nombre;
  // A look-up with in and out arguments fails the same way before it touches the file.
  EXPECT_THROW(Servicio(falta)->call("ObtenerDescriVia", codigo, nombre), automation::Error);
  EXPECT_FALSE(std::filesystem::exists(falta));
}

TEST_F(DatosGeneral, CreatedByNameInTheClientsSpellings) {
  // The class name is matched whatever its case.
  for (const char* id : {"SvrZelv.cDatosGeneral", "svrZelv.cDatosGeneral", "Svrzelv.CDATOSGENERAL"}) {
    SCOPED_TRACE(id);
    ObjectPtr o = automation::CreateObject(id);
    // The property name is matched whatever its case too, since MDBNAME sets the same path as
    // mdbname.
    o->put("MDBNAME", tablas().lec());
    // The shipped rate for January 2021 is 8, returned as a Single.
    EXPECT_EQ(Describir(o->call("ObtenerTipoImpositivo", Variant(int16_t{2021}), Variant(uint8_t{1}))),
              "Single 8");
    EXPECT_THROW(o->get("mdbname"), automation::Error);  // write-only
  }
}

}  // namespace
