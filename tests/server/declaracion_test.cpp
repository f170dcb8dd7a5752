// The return service, created by name as the client creates it, over fresh
// copies of the shipped databases: the list of a declarant's returns, the
// latest return, loading, saving and deleting both models, the declarant's
// counts of returns, and saves that fail half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/object.h"
#include "common/registros.h"
#include "dao/dao.h"
#include "servidor_fixture.h"
#include "support/localeguard.h"

using automation::Array;
using automation::ObjectPtr;
using automation::Variant;
using automation::VarType;

namespace {

// The column of T04_480DECLA behind each slot of Reg480, in the order of the
// entry screens: screen 1's not-exempt and exempt boxes, screen 2's, then
// screen 3.
const char* const kColumnasReg480[56] = {
    "T04_01_VIDA", "T04_04_ACC",  "T04_07_ENF", "T04_10_TERR", "T04_13_FERR", "T04_16_AER", "T04_19_MAR",
    "T04_22_MER",  "T04_25_INC",  "T04_28_AGR", "T04_31_OTR",  "T04_02_VIDA", "T04_05_ACC", "T04_08_ENF",
    "T04_11_TERR", "T04_14_FERR", "T04_17_AER", "T04_20_MAR",  "T04_23_MER",  "T04_26_INC", "T04_29_AGR",
    "T04_32_OTR",  "T04_34_OBL",  "T04_37_VOL", "T04_40_RCA",  "T04_43_RCM",  "T04_46_NUC", "T04_49_OTR",
    "T04_52_CRE",  "T04_55_CAU",  "T04_58_PPE", "T04_61_DJU",  "T04_64_ASI",  "T04_67_DEC", "T04_35_OBL",
    "T04_38_VOL",  "T04_41_RCA",  "T04_44_RCM", "T04_47_NUC",  "T04_50_OTR",  "T04_53_CRE", "T04_56_CAU",
    "T04_59_PPE",  "T04_62_DJU",  "T04_65_ASI", "T04_68_DEC",  "T04_70_TOT",  "T04_73_BA1", "T04_76_BA2",
    "T04_79_BA3",  "T04_74_TI1",  "T04_77_TI2", "T04_75_CU1",  "T04_78_CU2",  "T04_80_CU3", "T04_81_RES",
};
constexpr int32_t kSlotCaja59 = Reg480::CampoDeCaja(59);
constexpr int32_t kSlotCaja81 = Reg480::CampoDeCaja(81);

// The amounts of a model 430 return, as Reg430 orders them.
struct Datos430 {
  std::string rectifica;
  double baseliq;
  float tipoliq;
  double cuotaliq, baserec, cuotarec, basetot;
  float tipotot;
  double cuotatot;
};

// Reg430 as the client expects it back: a text, doubles and two singles.
std::vector<std::string> Reg430Esperado(const Datos430& d) {
  return {Describir(Variant(d.rectifica)), Describir(Variant(d.baseliq)), Describir(Variant(d.tipoliq)),
          Describir(Variant(d.cuotaliq)),  Describir(Variant(d.baserec)), Describir(Variant(d.cuotarec)),
          Describir(Variant(d.basetot)),   Describir(Variant(d.tipotot)), Describir(Variant(d.cuotatot))};
}

// The first slots of RegGuardar430 and RegGuardar480, typed as the client
// types them.
void PonerComun(Array& r, int32_t csde, int32_t csco, int16_t ejercicio, uint8_t periodicidad,
                uint8_t periodo, const char* modelo) {
  using namespace RegGuardar;
  r(CSDE) = Variant(csde);
  r(CSCO) = Variant(csco);
  r(EJERCICIO) = Variant(ejercicio);
  r(PERIODICIDAD) = Variant(periodicidad);
  r(PERIODO) = Variant(periodo);
  r(MODELO) = Variant(modelo);
  r(TIPOLOGIA) = Variant(static_cast<uint8_t>(std::string(modelo) == "430" ? 1 : 2));
}

// RegGuardar430 in the 17 cells the client sends, the last one empty.
Array RegGuardar430(int32_t csde, int32_t csco, int16_t ejercicio, uint8_t periodo, const Datos430& d) {
  using RegGuardar430::DeReg430;
  Array r(16);
  PonerComun(r, csde, csco, ejercicio, 1, periodo, "430");
  r(DeReg430(Reg430::RECTIFICA)) = Variant(d.rectifica);
  r(DeReg430(Reg430::BASELIQ)) = Variant(d.baseliq);
  r(DeReg430(Reg430::TIPOLIQ)) = Variant(d.tipoliq);
  r(DeReg430(Reg430::CUOTALIQ)) = Variant(d.cuotaliq);
  r(DeReg430(Reg430::BASEREC)) = Variant(d.baserec);
  r(DeReg430(Reg430::CUOTAREC)) = Variant(d.cuotarec);
  r(DeReg430(Reg430::BASETOT)) = Variant(d.basetot);
  r(DeReg430(Reg430::TIPOTOT)) = Variant(d.tipotot);
  r(DeReg430(Reg430::CUOTATOT)) = Variant(d.cuotatot);
  return r;
}

// RegGuardar480 in the 64 cells the client sends, the last one empty; slot
// 7 + k holds Reg480 slot k, valor(k).
Array RegGuardar480(int32_t csde, int32_t csco, int16_t ejercicio,
                    const std::function<double(int32_t)>& valor) {
  Array r(63);
  PonerComun(r, csde, csco, ejercicio, 2, 12, "480");
  for (int32_t k = 0; k < 56; ++k)
    r(RegGuardar480::DeReg480(k)) =
        Reg480::EsTasa(k) ? Variant(static_cast<float>(valor(k))) : Variant(valor(k));
  return r;
}

const Datos430 kJunio{"X", 1000000, 7.55f, 75500, -2000, -151, 998000, 7.55f, 75349};
const Datos430 kJulio{"", 250050, 6.5f, 16253, 0, 0, 250050, 6.5f, 16253};

class Declaracion : public ServidorTest {
 protected:
  // A fresh service object, as the client makes one per call.
  ObjectPtr Servicio() const { return Crear("SvrZelv.cDeclaracion", {{"mdbname", tablas().mod()}}); }

