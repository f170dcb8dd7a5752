// Failures of the engine are raised by every row operation, never reported as
// success; an operation whose condition is not met runs no statement at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ct00.h"
#include "ct01.h"
#include "ct02.h"
#include "ct03.h"
#include "ct04.h"
#include "fixture.h"

using automation::Variant;

namespace {

// One row operation under test, with the table it needs. With tieneCondicion false, the operation
// runs its statement whatever the input, so only its raising half is checked.
struct Operacion {
  const char* nombre;
  // The table dropped before the operation runs, so that any statement that reaches the engine
  // fails.
  const char* tabla;
  // Runs the operation with its condition met or not (a key of 1 or 0, a tax
  // number or none, ...); the result as a truth value.
  std::function<bool(bool cumple)> ejecutar;
  // When true, the test also runs the operation with its condition unmet and expects false with no
  // exception.
  bool tieneCondicion;
};

// A declarant whose code and tax number are both set (1 and a fixed number) or both blank (0 and
// empty), so one flag sets both.
cT01 Declarante(bool cumple) {
  cT01 r;
  r.KeyT01_CSCO = cumple ? 1 : 0;
  r.datT01_DNI = cumple ? "11111111H" : "";
  return r;
}

// Key, declarant code, year, periodicity and period are all set or all zero; the year is 2024
// times the flag, so 2024 or 0. The model is "430" either way.
cT02 Declaracion(bool cumple) {
  cT02 r;
  int v = cumple ? 1 : 0;
  r.KeyT02_CSDE = v;
  r.datT02_CSCO = v;
  r.datT02_EJERCICIO = static_cast<int16_t>(2024 * v);
  r.datT02_PERIODICIDAD = static_cast<uint8_t>(v);
  r.datT02_PERIODO = static_cast<uint8_t>(v);
  r.datT02_MODELO = "430";
  return r;
}

// A T03 or T04 row with only its key set to 1 or 0. The two classes spell their key field
// differently (keyT04_CSDE, KeyT03_CSDE), so if constexpr picks the field at compile time.
template <class T>
T ConClave(bool cumple) {
  T r;
  if constexpr (std::is_same_v<T, cT04>)
    r.keyT04_CSDE = cumple ? 1 : 0;
  else
    r.KeyT03_CSDE = cumple ? 1 : 0;
  return r;
}

// Calls that return a code or a count become a truth value by comparing with zero. The T00 setters
// return nothing, so they report true and only the exception is checked.
const Operacion kOperaciones[] = {
    {"T01_Existe", "T01_DECLARANTES", [](bool c) { return Declarante(c).Existe(); }, true},
    {"T01_DniDuplicado", "T01_DECLARANTES", [](bool c) { return Declarante(c).DniDuplicado(); }, true},
    {"T01_Insertar", "T01_DECLARANTES", [](bool c) { return Declarante(c).Insertar(); }, true},
    {"T01_Modificar", "T01_DECLARANTES", [](bool c) { return Declarante(c).Modificar(); }, true},
    {"T01_Borrar", "T01_DECLARANTES", [](bool c) { return Declarante(c).Borrar(); }, true},
    {"T01_ExisteDeclaranteAlta", "T01_DECLARANTES",
     [](bool c) { return Declarante(c).ExisteDeclaranteAlta(); }, true},
    {"T01_ObtenerCodigoDeclarante", "T01_DECLARANTES",
     [](bool c) { return Declarante(c).ObtenerCodigoDeclarante() != 0; }, true},
    {"T01_Seleccionar", "T01_DECLARANTES", [](bool c) { return Declarante(c).Seleccionar(); }, false},
    {"T02_Existe", "T02_COMUNDECLA", [](bool c) { return Declaracion(c).Existe(); }, true},
    {"T02_ExisteDeclaracionAlta", "T02_COMUNDECLA",
     [](bool c) { return Declaracion(c).ExisteDeclaracionAlta(); }, true},
    {"T02_Borrar", "T02_COMUNDECLA", [](bool c) { return Declaracion(c).Borrar(); }, true},
    {"T02_Modificar", "T02_COMUNDECLA", [](bool c) { return Declaracion(c).Modificar(); }, true},
    {"T02_Seleccionar", "T02_COMUNDECLA", [](bool c) { return Declaracion(c).Seleccionar(); }, true},
    {"T02_Insertar", "T02_COMUNDECLA", [](bool c) { return Declaracion(c).Insertar() != 0; }, false},
    {"T02_ObtenerDeclaracionesDeclarante", "T02_COMUNDECLA",
     [](bool c) {
       // The out-parameter the list call fills; its content is not checked, only the return value
       // and whether the call raises.
       Variant v;
       return Declaracion(c).ObtenerDeclaracionesDeclarante(v);
     },
     false},
    {"T02_ObtNumDeclaraciones430", "T02_COMUNDECLA",
     [](bool c) {
       Variant v;
       return Declaracion(c).ObtNumDeclaraciones430(v);
     },
     false},
    {"T03_Insertar", "T03_430DECLA", [](bool c) { return ConClave<cT03>(c).Insertar(); }, true},
    {"T03_Borrar", "T03_430DECLA", [](bool c) { return ConClave<cT03>(c).Borrar(); }, true},
    {"T03_Modificar", "T03_430DECLA", [](bool c) { return ConClave<cT03>(c).Modificar(); }, true},
    {"T03_Seleccionar", "T03_430DECLA", [](bool c) { return ConClave<cT03>(c).Seleccionar(); }, true},
    {"T04_Insertar", "T04_480DECLA", [](bool c) { return ConClave<cT04>(c).Insertar(); }, true},
    {"T04_Borrar", "T04_480DECLA", [](bool c) { return ConClave<cT04>(c).Borrar(); }, true},
    {"T04_Modificar", "T04_480DECLA", [](bool c) { return ConClave<cT04>(c).Modificar(); }, true},
    {"T04_Seleccionar", "T04_480DECLA", [](bool c) { return ConClave<cT04>(c).Seleccionar(); }, true},
    {"T00_GuardarIdioma", "T00_GENERAL",
     [](bool) {
       cT00().GuardarIdioma();
       return true;
     },
     false},
    {"T00_GuardarActOnline", "T00_GENERAL",
     [](bool) {
       cT00().GuardarActOnline();
       return true;
     },
     false},
    {"T00_ObtenerIdioma", "T00_GENERAL", [](bool) { return !cT00().ObtenerIdioma().empty(); }, false},
    {"T00_ObtenerActOnline", "T00_GENERAL", [](bool) { return cT00().ObtenerActOnline() != 0; }, false},
};

// Lets gtest print a parameter by its name rather than its bytes in failure messages.
void PrintTo(const Operacion& o, std::ostream* os) { *os << o.nombre; }

class OperacionTest : public BaseDeUsuario, public ::testing::WithParamInterface<Operacion> {};

TEST_P(OperacionTest, MissingTableRaisesUnlessNothingRuns) {
  gConexion().execute(std::string("DROP TABLE ") + GetParam().tabla);
  // Unmet condition: the operation must return false without raising, which shows it ran no
  // statement, since any statement would meet the missing table.
  if (GetParam().tieneCondicion) {
    // Starts true, so a throw, which leaves it unassigned, also fails the EXPECT_FALSE below.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = GetParam().ejecutar(false));
    EXPECT_FALSE(resultado);
  }
  // Met condition: the statement runs, and the engine's failure must surface as automation::Error
  // rather than as a return value.
  EXPECT_THROW(GetParam().ejecutar(true), automation::Error);
}

// Each test is named after its operation; gtest accepts only letters, digits and underscores in
// these names, and every nombre in kOperaciones fits.
INSTANTIATE_TEST_SUITE_P(Filas, OperacionTest, ::testing::ValuesIn(kOperaciones),
                         [](const auto& i) { return std::string(i.param.nombre); });

using RowFailureTest = BaseDeUsuario;

// A model row inserted twice under one return code is refused by the engine,
// and the refusal reaches the caller.
TEST_F(RowFailureTest, SecondModelRowForOneReturnRaises) {
  const struct {
    const char* tabla;
    std::function<bool()> insertar;
  } casos[] = {
      {"T03_430DECLA", [] { return ConClave<cT03>(true).Insertar(); }},
      {"T04_480DECLA", [] { return ConClave<cT04>(true).Insertar(); }},
  };
  // Key 1 both times: the first insert succeeds, the second meets the existing row and must raise,
  // and the table keeps exactly the first row.
  for (const auto& c : casos) {
    EXPECT_TRUE(c.insertar());
    EXPECT_THROW(c.insertar(), automation::Error) << c.tabla;
    EXPECT_EQ(Filas(c.tabla), 1);
  }
}

}  // namespace
