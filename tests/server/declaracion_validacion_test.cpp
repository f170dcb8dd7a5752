// The checks of the return service, called by name as the client calls them:
// a new return's identity and the accepted window of years and periods, the
// amounts of model 430 and the bases of model 480.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "automation/object.h"
#include "common/registros.h"
#include "servidor_fixture.h"

using automation::Array;
using automation::ObjectPtr;
using automation::Variant;
using automation::VarType;

namespace {

// RegDatosComunes, typed as the client types it.
struct DatosComunes {
  int16_t ejercicio;
  uint8_t periodicidad, periodo;
  int16_t ejermin, permin, ejermax, permax;
  const char* modelo;
  int32_t csco;
};

Variant Registro(const DatosComunes& d) {
  using namespace RegDatosComunes;
  Array r(8);
  r(EJERCICIO) = Variant(d.ejercicio);
  r(PERIODICIDAD) = Variant(d.periodicidad);
  r(PERIODO) = Variant(d.periodo);
  r(EJERMIN) = Variant(d.ejermin);
  r(PERMIN) = Variant(d.permin);
  r(EJERMAX) = Variant(d.ejermax);
  r(PERMAX) = Variant(d.permax);
  r(MODELO) = Variant(d.modelo);
  r(CSCO) = Variant(d.csco);
  return Variant(std::move(r));
}

// The seven slots that the client passes to EjerPerValidos.
Variant RegEjerPer(const DatosComunes& d) {
  Array r(6);
  const Variant todo = Registro(d);
  for (int32_t i = 0; i < RegDatosComunes::kCamposVentana; ++i) r(i) = todo.array()(i);
  return Variant(std::move(r));
}

std::string Describir(const DatosComunes& d) {
  return std::to_string(d.ejercicio) + " " + std::to_string(d.periodicidad) + "/" +
         std::to_string(d.periodo) + " in " + std::to_string(d.ejermin) + "/" + std::to_string(d.permin) +
         ".." + std::to_string(d.ejermax) + "/" + std::to_string(d.permax) + " model '" + d.modelo +
         "' declarant " + std::to_string(d.csco);
}

class DeclaracionValidacion : public ServidorTest {
 protected:
  ObjectPtr Servicio() const { return Crear("SvrZelv.cDeclaracion", {{"mdbname", tablas().mod()}}); }
  // The checks that open no database get no path, as the client calls them.
  static ObjectPtr SinRuta() { return automation::CreateObject("SvrZelv.cDeclaracion"); }

  // Stores a return of the declarant with zero amounts; the model follows
  // the periodicity.
  void Alta(int32_t csco, int16_t ejercicio, uint8_t periodicidad, uint8_t periodo) const {
    const bool anual = periodicidad == 2;
    Array r(anual ? 63 : 16);
    r(0) = Variant(int32_t{0});
    r(1) = Variant(csco);
    r(2) = Variant(ejercicio);
    r(3) = Variant(periodicidad);
    r(4) = Variant(periodo);
    r(5) = Variant(anual ? "480" : "430");
    r(6) = Variant(static_cast<uint8_t>(anual ? 2 : 1));
    Variant reg(std::move(r));
    EXPECT_GE(Servicio()->call(anual ? "Guardar480" : "Guardar430", reg).toLong(), 1);
  }