  int32_t AltaDeclarante(const std::string& dni, double num430 = 0, double num480 = 0) const {
    return static_cast<int32_t>(Ejecutar(
        "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_NUM430, T01_NUM480) VALUES (?1,?2,?3,?4)",
        {Variant(dni), Variant("Seguros " + dni), Variant(num430), Variant(num480)}));
  }
  // The declarant's count of returns of a model: "T01_NUM430" or "T01_NUM480".
  double Contador(int32_t csco, const std::string& columna) const {
    return Leer("SELECT " + columna + " FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {Variant(csco)})
        .toDouble();
  }
  // Every row of the user database's tables, as text.
  std::vector<std::string> Volcado() const {
    std::vector<std::string> filas;
    dao::Database db(tablas().mod(), dao::Database::Mode::ReadOnly);
    for (const char* tabla : {"T01_DECLARANTES", "T02_COMUNDECLA", "T03_430DECLA", "T04_480DECLA"}) {
      dao::Recordset rs = db.openRecordset(std::string("SELECT * FROM ") + tabla + " ORDER BY 1");
      for (; !rs.eof(); rs.moveNext()) {
        std::string fila = tabla;
        for (int i = 0; i < rs.fieldCount(); ++i) fila += "|" + rs.field(i).toString();
        filas.push_back(fila);
      }
    }
    return filas;
  }

  int32_t Guardar430(const Array& reg) const {
    Variant v(reg);
    return Servicio()->call("Guardar430", v).toLong();
  }
  int32_t Guardar480(const Array& reg) const {
    Variant v(reg);
    return Servicio()->call("Guardar480", v).toLong();
  }
  Array Cargar(const char* miembro, int32_t csde) const {
    Variant buffer;
    Variant clave(csde);
    EXPECT_TRUE(Servicio()->call(miembro, clave, buffer).isEmpty());
    EXPECT_TRUE(buffer.isArray());
    return buffer.isArray() ? buffer.array() : Array();
  }
  // Deletes a return as the client does: both members on one object.
  void Borrar(int32_t csde, const std::string& modelo) const {
    ObjectPtr o = Servicio();
    o->call("BorrarDatosNoComunes", Variant(csde), Variant(modelo));
    o->call("BorrarDeclaracion", Variant(csde));
  }
};

// ----------------------------------------------------------- model 480

// 56 distinct values (slot k holds k + 1) catch two columns swapped in the
// save or the load, in either direction, and box 59's two slot numbers.
TEST_F(Declaracion, Guardar480AndCargar480KeepEveryBoxInItsColumn) {
  const int32_t csco = AltaDeclarante("B01");
  const struct {
    const char* paso;
    std::function<double(int32_t)> valor;
  } pasos[] = {
      {"new", [](int32_t k) { return k + 1.0; }},
      {"update", [](int32_t k) { return 1000.0 - k; }},
  };
  int32_t csde = 0;
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.paso);
    csde = Guardar480(RegGuardar480(csde, csco, 2023, p.valor));
    ASSERT_GE(csde, 1);
    for (int32_t k = 0; k < 56; ++k)
      EXPECT_EQ(Leer(std::string("SELECT ") + kColumnasReg480[k] + " FROM T04_480DECLA WHERE T04_CSDE = ?1",
                     {Variant(csde)})
                    .toDouble(),
                p.valor(k))
          << "slot " << k << ", " << kColumnasReg480[k];

