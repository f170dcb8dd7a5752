// The declarant service, created by name as the client creates it, over fresh
// copies of the shipped databases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/object.h"
#include "common/registros.h"
#include "servidor_fixture.h"

using automation::Array;
using automation::ObjectPtr;
using automation::Variant;
using automation::VarType;

namespace {

// The declarant's values in RegDeclarante order, as the client sends them.
struct Datos {
  std::string dni;
  std::string nombre = "NOMBRE";
  std::string via = "CL";
  std::string domicilio = "MAYOR";
  int32_t numero = 1;
  std::string letra{}, escalera{}, piso{}, mano{};
  std::string codprov = "20";
  std::string codpos = "20001";
  std::string codmun = "069";
  std::string nommun{};
  std::string telefono{};
  double num430 = 0;
  double num480 = 0;
};

Variant Registro(int32_t csco, const Datos& d) {
  using namespace RegDeclarante;
  Array r(16);
  r(CSCO) = Variant(csco);
  r(DNI) = Variant(d.dni);
  r(NOMBRE) = Variant(d.nombre);
  r(VIA) = Variant(d.via);
  r(DOMICILIO) = Variant(d.domicilio);
  r(NUMERO) = Variant(d.numero);
  r(LETRA) = Variant(d.letra);
  r(ESCALERA) = Variant(d.escalera);
  r(PISO) = Variant(d.piso);
  r(MANO) = Variant(d.mano);
  r(CODPROV) = Variant(d.codprov);
  r(CODPOS) = Variant(d.codpos);
  r(CODMUN) = Variant(d.codmun);
  r(NOMMUN) = Variant(d.nommun);
  r(TELEFONO) = Variant(d.telefono);
  r(NUM430) = Variant(d.num430);
  r(NUM480) = Variant(d.num480);
  return Variant(std::move(r));
}

class Declarantes : public ServidorTest {
 protected:
  // A fresh service object with both paths, as the client makes one per call.
  ObjectPtr Servicio() const {
    return Crear("SvrZelv.cDeclarante", {{"mdbnameM", tablas().mod()}, {"mdbnameL", tablas().lec()}});
  }

  int16_t Guardar(int32_t csco, const Datos& d) const {
    Variant reg = Registro(csco, d);
    return Servicio()->call("GuardarDeclarante", reg).toInteger();
  }
  int32_t Codigo(const std::string& dni) const {
    return Servicio()->call("ObtenerCodigoDeclarante", Variant(dni)).toLong();
  }
  // Saves a new declarant and returns its key.
  int32_t Alta(const std::string& dni, const std::string& nombre = "NOMBRE") const {
    Datos d;
    d.dni = dni;
    d.nombre = nombre;
    EXPECT_EQ(Guardar(0, d), 0);
    return Codigo(dni);
  }

  int32_t Contar(const std::string& sql, const std::vector<Variant>& params = {}) const {
    return Leer(sql, params).toLong();
  }

  // A return of the declarant with its model row; its key.
  int32_t Declaracion(int32_t csco, int16_t ejercicio, int periodo, const std::string& modelo) const {
    bool es430 = modelo == "430";
    int32_t csde = static_cast<int32_t>(
        Ejecutar("INSERT INTO T02_COMUNDECLA (T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,"
                 "T02_TIPOLOGIA) VALUES (?1,?2,?3,?4,?5,?6)",
                 {Variant(csco), Variant(ejercicio), Variant(es430 ? 1 : 2), Variant(periodo),
                  Variant(modelo), Variant(es430 ? 1 : 2)}));
    Ejecutar(es430 ? "INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ) VALUES (?1, 100)"
                   : "INSERT INTO T04_480DECLA (T04_CSDE, T04_81_RES) VALUES (?1, 100)",
             {Variant(csde)});
    return csde;
  }