  int16_t Comunes(const DatosComunes& d) const {
    Variant reg = Registro(d);
    Variant r = Servicio()->call("ValidarDatosComunes", reg);
    EXPECT_EQ(r.type(), VarType::Integer) << Describir(d);
    return r.toInteger();
  }
};

// ------------------------------------------------------ common data

// The first failed check gives the code, in the order year, model, period,
// window, duplicate. The model plays no part in the duplicate search, the
// periodicity does, and without a declarant no search runs.
TEST_F(DeclaracionValidacion, ValidarDatosComunesCodeOrder) {
  Alta(5, 2024, 1, 12);
  Alta(5, 2023, 2, 12);
  const struct {
    DatosComunes d;
    int16_t codigo;
  } casos[] = {
      {{0, 1, 0, 2002, 1, 2027, 13, "", 5}, 1},        {{0, 1, 5, 2002, 1, 2027, 13, "430", 5}, 1},
      {{2024, 1, 0, 2002, 1, 2027, 13, "", 5}, 3},     {{1990, 1, 0, 2002, 1, 2027, 13, "", 5}, 3},
      {{2024, 1, 0, 2002, 1, 2027, 13, "430", 5}, 2},  {{1990, 1, 0, 2002, 1, 2027, 13, "430", 5}, 2},
      {{1990, 1, 12, 2002, 1, 2027, 13, "430", 5}, 4}, {{2024, 1, 12, 2002, 1, 2023, 13, "430", 5}, 4},
      {{2024, 1, 12, 2002, 1, 2027, 13, "430", 5}, 5}, {{2024, 1, 12, 2002, 1, 2027, 13, "480", 5}, 5},
      {{2023, 2, 12, 2002, 1, 2027, 13, "480", 5}, 5}, {{2024, 2, 12, 2002, 1, 2027, 13, "480", 5}, 0},
      {{2023, 1, 12, 2002, 1, 2027, 13, "430", 5}, 0}, {{2024, 1, 11, 2002, 1, 2027, 13, "430", 5}, 0},
      {{2024, 1, 12, 2002, 1, 2027, 13, "430", 6}, 0}, {{2024, 1, 12, 2002, 1, 2027, 13, "430", 0}, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(Comunes(c.d), c.codigo) << Describir(c.d);
}

// The window at its edges, through both members: EjerPerValidos answers the
// window alone and opens no database; ValidarDatosComunes gives 4 outside it.
TEST_F(DeclaracionValidacion, YearAndPeriodWindowAtItsEdges) {
  const struct {
    DatosComunes d;
    bool valido;
  } casos[] = {
      // Last year: monthly up to PERMAX; its annual return only with PERMAX 13.
      {{2027, 1, 12, 2002, 3, 2027, 12, "430", 0}, true},
      {{2027, 1, 13, 2002, 3, 2027, 12, "430", 0}, false},
      {{2027, 1, 11, 2002, 3, 2027, 11, "430", 0}, true},
      {{2027, 1, 12, 2002, 3, 2027, 11, "430", 0}, false},
      {{2027, 2, 12, 2002, 3, 2027, 12, "480", 0}, false},
      {{2027, 2, 12, 2002, 3, 2027, 13, "480", 0}, true},
      {{2027, 1, 12, 2002, 3, 2027, 13, "430", 0}, true},
      // The window bounds the period, it does not check it is a month: at
      // the last year any period up to PERMAX passes.
      {{2027, 1, 13, 2002, 3, 2027, 13, "430", 0}, true},
      {{2027, 1, 14, 2002, 3, 2027, 13, "430", 0}, false},
      // First year: monthly from PERMIN; its annual return whatever PERMIN.
      {{2002, 1, 2, 2002, 3, 2027, 12, "430", 0}, false},
      {{2002, 1, 3, 2002, 3, 2027, 12, "430", 0}, true},
      {{2002, 2, 12, 2002, 3, 2027, 12, "480", 0}, true},
      // Outside the years, and a year in between.
      {{2001, 1, 12, 2002, 3, 2027, 12, "430", 0}, false},
      {{2028, 1, 1, 2002, 3, 2027, 12, "430", 0}, false},
      {{2010, 1, 1, 2002, 3, 2027, 12, "430", 0}, true},
      {{2010, 2, 12, 2002, 3, 2027, 12, "480", 0}, true},
      // First year equal to last year: both bounds for a monthly return.
      {{2024, 1, 2, 2024, 3, 2024, 10, "430", 0}, false},
      {{2024, 1, 3, 2024, 3, 2024, 10, "430", 0}, true},
      {{2024, 1, 10, 2024, 3, 2024, 10, "430", 0}, true},
      {{2024, 1, 11, 2024, 3, 2024, 10, "430", 0}, false},
      {{2024, 2, 12, 2024, 3, 2024, 10, "480", 0}, false},
      {{2024, 2, 12, 2024, 3, 2024, 13, "480", 0}, true},
  };
  for (const auto& c : casos) {
    Variant reg = RegEjerPer(c.d);
    Variant r = SinRuta()->call("EjerPerValidos", reg);
    EXPECT_EQ(r.type(), VarType::Boolean) << Describir(c.d);
    EXPECT_EQ(r.toBool(), c.valido) << Describir(c.d);
    EXPECT_EQ(Comunes(c.d), c.valido ? 0 : 4) << Describir(c.d);
  }
}

// Only the duplicate search reads the user database: with a file that
// cannot be opened, a record failing an earlier check gets its code and one
// with no declarant has no search to run, while a record that needs the
// search fails the call. The file is never created.
TEST_F(DeclaracionValidacion, UnopenableDatabaseFailsOnlyTheDuplicateSearch) {
  const std::string falta = tablas().folder() + "/Falta.mdb";
  ObjectPtr o = Crear("SvrZelv.cDeclaracion", {{"mdbname", falta}});
  const struct {
    DatosComunes d;
    int16_t codigo;
  } casos[] = {
      {{0, 1, 5, 2002, 1, 2027, 13, "430", 5}, 1},    {{2024, 1, 5, 2002, 1, 2027, 13, "", 5}, 3},
      {{2024, 1, 0, 2002, 1, 2027, 13, "430", 5}, 2}, {{2030, 1, 5, 2002, 1, 2027, 13, "430", 5}, 4},
      {{2024, 1, 5, 2002, 1, 2027, 13, "430", 0}, 0},
  };
  for (const auto& c : casos) {
    Variant reg = Registro(c.d);
    Variant r = o->call("ValidarDatosComunes", reg);
    EXPECT_EQ(::Describir(r), ::Describir(Variant(c.codigo))) << Describir(c.d);
  }
  Variant reg = Registro({2024, 1, 5, 2002, 1, 2027, 13, "430", 5});
  EXPECT_THROW(o->call("ValidarDatosComunes", reg), automation::Error);
  EXPECT_FALSE(std::filesystem::exists(falta));

  // The same record on the real file is searched, and the thread's
  // connection works after the failure.
  Alta(5, 2024, 1, 5);
  EXPECT_EQ(Comunes({2024, 1, 5, 2002, 1, 2027, 13, "430", 5}), 5);
}

// A slot that its type cannot hold fails the call.
TEST_F(DeclaracionValidacion, RegDatosComunesSlotOutOfRangeRaises) {
  Variant reg = RegEjerPer({2024, 1, 1, 2002, 1, 2027, 13, "430", 0});
  reg.array()(RegDatosComunes::PERIODO) = Variant(int32_t{256});
  EXPECT_THROW(SinRuta()->call("EjerPerValidos", reg), automation::Error);
  Variant completo = Registro({2024, 1, 1, 2002, 1, 2027, 13, "430", 0});
  completo.array()(RegDatosComunes::EJERCICIO) = Variant(int32_t{40000});
  EXPECT_THROW(Servicio()->call("ValidarDatosComunes", completo), automation::Error);
}

// ------------------------------------------------------------ model 430

TEST_F(DeclaracionValidacion, ValidarDatos430Codes) {
  const struct {
    const char* rectifica;
    double baseliq, baserec, cuotarec;
    int16_t codigo;
  } casos[] = {
      {"X", 0, 0, 0, 1}, {" X ", 500, 0, 0, 1}, {"X", 0, 0, 7, 0}, {"X", 0, -3, 0, 0}, {"x", 0, 0, 0, 2},
      {"", 0, 0, 0, 2},  {"", 1, 0, 0, 0},      {"", 0, 5, 0, 0},  {"", 0, 0, -1, 0},  {"XX", 0, 0, 0, 2},
  };
  for (const auto& c : casos) {
    using namespace RegValidacion430;
    Array r(3);
    r(RECTIFICA) = Variant(c.rectifica);
    r(BASELIQ) = Variant(c.baseliq);
    r(BASEREC) = Variant(c.baserec);
    r(CUOTAREC) = Variant(c.cuotarec);
    Variant reg(std::move(r));
    Variant codigo = SinRuta()->call("ValidarDatos430", reg);
    EXPECT_EQ(codigo.type(), VarType::Integer);
    EXPECT_EQ(codigo.toInteger(), c.codigo)
        << "'" << c.rectifica << "' " << c.baseliq << " " << c.baserec << " " << c.cuotarec;
  }
}

// ------------------------------------------------------------ model 480

// The bases against box 70 in whole hundredths: one hundredth off fails,
// the noise of a double's arithmetic does not; box 71 takes no part.
TEST_F(DeclaracionValidacion, ValidarDatos480ComparesWholeHundredths) {
  const double ruido = (0.1 + 0.2) * 1000;  // 300.00000000000006
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* nombre;
    double c70, c73, c76, c79, c71;
    int16_t codigo;
  } casos[] = {
      {"equal", 600, 100, 200, 300, 0, 0},
      {"one hundredth more", 601, 100, 200, 300, 0, 2},
      {"one hundredth less", 599, 100, 200, 300, 0, 2},
      {"negative base", 100, 300, -200, 0, 0, 0},
      {"box 71 ignored", 600, 100, 200, 300, 12345, 0},
      {"noise in a base", 300, ruido, 0, 0, 0, 0},
      {"noise in the total", ruido, 100, 200, 0, 0, 0},
      {"noise and one hundredth", 301, ruido, 0, 0, 0, 2},
      {"not a number", std::nan(""), 0, 0, 0, 0, 2},
      {"infinite base", 0, inf, -inf, 0, 0, 2},
  };
  ASSERT_NE(ruido, 300.0);  // the noise is real
  for (const auto& c : casos) {
    using namespace RegValidacion480;
    Array r(4);
    r(CAJA70) = Variant(c.c70);
    r(CAJA73) = Variant(c.c73);
    r(CAJA76) = Variant(c.c76);
    r(CAJA79) = Variant(c.c79);
    r(CAJA71) = Variant(c.c71);
    Variant reg(std::move(r));
    Variant codigo = SinRuta()->call("ValidarDatos480", reg);
    EXPECT_EQ(codigo.type(), VarType::Integer) << c.nombre;
    EXPECT_EQ(codigo.toInteger(), c.codigo) << c.nombre;
  }
}

}  // namespace