    Array reg = Cargar("Cargar480", csde);
    ASSERT_EQ(reg.dims(), 1);
    ASSERT_EQ(reg.ubound(1), 55);
    for (int32_t k = 0; k < 56; ++k) {
      Variant esperado = Reg480::EsTasa(k) ? Variant(static_cast<float>(p.valor(k))) : Variant(p.valor(k));
      EXPECT_EQ(Describir(reg(k)), Describir(esperado)) << "slot " << k;
    }
  }
  // Box 59 travels in RegGuardar480 slot 49 and comes back in Reg480 slot 42.
  Array guardar = RegGuardar480(csde, csco, 2023, [](int32_t k) { return k == kSlotCaja59 ? 5959.0 : 0.0; });
  EXPECT_EQ(guardar(RegGuardar480::DeReg480(kSlotCaja59)).toDouble(), 5959);
  Guardar480(guardar);
  EXPECT_EQ(Leer("SELECT T04_59_PPE FROM T04_480DECLA").toDouble(), 5959);
  EXPECT_EQ(Cargar("Cargar480", csde)(kSlotCaja59).toDouble(), 5959);
  EXPECT_EQ(Filas("T04_480DECLA"), 1);
}

TEST_F(Declaracion, Cargar480OfAReturnWithoutItsRowGivesZeros) {
  Array reg = Cargar("Cargar480", 77);
  ASSERT_EQ(reg.ubound(1), 55);
  for (int32_t k = 0; k < 56; ++k)
    EXPECT_EQ(Describir(reg(k)), Reg480::EsTasa(k) ? "Single 0" : "Double 0") << "slot " << k;
}

// ----------------------------------------------------------- model 430

// Rates are stored and come back exactly under a locale whose decimal
// separator is the comma.
TEST_F(Declaracion, Guardar430AndCargar430UnderDecimalCommaLocale) {
  testsupport::NumericLocale es(testsupport::kLocaleComa);
  if (!es.ok()) GTEST_SKIP() << testsupport::kLocaleComa << " is not installed";
  const int32_t csco = AltaDeclarante("A01");
  int32_t csde = 0;
  for (const Datos430* d : {&kJunio, &kJulio}) {
    SCOPED_TRACE(d->rectifica.empty() ? "update" : "new");
    csde = Guardar430(RegGuardar430(csde, csco, 2024, 6, *d));
    ASSERT_GE(csde, 1);
    EXPECT_EQ(Describir(Cargar("Cargar430", csde)), Reg430Esperado(*d));
    EXPECT_EQ(Leer("SELECT T03_TIPOLIQ FROM T03_430DECLA WHERE T03_CSDE = ?1", {Variant(csde)}).toDouble(),
              d->tipoliq == 7.55f ? 7.55 : 6.5);
  }
  // The common row as the record gave it.
  EXPECT_EQ(
      Leer("SELECT T02_CSCO || '/' || T02_EJERCICIO || '/' || T02_PERIODICIDAD || '/' || T02_PERIODO || "
           "'/' || T02_MODELO || '/' || T02_TIPOLOGIA FROM T02_COMUNDECLA WHERE T02_CSDE = ?1",
           {Variant(csde)})
          .toString(),
      std::to_string(csco) + "/2024/1/6/430/1");
  EXPECT_EQ(Filas("T02_COMUNDECLA"), 1);
  EXPECT_EQ(Filas("T03_430DECLA"), 1);
}