  // Rows of every table that belong to the declarant.
  int32_t FilasDe(int32_t csco) const {
    std::vector<Variant> p{Variant(csco)};
    return Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO = ?1", p) +
           Contar("SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_CSCO = ?1", p) +
           Contar(
               "SELECT COUNT(*) FROM T03_430DECLA WHERE T03_CSDE IN "
               "(SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_CSCO = ?1)",
               p) +
           Contar(
               "SELECT COUNT(*) FROM T04_480DECLA WHERE T04_CSDE IN "
               "(SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_CSCO = ?1)",
               p);
  }
  int32_t FilasTotales() const {
    return Contar(
        "SELECT (SELECT COUNT(*) FROM T01_DECLARANTES) + (SELECT COUNT(*) FROM T02_COMUNDECLA) + "
        "(SELECT COUNT(*) FROM T03_430DECLA) + (SELECT COUNT(*) FROM T04_480DECLA)");
  }
};

// ------------------------------------------------------------------ saving

// Two stored declarants, A (11111111H, "ANTES") and B (22222222J); each case
// sends one record with the name "DESPUES".
struct CasoGuardar {
  const char* nombre;
  enum Clave { Nueva, DeA, Ajena, Negativa } clave;
  const char* dni;
  int16_t codigo;
  // What is stored afterwards: the rows of T01, and A's DNI and name.
  int32_t filas;
  const char* dniDeA;
  const char* nombreDeA;
};

const CasoGuardar kCasosGuardar[] = {
    {"NewDeclarant", CasoGuardar::Nueva, "33333333P", 0, 3, "11111111H", "ANTES"},
    {"NewWithStoredDni", CasoGuardar::Nueva, "11111111H", 1, 2, "11111111H", "ANTES"},
    {"NewWithStoredDniInOtherCase", CasoGuardar::Nueva, "11111111h", 1, 2, "11111111H", "ANTES"},
    {"NewWithoutDniStoresNothing", CasoGuardar::Nueva, "", 0, 2, "11111111H", "ANTES"},
    {"ExistingSameDni", CasoGuardar::DeA, "11111111H", 0, 2, "11111111H", "DESPUES"},
    {"ExistingSameDniOtherCase", CasoGuardar::DeA, "11111111h", 0, 2, "11111111h", "DESPUES"},
    {"ExistingNewFreeDni", CasoGuardar::DeA, "44444444A", 0, 2, "44444444A", "DESPUES"},
    {"ExistingTakesOthersDni", CasoGuardar::DeA, "22222222J", 2, 2, "11111111H", "ANTES"},
    {"ExistingTakesOthersDniOtherCase", CasoGuardar::DeA, "22222222j", 2, 2, "11111111H", "ANTES"},
    {"ExistingWithoutDniUpdatesByKey", CasoGuardar::DeA, "", 0, 2, "", "DESPUES"},
    {"UnknownKeyChangesNothing", CasoGuardar::Ajena, "55555555K", 0, 2, "11111111H", "ANTES"},
    // No declarant has a negative key: its tax number is another's, or
    // nothing is written.
    {"NegativeKeyWithOthersDni", CasoGuardar::Negativa, "22222222J", 2, 2, "11111111H", "ANTES"},
    {"NegativeKeyWithFreeDni", CasoGuardar::Negativa, "55555555K", 0, 2, "11111111H", "ANTES"},
    {"NegativeKeyWithoutDni", CasoGuardar::Negativa, "", 0, 2, "11111111H", "ANTES"},
};

TEST_F(Declarantes, GuardarDeclaranteCodes) {
  for (const CasoGuardar& c : kCasosGuardar) {
    SCOPED_TRACE(c.nombre);
    Renovar();
    int32_t a = Alta("11111111H", "ANTES");
    int32_t b = Alta("22222222J", "OTRO");
    const int32_t claves[] = {0, a, b + 100, -1};
    const int32_t clave = claves[c.clave];
    Datos d;
    d.dni = c.dni;
    d.nombre = "DESPUES";
    EXPECT_EQ(Guardar(clave, d), c.codigo);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES"), c.filas);
    EXPECT_EQ(Leer("SELECT T01_DNI FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(a)}).toString(),
              c.dniDeA);
    EXPECT_EQ(Leer("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(a)}).toString(),
              c.nombreDeA);
    EXPECT_EQ(Leer("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(b)}).toString(),
              "OTRO");
  }
}

// An existing declarant keeps its own tax number even when, by other means,
// a second row holds the same one.
TEST_F(Declarantes, UnchangedDniIsSavedDespiteAnotherRowWithIt) {
  int32_t a = Alta("11111111H", "ANTES");
  Ejecutar("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('11111111H', 'COPIA')");
  Datos d;
  d.dni = "11111111H";
  d.nombre = "DESPUES";
  EXPECT_EQ(Guardar(a, d), 0);
  EXPECT_EQ(Leer("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(a)}).toString(),
            "DESPUES");
}

// Keys are never given twice, and a new declarant's key is the key of the
// row just inserted.
TEST_F(Declarantes, NewKeyIsTheInsertedRowsAndNeverReused) {
  Alta("11111111H");
  int32_t b = Alta("22222222J");
  ASSERT_EQ(Servicio()->call("BorrarDeclarante", Variant(b)).toInteger(), -1);
  int32_t c = Alta("33333333P");
  EXPECT_GT(c, b);
  EXPECT_EQ(Contar("SELECT MAX(T01_CSCO) FROM T01_DECLARANTES"), c);
  EXPECT_EQ(Leer("SELECT T01_DNI FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(c)}).toString(),
            "33333333P");
}

// The street number and the counts are the leading number of their text;
// the street number is rounded to a whole number, halves to even.
TEST_F(Declarantes, NumbersAreTheLeadingNumberOfTheirText) {
  const struct {
    const char* numero;
    int32_t guardado;
  } casos[] = {{"12 B", 12}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"7.51", 8}, {"sin número", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    Renovar();
    Array r = Registro(0, Datos{.dni = "11111111H"}).array();
    r(RegDeclarante::NUMERO) = Variant(c.numero);
    r(RegDeclarante::NUM430) = Variant("3 declaraciones");
    r(RegDeclarante::NUM480) = Variant("");
    Variant reg(std::move(r));
    ASSERT_EQ(Servicio()->call("GuardarDeclarante", reg).toInteger(), 0);
    EXPECT_EQ(Contar("SELECT T01_NUMERO FROM T01_DECLARANTES"), c.guardado);
    EXPECT_EQ(Leer("SELECT T01_NUM430 FROM T01_DECLARANTES").toDouble(), 3);
    EXPECT_EQ(Leer("SELECT T01_NUM480 FROM T01_DECLARANTES").toDouble(), 0);
  }
}

// A count too large for any number fails the save, whatever its text, and
// stores nothing.
TEST_F(Declarantes, CountBeyondTheLargestNumberOverflowsAndStoresNothing) {
  for (const char* cuenta : {"5E399", "0.5E400", ".3e937"}) {
    SCOPED_TRACE(cuenta);
    Array r = Registro(0, Datos{.dni = "11111111H"}).array();
    r(RegDeclarante::NUM430) = Variant(cuenta);
    Variant reg(std::move(r));
    try {
      Servicio()->call("GuardarDeclarante", reg);
      ADD_FAILURE() << "saved";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.number(), automation::err::Overflow);
    }
    EXPECT_EQ(Filas("T01_DECLARANTES"), 0);
  }
}

// ----------------------------------------------------------------- loading

TEST_F(Declarantes, CargarDeclaranteRoundTrip) {
  Datos d;
  d.dni = "B12345674";
  d.nombre = "O'Brien y Cía, S.L.";
  d.via = "AV";
  d.domicilio = "D'Amunt";
  d.numero = 7;
  d.letra = "B";
  d.escalera = "2";
  d.piso = "3";
  d.mano = "IZQ";
  d.codprov = "01";
  d.codpos = "01001";
  d.codmun = "";
  d.nommun = "Vitoria-Gasteiz";
  d.telefono = "";
  d.num430 = 3;
  d.num480 = 1;
  ASSERT_EQ(Guardar(0, d), 0);
  int32_t csco = Codigo("B12345674");
  ASSERT_GE(csco, 1);

  Variant buffer;
  Servicio()->call("CargarDeclarante", Variant(csco), buffer);
  ASSERT_TRUE(buffer.isArray());
  const Array& r = buffer.array();
  ASSERT_EQ(r.dims(), 1);
  const std::vector<Variant> esperado{Variant(csco),
                                      Variant("B12345674"),
                                      Variant("O'Brien y Cía, S.L."),
                                      Variant("AV"),
                                      Variant("D'Amunt"),
                                      Variant(7),
                                      Variant("B"),
                                      Variant("2"),
                                      Variant("3"),
                                      Variant("IZQ"),
                                      Variant("1"),
                                      Variant("1001"),
                                      Variant("0"),
                                      Variant("Vitoria-Gasteiz"),
                                      Variant(""),
                                      Variant(3.0),
                                      Variant(1.0)};
  ASSERT_EQ(r.count(), static_cast<int32_t>(esperado.size()));
  for (int32_t i = 0; i < r.count(); ++i) EXPECT_EQ(Describir(r(i)), Describir(esperado[i])) << "slot " << i;

  Variant num430, num480;
  Servicio()->call("ObtenerContadores", Variant(csco), num430, num480);
  EXPECT_EQ(Describir(num430), "Long 3");
  EXPECT_EQ(Describir(num480), "Long 1");
}

TEST_F(Declarantes, UnknownKeyLoadsAnEmptyDeclarant) {
  Alta("11111111H");
  Variant buffer;
  Servicio()->call("CargarDeclarante", Variant(999), buffer);
  ASSERT_TRUE(buffer.isArray());
  const Array& r = buffer.array();
  ASSERT_EQ(r.count(), 17);
  for (int32_t i = 0; i < r.count(); ++i) {
    std::string esperado = i == RegDeclarante::CSCO || i == RegDeclarante::NUMERO ? "Long 0"
                           : i >= RegDeclarante::NUM430                           ? "Double 0"
                                                                                  : "String ''";
    EXPECT_EQ(Describir(r(i)), esperado) << "slot " << i;
  }
  Variant num430(7), num480(7);
  Servicio()->call("ObtenerContadores", Variant(999), num430, num480);
  EXPECT_EQ(Describir(num430), "Long 0");
  EXPECT_EQ(Describir(num480), "Long 0");
}

// The tax number is looked up blind to case, and otherwise as given.
TEST_F(Declarantes, KeyByTaxNumber) {
  int32_t a = Alta("12345678Z");
  const struct {
    const char* dni;
    int32_t clave;
  } casos[] = {{"12345678Z", a}, {"12345678z", a}, {"", 0}, {"12345678Z ", 0}, {"87654321X", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dni);
    for (const char* miembro : {"ObtenerCodigoDeclarante", "ExisteContribuyente"}) {
      Variant r = Servicio()->call(miembro, Variant(c.dni));
      EXPECT_EQ(Describir(r), Describir(Variant(c.clave))) << miembro;
    }
  }
}

// --------------------------------------------------------------- deleting

class Borrado : public Declarantes {
 protected:
  void SetUp() override {
    x_ = Alta("11111111H", "X");
    y_ = Alta("22222222J", "Y");
    // X's model 430 return comes first, so a failure on its model 480 row
    // falls after rows have already been deleted.
    Declaracion(x_, 2023, 1, "430");
    Declaracion(x_, 2023, 12, "480");
    Declaracion(y_, 2023, 1, "430");
    Declaracion(y_, 2023, 12, "480");
  }
  int32_t x_ = 0, y_ = 0;
};

TEST_F(Borrado, DeletesTheDeclarantWithEveryReturn) {
  ASSERT_EQ(FilasDe(x_), 5);
  int32_t antes = FilasTotales();
  EXPECT_EQ(Describir(Servicio()->call("BorrarDeclarante", Variant(x_))), "Integer -1");
  EXPECT_EQ(FilasDe(x_), 0);
  EXPECT_EQ(FilasDe(y_), 5);
  EXPECT_EQ(FilasTotales(), antes - 5);
}

TEST_F(Borrado, KeysWithoutDeclarant) {
  // A return that names no declarant stays: only a real key deletes anything.
  Declaracion(0, 2023, 2, "430");
  int32_t antes = FilasTotales();
  const struct {
    int32_t csco;
    int16_t resultado;
  } casos[] = {{0, 0}, {-5, 0}, {y_ + 100, -1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.csco);
    EXPECT_EQ(Describir(Servicio()->call("BorrarDeclarante", Variant(c.csco))),
              Describir(Variant(c.resultado)));
    EXPECT_EQ(FilasTotales(), antes);
  }
}

// A failure half-way leaves every row in place, and the next call works.
TEST_F(Borrado, FailureHalfWayDeletesNothing) {
  Ejecutar(
      "CREATE TRIGGER falla_borrado BEFORE DELETE ON T04_480DECLA "
      "BEGIN SELECT RAISE(ABORT, 'borrado impedido'); END");
  int32_t antes = FilasTotales();
  EXPECT_THROW(Servicio()->call("BorrarDeclarante", Variant(x_)), automation::Error);
  EXPECT_EQ(FilasDe(x_), 5);
  EXPECT_EQ(FilasTotales(), antes);

  Ejecutar("DROP TRIGGER falla_borrado");
  EXPECT_EQ(Servicio()->call("BorrarDeclarante", Variant(x_)).toInteger(), -1);
  EXPECT_EQ(FilasDe(x_), 0);
  EXPECT_EQ(FilasDe(y_), 5);
}

// ------------------------------------------------------------------- lists

TEST_F(Declarantes, LatestDeclarantsIndexedRowThenColumn) {
  for (int cuantos : {0, 2, 5}) {
    SCOPED_TRACE(cuantos);
    Renovar();
    std::vector<int32_t> claves;
    for (int i = 0; i < cuantos; ++i)
      claves.push_back(Alta("DNI" + std::to_string(i), "NOMBRE " + std::to_string(i)));
    Variant buffer;
    EXPECT_TRUE(Servicio()->call("ObtenerUltimosDeclarantes", buffer).isEmpty());
    ASSERT_TRUE(buffer.isArray());
    const Array& l = buffer.array();
    ASSERT_EQ(l.dims(), 2);
    ASSERT_EQ(l.ubound(1), 3);  // rows
    ASSERT_EQ(l.ubound(2), 2);  // columns
    using namespace ListaUltimosDeclarantes;
    for (int32_t fila = 0; fila < 4; ++fila) {
      int i = cuantos - 1 - fila;  // newest first
      if (i >= 0) {
        EXPECT_EQ(Describir(l(fila, CSCO)), Describir(Variant(claves[i])));
        EXPECT_EQ(Describir(l(fila, DNI)), Describir(Variant("DNI" + std::to_string(i))));
        EXPECT_EQ(Describir(l(fila, NOMBRE)), Describir(Variant("NOMBRE " + std::to_string(i))));
      } else {
        for (int32_t col = 0; col < 3; ++col) EXPECT_TRUE(l(fila, col).isEmpty()) << fila << "," << col;
      }
    }
  }
}

// An empty result still holds one row of empty values; the count says so.
TEST_F(Declarantes, EmptyListsHoldOneEmptyRow) {
  struct Caso {
    const char* miembro;
    std::vector<Variant> args;  // after the buffer
    Variant resultado;
    int32_t columnas;
  };
  const Caso casos[] = {
      {"dameResultado", {Variant(int16_t{1}), Variant(int16_t{0})}, Variant(0), 7},
      {"dameResultado", {Variant(int16_t{2}), Variant(int16_t{10000})}, Variant(0), 7},
      {"dameResultadoExportar", {Variant(int16_t{1})}, Variant(0), 17},
      {"ObtListDecl430", {Variant(int16_t{2023}), Variant(1)}, Variant(false), 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.miembro);
    Variant buffer;
    std::vector<Variant> args = c.args;
    std::vector<Variant*> ptrs{&buffer};
    for (Variant& a : args) ptrs.push_back(&a);
    Variant r = Servicio()->invoke(c.miembro, ptrs);
    EXPECT_EQ(Describir(r), Describir(c.resultado));
    ASSERT_TRUE(buffer.isArray());
    const Array& l = buffer.array();
    ASSERT_EQ(l.dims(), 2);
    ASSERT_EQ(l.count(1), c.columnas);
    ASSERT_EQ(l.count(2), 1);
    for (int32_t col = 0; col < c.columnas; ++col) EXPECT_TRUE(l(col, 0).isEmpty()) << col;
  }
}

// The list with place names: a coded municipality's name from the reference
// database, else the declarant's own; the province in either language; an
// unknown code gives an empty name.
TEST_F(Declarantes, ListWithPlaceNames) {
  Datos casa{.dni = "11111111H", .nombre = "CASA", .codprov = "20", .codpos = "20001", .codmun = "069"};
  casa.num430 = 2;
  casa.num480 = 1;
  Datos fuera{.dni = "22222222J",
              .nombre = "FUERA",
              .codprov = "01",
              .codpos = "01001",
              .codmun = "",
              .nommun = "Vitoria-Gasteiz"};
  Datos raro{.dni = "33333333P",
             .nombre = "RARO",
             .codprov = "99",
             .codpos = "99001",
             .codmun = "998",
             .nommun = "Ninguno"};
  for (const Datos* d : {&casa, &fuera, &raro}) ASSERT_EQ(Guardar(0, *d), 0);

  const struct {
    int16_t idioma;
    std::vector<std::vector<std::string>> filas;
  } casos[] = {
      {0,
       {{"Long 1", "String '11111111H'", "String 'CASA'", "String 'Ribazar'", "String 'Arbelia'", "Double 2",
         "Double 1"},
        {"Long 2", "String '22222222J'", "String 'FUERA'", "String 'Vitoria-Gasteiz'", "String 'Álava'",
         "Double 0", "Double 0"},
        {"Long 3", "String '33333333P'", "String 'RARO'", "String ''", "String ''", "Double 0", "Double 0"}}},
      {10000,
       {{"Long 1", "String '11111111H'", "String 'CASA'", "String 'Ribazar'", "String 'Arbelia'", "Double 2",
         "Double 1"},
        {"Long 2", "String '22222222J'", "String 'FUERA'", "String 'Vitoria-Gasteiz'", "String 'Araba'",
         "Double 0", "Double 0"},
        {"Long 3", "String '33333333P'", "String 'RARO'", "String ''", "String ''", "Double 0", "Double 0"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    Variant buffer;
    Variant n = Servicio()->call("dameResultado", buffer, Variant(int16_t{1}), Variant(c.idioma));
    EXPECT_EQ(Describir(n), "Long 3");
    ASSERT_TRUE(buffer.isArray());
    const Array& l = buffer.array();
    ASSERT_EQ(l.count(1), 7);
    ASSERT_EQ(l.count(2), 3);
    for (int32_t f = 0; f < 3; ++f)
      for (int32_t col = 0; col < 7; ++col)
        EXPECT_EQ(Describir(l(col, f)), c.filas[f][col]) << "row " << f << " column " << col;
  }
}

// The columns of the shipped table in another order: the restore accepts such
// a file, as it has every column the program needs.
const char* const kT01EnOtroOrden =
    "CREATE TABLE T01_DECLARANTES ("
    "  T01_NUM480 REAL NOT NULL DEFAULT 0, T01_NUM430 REAL NOT NULL DEFAULT 0,"
    "  T01_TELEFONO INTEGER NOT NULL DEFAULT 0, T01_NOMMUN TEXT NOT NULL DEFAULT '',"
    "  T01_CODMUN INTEGER NOT NULL DEFAULT 0, T01_CODPOS INTEGER NOT NULL DEFAULT 0,"
    "  T01_CODPROV INTEGER NOT NULL DEFAULT 0, T01_MANO TEXT NOT NULL DEFAULT '',"
    "  T01_PISO TEXT NOT NULL DEFAULT '', T01_ESCALERA TEXT NOT NULL DEFAULT '',"
    "  T01_LETRA TEXT NOT NULL DEFAULT '', T01_NUMERO INTEGER NOT NULL DEFAULT 0,"
    "  T01_DOMICILIO TEXT NOT NULL DEFAULT '', T01_VIA TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    "  T01_NOMBRE TEXT NOT NULL DEFAULT '', T01_DNI TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    "  T01_CSCO INTEGER PRIMARY KEY AUTOINCREMENT)";

// Every stored value in the record's order, whatever the order of the table's
// columns; by name, the order of the names.
TEST_F(Declarantes, ExportListHoldsEveryStoredValue) {
  for (bool otroOrden : {false, true}) {
    SCOPED_TRACE(otroOrden ? "the table's columns in another order" : "the shipped table");
    Renovar();
    if (otroOrden) {
      Ejecutar("DROP TABLE T01_DECLARANTES");
      Ejecutar(kT01EnOtroOrden);
    }
    Datos d{.dni = "11111111H", .nombre = "O'Brien", .codprov = "01", .codpos = "01001", .codmun = ""};
    d.telefono = "945123456";
    d.nommun = "Vitoria-Gasteiz";
    d.num430 = 4;
    ASSERT_EQ(Guardar(0, d), 0);
    // After the first by its tax number, before it by its name.
    Alta("22222222J", "Abad");
    Variant buffer;
    EXPECT_EQ(Describir(Servicio()->call("dameResultadoExportar", buffer, Variant(int16_t{2}))), "Long 2");
    ASSERT_TRUE(buffer.isArray());
    const Array& l = buffer.array();
    ASSERT_EQ(l.count(1), 17);
    ASSERT_EQ(l.count(2), 2);
    EXPECT_EQ(Describir(l(ListaExportacion::NOMBRE, 0)), "String 'Abad'");
    EXPECT_EQ(Describir(l(ListaExportacion::DNI, 0)), "String '22222222J'");
    const std::vector<std::string> esperado{"Long 1",           "String '11111111H'",
                                            "String 'O'Brien'", "String 'CL'",
                                            "String 'MAYOR'",   "Long 1",
                                            "String ''",        "String ''",
                                            "String ''",        "String ''",
                                            "Long 1",           "Long 1001",
                                            "Long 0",           "String 'Vitoria-Gasteiz'",
                                            "Long 945123456",   "Double 4",
                                            "Double 0"};
    for (int32_t col = 0; col < 17; ++col) EXPECT_EQ(Describir(l(col, 1)), esperado[col]) << col;
  }
}

// Names in Spanish order (case and accents ignored, Ñ after N); tax numbers
// blind to case.
TEST_F(Declarantes, ListOrder) {
  const struct {
    const char* dni;
    const char* nombre;
  } altas[] = {{"b1", "Zubia"}, {"A2", "Ñandú"}, {"c3", "Nuñez"}, {"D4", "álvarez"},
               {"a5", "Oroz"},  {"E6", "Abad"},  {"f7", "nava"},  {"B8", "Álvarez Zabala"}};
  for (const auto& a : altas) Alta(a.dni, a.nombre);
  const struct {
    int16_t orden;
    int32_t columna;  // the listed column that shows the order, the same in both lists
    std::vector<std::string> esperado;
  } casos[] = {
      {1, ListaDeclarantes::DNI, {"A2", "a5", "b1", "B8", "c3", "D4", "E6", "f7"}},
      {2,
       ListaDeclarantes::NOMBRE,
       {"Abad", "álvarez", "Álvarez Zabala", "nava", "Nuñez", "Ñandú", "Oroz", "Zubia"}},
  };
  for (const auto& c : casos) {
    for (const char* miembro : {"dameResultado", "dameResultadoExportar"}) {
      SCOPED_TRACE(std::string(miembro) + " " + std::to_string(c.orden));
      Variant buffer;
      Variant n = std::string(miembro) == "dameResultado"
                      ? Servicio()->call(miembro, buffer, Variant(c.orden), Variant(int16_t{0}))
                      : Servicio()->call(miembro, buffer, Variant(c.orden));
      ASSERT_EQ(n.toLong(), 8);
      std::vector<std::string> vistos;
      for (int32_t f = 0; f < 8; ++f) vistos.push_back(buffer.array()(c.columna, f).toString());
      EXPECT_EQ(vistos, c.esperado);
    }
  }
}

// By name, the order the engine gives with the Spanish collation, names
// equal to it in the order of their keys; a name stored as other than a text
// (by other means) is ordered as the engine orders it, after every text.
TEST_F(Declarantes, ListOrderByNameIsTheCollationsWithTiesByKey) {
  const char* nombres[] = {"peña", "Abad", "PEÑA", "Pen\u0303a", "pena", "ábad", "Zubia", "ABAD", "Peña"};
  // Tax numbers in the reverse order of the keys.
  for (size_t i = 0; i < std::size(nombres); ++i)
    Alta("X" + std::to_string(std::size(nombres) - i), nombres[i]);
  for (bool otroTipo : {false, true}) {
    SCOPED_TRACE(otroTipo ? "a name stored as bytes" : "every name a text");
    if (otroTipo) Ejecutar("UPDATE T01_DECLARANTES SET T01_NOMBRE = X'41' WHERE T01_DNI = 'X1'");
    // The engine's order, the declarants of equal names by key.
    std::vector<std::string> esperado;
    dao::Database db(tablas().mod(), dao::Database::Mode::ReadOnly);
    for (dao::Recordset rs = db.openRecordset(
             "Select T01_CSCO From T01_DECLARANTES Order by T01_NOMBRE COLLATE ES, T01_CSCO");
         !rs.eof(); rs.moveNext())
      esperado.push_back(rs.field(0).toString());
    ASSERT_EQ(esperado.size(), std::size(nombres));
    for (const char* miembro : {"dameResultado", "dameResultadoExportar"}) {
      SCOPED_TRACE(miembro);
      Variant buffer;
      Variant n = std::string(miembro) == "dameResultado"
                      ? Servicio()->call(miembro, buffer, Variant(int16_t{2}), Variant(int16_t{0}))
                      : Servicio()->call(miembro, buffer, Variant(int16_t{2}));
      ASSERT_EQ(n.toLong(), static_cast<int32_t>(std::size(nombres)));
      std::vector<std::string> vistos;
      for (int32_t f = 0; f < n.toLong(); ++f)
        vistos.push_back(buffer.array()(ListaDeclarantes::CSCO, f).toString());
      EXPECT_EQ(vistos, esperado);
    }
  }
}

TEST_F(Declarantes, UnknownOrderIsAnError) {
  Alta("11111111H");
  Variant buffer;
  EXPECT_THROW(Servicio()->call("dameResultado", buffer, Variant(int16_t{3}), Variant(int16_t{0})),
               automation::Error);
  EXPECT_THROW(Servicio()->call("dameResultadoExportar", buffer, Variant(int16_t{0})), automation::Error);
}

// Row counts go beyond 32767.
TEST_F(Declarantes, ListsCountBeyondSixteenBits) {
#if defined(__SANITIZE_ADDRESS__)
  // A volume test: the plain build runs it; under the leak checker its heap
  // makes the checker's own tracer fail now and then.
  GTEST_SKIP();
#endif
  constexpr int32_t kMuchos = 33000;
  Ejecutar(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
      "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_CODPROV) "
      "SELECT printf('%08dX', i), printf('NOMBRE %05d', i), 20 FROM n",
      {Variant(kMuchos)});
  Variant buffer;
  EXPECT_EQ(Describir(Servicio()->call("dameResultadoExportar", buffer, Variant(int16_t{1}))),
            Describir(Variant(kMuchos)));
  ASSERT_EQ(buffer.array().count(2), kMuchos);
  EXPECT_EQ(buffer.array()(ListaExportacion::DNI, kMuchos - 1).toString(), "00033000X");
  EXPECT_EQ(Describir(Servicio()->call("dameResultado", buffer, Variant(int16_t{2}), Variant(int16_t{0}))),
            Describir(Variant(kMuchos)));
  ASSERT_EQ(buffer.array().count(2), kMuchos);
  EXPECT_EQ(buffer.array()(ListaDeclarantes::NOMBRE, kMuchos - 1).toString(), "NOMBRE 33000");
  EXPECT_EQ(buffer.array()(ListaDeclarantes::PROVINCIA, kMuchos - 1).toString(), "Arbelia");
}

// A declarant's monthly returns of one year, by key; never the annual one,
// another year's or another declarant's.
TEST_F(Declarantes, MonthlyReturnsOfAYear) {
  int32_t a = Alta("11111111H");
  int32_t b = Alta("22222222J");
  int32_t marzo = Declaracion(a, 2023, 3, "430");
  int32_t enero = Declaracion(a, 2023, 1, "430");
  Declaracion(a, 2023, 12, "480");
  Declaracion(a, 2024, 1, "430");
  Declaracion(b, 2023, 2, "430");

  Variant buffer;
  Variant hay = Servicio()->call("ObtListDecl430", buffer, Variant(int16_t{2023}), Variant(a));
  EXPECT_EQ(Describir(hay), "Boolean True");
  ASSERT_TRUE(buffer.isArray());
  const Array& l = buffer.array();
  ASSERT_EQ(l.count(1), 2);
  ASSERT_EQ(l.count(2), 2);
  EXPECT_EQ(Describir(l(ListaDecl430::CSDE, 0)), Describir(Variant(marzo)));
  EXPECT_EQ(Describir(l(ListaDecl430::PERIODO, 0)), "Long 3");
  EXPECT_EQ(Describir(l(ListaDecl430::CSDE, 1)), Describir(Variant(enero)));
  EXPECT_EQ(Describir(l(ListaDecl430::PERIODO, 1)), "Long 1");

  // A year with only the annual return lists nothing.
  Declaracion(b, 2022, 12, "480");
  hay = Servicio()->call("ObtListDecl430", buffer, Variant(int16_t{2022}), Variant(b));
  EXPECT_EQ(Describir(hay), "Boolean False");
  EXPECT_EQ(buffer.array().count(2), 1);
  EXPECT_TRUE(buffer.array()(0, 0).isEmpty());
}

// A database that cannot be opened is an error of the call.
TEST_F(Declarantes, MissingDatabaseIsAnError) {
  ObjectPtr o = automation::CreateObject("SvrZelv.cDeclarante");
  o->put("mdbnameM", tablas().folder() + "/NoExiste.mdb");
  Variant buffer;
  EXPECT_THROW(o->call("ObtenerUltimosDeclarantes", buffer), automation::Error);
  EXPECT_THROW(o->call("CargarDeclarante", Variant(1), buffer), automation::Error);
  // The thread's connection is usable afterwards.
  EXPECT_EQ(Alta("11111111H"), 1);
}

}  // namespace