TEST_F(Declaracion, Cargar430OfAReturnWithoutItsRowGivesEmptyAndZeros) {
  EXPECT_EQ(Describir(Cargar("Cargar430", 77)), Reg430Esperado(Datos430{"", 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The new return's code is its own row's, even when another row is added
// to the table right after it.
TEST_F(Declaracion, NewReturnGetsItsOwnRowsKey) {
  Ejecutar(
      "CREATE TRIGGER otro_escritor AFTER INSERT ON T02_COMUNDECLA WHEN NEW.T02_MODELO = '430' "
      "BEGIN INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_MODELO) VALUES (99, 'OTRO'); END");
  const int32_t csco = AltaDeclarante("A01");
  const int32_t csde = Guardar430(RegGuardar430(0, csco, 2024, 3, kJunio));
  EXPECT_LT(csde, Leer("SELECT MAX(T02_CSDE) FROM T02_COMUNDECLA").toLong());
  EXPECT_EQ(Leer("SELECT T02_PERIODO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", {Variant(csde)}).toLong(), 3);
  EXPECT_EQ(Describir(Cargar("Cargar430", csde)), Reg430Esperado(kJunio));
}

// ------------------------------------------------------ both models

// What differs between the two models for saving, loading and deleting.
struct ModeloCaso {
  const char* modelo;
  const char* guardar;
  const char* tabla;
  const char* clave;
  const char* contador;
  const char* otroContador;
  // RegGuardar of a return of the year with amount v; and the amount read
  // back from the loaded record.
  std::function<Array(int32_t csde, int32_t csco, int16_t ejercicio, double v)> registro;
  std::function<double(const Array&)> importe;
  const char* cargar;
};

const ModeloCaso kModelos[] = {
    {"430", "Guardar430", "T03_430DECLA", "T03_CSDE", "T01_NUM430", "T01_NUM480",
     [](int32_t csde, int32_t csco, int16_t ejercicio, double v) {
       Datos430 d = kJulio;
       d.cuotatot = v;
       return RegGuardar430(csde, csco, ejercicio, 5, d);
     },
     [](const Array& r) { return r(Reg430::CUOTATOT).toDouble(); }, "Cargar430"},
    {"480", "Guardar480", "T04_480DECLA", "T04_CSDE", "T01_NUM480", "T01_NUM430",
     [](int32_t csde, int32_t csco, int16_t ejercicio, double v) {
       return RegGuardar480(csde, csco, ejercicio, [v](int32_t k) { return k == kSlotCaja81 ? v : 0.0; });
     },
     [](const Array& r) { return r(kSlotCaja81).toDouble(); }, "Cargar480"},
};

void PrintTo(const ModeloCaso& m, std::ostream* os) { *os << "model " << m.modelo; }

class DeclaracionModelo : public Declaracion, public ::testing::WithParamInterface<ModeloCaso> {
 protected:
  int32_t Guardar(int32_t csde, int32_t csco, int16_t ejercicio, double v) const {
    Variant reg(GetParam().registro(csde, csco, ejercicio, v));
    return Servicio()->call(GetParam().guardar, reg).toLong();
  }
  int32_t FilasModelo(int32_t csde) const {
    return Leer(std::string("SELECT COUNT(*) FROM ") + GetParam().tabla + " WHERE " + GetParam().clave +
                    " = ?1",
                {Variant(csde)})
        .toLong();
  }
};

// One more in the declarant's count for a new return, none for an update,
// one less for a deletion, and never below 0; the other model's count stays.
TEST_P(DeclaracionModelo, CountsFollowTheStoredReturns) {
  const ModeloCaso& m = GetParam();
  const int32_t csco = AltaDeclarante("C01", 0, 0);
  const int32_t otro = AltaDeclarante("C02", 4, 4);

  const int32_t a = Guardar(0, csco, 2022, 100);
  const int32_t b = Guardar(0, csco, 2023, 200);
  EXPECT_GT(b, a);
  EXPECT_EQ(Contador(csco, m.contador), 2);
  EXPECT_EQ(Guardar(a, csco, 2022, 150), a);
  EXPECT_EQ(Contador(csco, m.contador), 2);
  EXPECT_EQ(m.importe(Cargar(m.cargar, a)), 150);

  Borrar(a, m.modelo);
  EXPECT_EQ(Contador(csco, m.contador), 1);
  EXPECT_EQ(FilasModelo(a), 0);
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", {Variant(a)}).toLong(), 0);

  // A count already at 0 (changed by other means) stays at 0.
  Ejecutar(std::string("UPDATE T01_DECLARANTES SET ") + m.contador + " = 0 WHERE T01_CSCO = ?1",
           {Variant(csco)});
  Borrar(b, m.modelo);
  EXPECT_EQ(Contador(csco, m.contador), 0);
  EXPECT_EQ(FilasModelo(b), 0);

  EXPECT_EQ(Contador(csco, m.otroContador), 0);
  EXPECT_EQ(Contador(otro, m.contador), 4);
  EXPECT_EQ(Contador(otro, m.otroContador), 4);
}

// Deleting with a model that is not the return's own, or with a text that is
// not exactly a model, deletes no model row and leaves every count alone.
TEST_P(DeclaracionModelo, DeletingWithAnotherModelLowersNoCount) {
  const ModeloCaso& m = GetParam();
  const int32_t csco = AltaDeclarante("C01", 0, 0);
  const int32_t csde = Guardar(0, csco, 2023, 100);
  Ejecutar("UPDATE T01_DECLARANTES SET T01_NUM430 = 3, T01_NUM480 = 3");
  const std::string otroModelo = std::string(m.modelo) == "430" ? "480" : "430";
  for (const std::string& modelo : {otroModelo, " " + std::string(m.modelo), std::string(m.modelo) + " "}) {
    SCOPED_TRACE("'" + modelo + "'");
    Servicio()->call("BorrarDatosNoComunes", Variant(csde), Variant(modelo));
    EXPECT_EQ(FilasModelo(csde), 1);
    EXPECT_EQ(Contador(csco, "T01_NUM430"), 3);
    EXPECT_EQ(Contador(csco, "T01_NUM480"), 3);
  }
  // BorrarDeclaracion deletes the common row whatever came before.
  Servicio()->call("BorrarDeclaracion", Variant(csde));
  EXPECT_EQ(Filas("T02_COMUNDECLA"), 0);
}

// A stored return whose model row is missing (its deletion stopped after the
// model row) gets the row back with the amounts, and the count with it.
TEST_P(DeclaracionModelo, SavingAReturnWithoutItsModelRowStoresTheRow) {
  const ModeloCaso& m = GetParam();
  const int32_t csco = AltaDeclarante("C01");
  const int32_t csde = Guardar(0, csco, 2023, 100);
  Servicio()->call("BorrarDatosNoComunes", Variant(csde), Variant(m.modelo));
  ASSERT_EQ(FilasModelo(csde), 0);
  ASSERT_EQ(Contador(csco, m.contador), 0);

  EXPECT_EQ(Guardar(csde, csco, 2023, 321), csde);
  EXPECT_EQ(FilasModelo(csde), 1);
  EXPECT_EQ(m.importe(Cargar(m.cargar, csde)), 321);
  EXPECT_EQ(Contador(csco, m.contador), 1);
  EXPECT_EQ(Filas("T02_COMUNDECLA"), 1);
}

// The count of a declarant whose model row was lost by other means (and the
// count with it, or not) becomes the number of its stored model rows when
// the row is stored again; the other model's count stays as it was.
TEST_P(DeclaracionModelo, SavingAMissingModelRowCountsTheStoredRows) {
  const ModeloCaso& m = GetParam();
  for (const double antes : {0.0, 2.0, 7.0}) {
    SCOPED_TRACE(antes);
    Renovar();
    const int32_t csco = AltaDeclarante("C01");
    const int32_t otro = AltaDeclarante("C02");
    const int32_t a = Guardar(0, csco, 2021, 100);
    Guardar(0, csco, 2022, 200);
    const int32_t c = Guardar(0, csco, 2023, 300);
    Guardar(0, otro, 2023, 400);
    Ejecutar(std::string("DELETE FROM ") + m.tabla + " WHERE " + m.clave + " IN (?1, ?2)",
             {Variant(a), Variant(c)});
    Ejecutar(std::string("UPDATE T01_DECLARANTES SET ") + m.contador + " = ?1, " + m.otroContador +
                 " = 5 WHERE T01_CSCO = ?2",
             {Variant(antes), Variant(csco)});

    EXPECT_EQ(Guardar(a, csco, 2021, 150), a);
    EXPECT_EQ(FilasModelo(a), 1);
    EXPECT_EQ(Contador(csco, m.contador), 2);
    EXPECT_EQ(Guardar(c, csco, 2023, 350), c);
    EXPECT_EQ(Contador(csco, m.contador), 3);
    // Rewriting a return that has its row leaves the count alone.
    Ejecutar(std::string("UPDATE T01_DECLARANTES SET ") + m.contador + " = 9 WHERE T01_CSCO = ?1",
             {Variant(csco)});
    EXPECT_EQ(Guardar(a, csco, 2021, 175), a);
    EXPECT_EQ(Contador(csco, m.contador), 9);

    EXPECT_EQ(Contador(csco, m.otroContador), 5);
    EXPECT_EQ(Contador(otro, m.contador), 1);
  }
}

// A code with no common row: nothing is written and the code comes back.
TEST_P(DeclaracionModelo, SavingAnUnknownCodeWritesNothing) {
  const int32_t csco = AltaDeclarante("C01");
  const std::vector<std::string> antes = Volcado();
  for (int32_t csde : {55, -3}) {
    EXPECT_EQ(Guardar(csde, csco, 2023, 100), csde);
    EXPECT_EQ(Volcado(), antes);
  }
}

// A new return of a code that no declarant has is stored all the same; no
// count changes and nothing fails.
TEST_P(DeclaracionModelo, NewReturnOfNoDeclarantChangesNoCount) {
  const ModeloCaso& m = GetParam();
  AltaDeclarante("C01", 2, 2);
  for (int32_t csco : {999, 0}) {
    SCOPED_TRACE(csco);
    const std::vector<std::string> antes = Volcado();
    const int32_t csde = Guardar(0, csco, 2023, 100);
    ASSERT_GE(csde, 1);
    EXPECT_EQ(FilasModelo(csde), 1);
    EXPECT_EQ(m.importe(Cargar(m.cargar, csde)), 100);
    EXPECT_EQ(Leer("SELECT T02_CSCO FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", {Variant(csde)}).toLong(),
              csco);
    // Only the two new rows differ.
    std::vector<std::string> despues = Volcado();
    EXPECT_EQ(despues.size(), antes.size() + 2);
    for (const std::string& fila : antes)
      EXPECT_NE(std::find(despues.begin(), despues.end(), fila), despues.end()) << fila;
  }
}

// A save or a deletion that fails half-way stores none of it: no common row
// without its model row, no count changed without its row.
TEST_P(DeclaracionModelo, FailureHalfWayStoresNothing) {
  const ModeloCaso& m = GetParam();
  const std::string falla = " BEGIN SELECT RAISE(ABORT, 'forced failure'); END";
  enum class Accion { Nueva, Modificada, Borrada };
  const struct {
    const char* nombre;
    std::string disparador;
    Accion accion;
  } casos[] = {
      {"model row insert", std::string("CREATE TRIGGER f BEFORE INSERT ON ") + m.tabla + falla,
       Accion::Nueva},
      {"count update", "CREATE TRIGGER f BEFORE UPDATE ON T01_DECLARANTES" + falla, Accion::Nueva},
      {"model row update", std::string("CREATE TRIGGER f BEFORE UPDATE ON ") + m.tabla + falla,
       Accion::Modificada},
      {"count update on delete", "CREATE TRIGGER f BEFORE UPDATE ON T01_DECLARANTES" + falla,
       Accion::Borrada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ejecutar("DROP TRIGGER IF EXISTS f");
    const int32_t csco = AltaDeclarante(std::string("D") + c.nombre);
    const int32_t csde = Guardar(0, csco, 2020, 100);
    Ejecutar(c.disparador);
    const std::vector<std::string> antes = Volcado();
    switch (c.accion) {
      case Accion::Nueva:
        EXPECT_THROW(Guardar(0, csco, 2021, 200), automation::Error);
        break;
      case Accion::Modificada:
        EXPECT_THROW(Guardar(csde, csco, 2024, 300), automation::Error);
        break;
      case Accion::Borrada:
        EXPECT_THROW(Servicio()->call("BorrarDatosNoComunes", Variant(csde), Variant(m.modelo)),
                     automation::Error);
        break;
    }
    EXPECT_EQ(Volcado(), antes);
    // The database is free again for the next call.
    Ejecutar("DROP TRIGGER f");
    EXPECT_EQ(Guardar(csde, csco, 2020, 400), csde);
    EXPECT_EQ(m.importe(Cargar(m.cargar, csde)), 400);
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, DeclaracionModelo, ::testing::ValuesIn(kModelos),
                         [](const ::testing::TestParamInfo<ModeloCaso>& i) {
                           return std::string("Modelo") + i.param.modelo;
                         });

// A record slot that cannot take its type fails the call before anything is
// written.
TEST_F(Declaracion, BadRecordSlotFailsAndWritesNothing) {
  const int32_t csco = AltaDeclarante("E01");
  const std::vector<std::string> antes = Volcado();
  Array periodo = RegGuardar430(0, csco, 2024, 1, kJunio);
  periodo(RegGuardar::PERIODO) = Variant(int32_t{256});
  Array base = RegGuardar430(0, csco, 2024, 1, kJunio);
  base(RegGuardar430::DeReg430(Reg430::BASELIQ)) = Variant("mil");
  Array caja = RegGuardar480(0, csco, 2024, [](int32_t) { return 1.0; });
  caja(RegGuardar480::DeReg480(Reg480::CampoDeCaja(67))) = Variant("x");
  const struct {
    const char* miembro;
    Array reg;
  } casos[] = {{"Guardar430", periodo}, {"Guardar430", base}, {"Guardar480", caja}};
  for (const auto& c : casos) {
    Variant reg(c.reg);
    EXPECT_THROW(Servicio()->call(c.miembro, reg), automation::Error) << c.miembro;
  }
  EXPECT_EQ(Volcado(), antes);
}

// ------------------------------------------------------------- lists

TEST_F(Declaracion, ListaDeclaracionesOfADeclarantWithoutReturns) {
  AltaDeclarante("F01");
  Variant buffer;
  Variant r = Servicio()->call("dameResultado", buffer, Variant(int32_t{1}));
  EXPECT_EQ(Describir(r), "Long 0");
  ASSERT_TRUE(buffer.isArray());
  const Array& a = buffer.array();
  ASSERT_EQ(a.dims(), 2);
  EXPECT_EQ(a.ubound(1), 8);
  EXPECT_EQ(a.ubound(2), 0);
  for (int32_t c = 0; c <= 8; ++c) EXPECT_TRUE(a(c, 0).isEmpty()) << c;

  Variant ultima;
  EXPECT_EQ(Describir(Servicio()->call("ObtenerUltimaDeclaracion", ultima, Variant(int32_t{1}))),
            "Boolean False");
  ASSERT_TRUE(ultima.isArray());
  ASSERT_EQ(ultima.array().dims(), 1);
  EXPECT_EQ(ultima.array().ubound(1), 6);
  for (int32_t i = 0; i <= 6; ++i) EXPECT_TRUE(ultima.array()(i).isEmpty()) << i;
}

// By year, periodicity and period: a year's months before its annual return.
// Column 6 holds the return's amount (0 without its model row).
TEST_F(Declaracion, ListaDeclaracionesOrderAndAmounts) {
  const int32_t csco = AltaDeclarante("G01");
  const int32_t otro = AltaDeclarante("G02");
  Datos430 d = kJulio;
  auto g430 = [&](int16_t ejercicio, uint8_t periodo, double cuota, int32_t quien) {
    d.cuotatot = cuota;
    return Guardar430(RegGuardar430(0, quien, ejercicio, periodo, d));
  };
  auto g480 = [&](int16_t ejercicio, double resultado) {
    return Guardar480(
        RegGuardar480(0, csco, ejercicio, [&](int32_t k) { return k == kSlotCaja81 ? resultado : 7.0; }));
  };
  const int32_t anual23 = g480(2023, -5000);
  const int32_t dic23 = g430(2023, 12, 1200, csco);
  const int32_t ene24 = g430(2024, 1, 100, csco);
  const int32_t feb23 = g430(2023, 2, 200, csco);
  g430(2023, 3, 999, otro);
  const int32_t sinFila = g430(2022, 7, 700, csco);
  Ejecutar("DELETE FROM T03_430DECLA WHERE T03_CSDE = ?1", {Variant(sinFila)});

  Variant buffer;
  EXPECT_EQ(Describir(Servicio()->call("dameResultado", buffer, Variant(csco))), "Long 5");
  // Each column in the type of its column of the common row: CSDE Long,
  // EJERCICIO Integer, PERIODICIDAD, PERIODO and TIPOLOGIA Byte, MODELO
  // String; the amount Double.
  const struct {
    int32_t csde;
    int16_t ejercicio;
    uint8_t periodicidad, periodo;
    const char* modelo;
    uint8_t tipologia;
    double importe;
  } esperadas[] = {
      {sinFila, 2022, 1, 7, "430", 1, 0},   {feb23, 2023, 1, 2, "430", 1, 200},
      {dic23, 2023, 1, 12, "430", 1, 1200}, {anual23, 2023, 2, 12, "480", 2, -5000},
      {ene24, 2024, 1, 1, "430", 1, 100},
  };
  const Array& a = buffer.array();
  ASSERT_EQ(a.ubound(1), 8);
  ASSERT_EQ(a.ubound(2), 4);
  for (int32_t f = 0; f <= 4; ++f) {
    const auto& e = esperadas[f];
    SCOPED_TRACE("row " + std::to_string(f));
    std::vector<std::string> fila;
    for (int32_t c = 0; c <= 8; ++c) fila.push_back(Describir(a(c, f)));
    EXPECT_EQ(fila, (std::vector<std::string>{Describir(Variant(e.csde)), Describir(Variant(e.ejercicio)),
                                              Describir(Variant(e.periodicidad)),
                                              Describir(Variant(e.periodo)), Describir(Variant(e.modelo)),
                                              Describir(Variant(e.tipologia)), Describir(Variant(e.importe)),
                                              Describir(Variant(e.periodo)), "Empty"}));
  }
  EXPECT_EQ(Describir(a(ListaDeclaraciones::EJERCICIO, 0)), "Integer 2022");
  EXPECT_EQ(Describir(a(ListaDeclaraciones::PERIODO, 0)), "Byte 7");
}

// The amount comes from the model row that the return's typology names: a
// row of the other model under the same code, written by other means, is not
// taken.
TEST_F(Declaracion, ListaDeclaracionesAmountFollowsTheTypology) {
  const int32_t csco = AltaDeclarante("G04");
  Datos430 d = kJulio;
  d.cuotatot = 430;
  const int32_t mensual = Guardar430(RegGuardar430(0, csco, 2023, 4, d));
  const int32_t anual =
      Guardar480(RegGuardar480(0, csco, 2023, [](int32_t k) { return k == kSlotCaja81 ? 480.0 : 0.0; }));
  // Each return's model row moved to the other model's table.
  Ejecutar("DELETE FROM T03_430DECLA WHERE T03_CSDE = ?1", {Variant(mensual)});
  Ejecutar("DELETE FROM T04_480DECLA WHERE T04_CSDE = ?1", {Variant(anual)});
  Ejecutar("INSERT INTO T04_480DECLA (T04_CSDE, T04_81_RES) VALUES (?1, 111)", {Variant(mensual)});
  Ejecutar("INSERT INTO T03_430DECLA (T03_CSDE, T03_CUOTATOT) VALUES (?1, 222)", {Variant(anual)});

  Variant buffer;
  ASSERT_EQ(Describir(Servicio()->call("dameResultado", buffer, Variant(csco))), "Long 2");
  const Array& a = buffer.array();
  for (int32_t f = 0; f < 2; ++f) {
    SCOPED_TRACE("row " + std::to_string(f));
    EXPECT_EQ(Describir(a(ListaDeclaraciones::IMPORTE, f)), Describir(Variant(0.0)));
  }
}

// The lists take only returns with a code of 1 or more: a row of code 0 or
// below, written by other means, is neither listed nor the latest return,
// even when it is of the latest year.
TEST_F(Declaracion, ListsSkipCodesBelowOne) {
  const int32_t csco = AltaDeclarante("G03");
  const int32_t csde = Guardar430(RegGuardar430(0, csco, 2023, 5, kJulio));
  for (int32_t clave : {0, -1})
    Ejecutar(
        "INSERT INTO T02_COMUNDECLA (T02_CSDE,T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,"
        "T02_TIPOLOGIA) VALUES (?1,?2,2030,1,1,'430',1)",
        {Variant(clave), Variant(csco)});
  ASSERT_EQ(Filas("T02_COMUNDECLA"), 3);

  Variant lista;
  EXPECT_EQ(Describir(Servicio()->call("dameResultado", lista, Variant(csco))), "Long 1");
  ASSERT_EQ(lista.array().ubound(2), 0);
  EXPECT_EQ(Describir(lista.array()(ListaDeclaraciones::CSDE, 0)), Describir(Variant(csde)));

  Variant ultima;
  EXPECT_EQ(Describir(Servicio()->call("ObtenerUltimaDeclaracion", ultima, Variant(csco))), "Boolean True");
  EXPECT_EQ(Describir(ultima.array()(RegUltimaDeclaracion::CSDE)), Describir(Variant(csde)));
  EXPECT_EQ(Describir(ultima.array()(RegUltimaDeclaracion::EJERCICIO)), "Integer 2023");
}

// The latest return: the highest year, then the annual return, then the
// highest month.
TEST_F(Declaracion, RegUltimaDeclaracion) {
  const int32_t csco = AltaDeclarante("H01");
  const int32_t otro = AltaDeclarante("H02");
  auto ultima = [&]() {
    Variant buffer;
    EXPECT_EQ(Describir(Servicio()->call("ObtenerUltimaDeclaracion", buffer, Variant(csco))), "Boolean True");
    return buffer.isArray() ? buffer.array() : Array();
  };
  Guardar430(RegGuardar430(0, csco, 2023, 11, kJulio));
  const int32_t dic = Guardar430(RegGuardar430(0, csco, 2023, 12, kJulio));
  Guardar430(RegGuardar430(0, csco, 2022, 12, kJulio));
  Guardar430(RegGuardar430(0, otro, 2025, 1, kJulio));
  Array r = ultima();
  ASSERT_EQ(r.ubound(1), 6);
  EXPECT_EQ(r(RegUltimaDeclaracion::CSDE).toLong(), dic);
  EXPECT_EQ(r(RegUltimaDeclaracion::PERIODO).toLong(), 12);

  // Each slot in the type of its column of the common row.
  const int32_t anual = Guardar480(RegGuardar480(0, csco, 2023, [](int32_t) { return 0.0; }));
  r = ultima();
  EXPECT_EQ(Describir(r), (std::vector<std::string>{Describir(Variant(anual)), "Integer 2023", "Byte 2",
                                                    "Byte 12", "String '480'", "Byte 2", "Byte 12"}));

  const int32_t ene = Guardar430(RegGuardar430(0, csco, 2024, 1, kJulio));
  r = ultima();
  EXPECT_EQ(r(RegUltimaDeclaracion::CSDE).toLong(), ene);
  EXPECT_EQ(r(RegUltimaDeclaracion::MODELO).toString(), "430");
  EXPECT_EQ(r(RegUltimaDeclaracion::PERIODO_REPETIDO).toLong(), 1);
}

// A database that cannot be opened fails every member that reads or writes
// returns, as the error of the call.
TEST_F(Declaracion, MissingDatabaseRaises) {
  ObjectPtr o = automation::CreateObject("SvrZelv.cDeclaracion");
  o->put("mdbname", tablas().folder() + "/Falta.mdb");
  Variant buffer;
  Variant csde(int32_t{1});
  Variant reg430(RegGuardar430(0, 1, 2024, 1, kJunio));
  Variant reg480(RegGuardar480(0, 1, 2024, [](int32_t) { return 0.0; }));
  EXPECT_THROW(o->call("dameResultado", buffer, csde), automation::Error);
  EXPECT_THROW(o->call("ObtenerUltimaDeclaracion", buffer, csde), automation::Error);
  EXPECT_THROW(o->call("Cargar430", csde, buffer), automation::Error);
  EXPECT_THROW(o->call("Cargar480", csde, buffer), automation::Error);
  EXPECT_THROW(o->call("Guardar430", reg430), automation::Error);
  EXPECT_THROW(o->call("Guardar480", reg480), automation::Error);
  EXPECT_THROW(o->call("BorrarDatosNoComunes", csde, Variant("430")), automation::Error);
  EXPECT_THROW(o->call("BorrarDeclaracion", csde), automation::Error);
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_THROW(o->get("mdbname"), automation::Error);  // write-only
}

}  // namespace
