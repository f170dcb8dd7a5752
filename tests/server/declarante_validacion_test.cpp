// The checks of a typed declarant and of an imported line, through the
// declarant service as the client calls them.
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

// ------------------------------------------------------ typed declarant

// RegValidacionDeclarante: the eight texts of the data window.
struct Tecleado {
  // These defaults are the valid declarant of case "Valid"; each case sets only the fields it
  // names and keeps the rest. Province 20 with postal code 20001 and municipality 069 is the
  // province the cases treat as home, so nommun stays empty.
  std::string dni = "12345678Z";
  std::string nombre = "NOMBRE";
  std::string domicilio = "MAYOR";
  std::string codprov = "20";
  std::string codpos = "20001";
  std::string codmun = "069";
  std::string nommun{};
  std::string telefono = "945123456";
};

// One table row: the trace name, the typed texts, and the code ValidarDatosDeclarante must return,
// 0 when every check passes.
struct CasoDeclarante {
  const char* nombre;
  Tecleado datos;
  int16_t codigo;
};

// Each case changes the valid declarant of the first line.
const CasoDeclarante kCasosDeclarante[] = {
    {"Valid", {}, 0},
    {"LowerCaseLetterIsValid", {.dni = "12345678z"}, 0},
    {"EntityNumber", {.dni = "B12345674"}, 0},
    {"WrongControlLetter", {.dni = "12345678A"}, 1},
    {"SixZeros", {.dni = "000000"}, 1},
    {"SevenZeros", {.dni = "0000000"}, 1},
    {"NoDni", {.dni = ""}, 1},
    {"EverythingWrongGivesTheFirst", {"", "", "", "", "", "", "", "1"}, 1},
    {"NoName", {.nombre = ""}, 2},
    {"NameOfBlanksPasses", {.nombre = "   "}, 0},
    {"NoNameNorStreet", {.nombre = "", .domicilio = ""}, 2},
    {"NoStreet", {.domicilio = ""}, 3},
    {"NoProvince", {.codprov = ""}, 4},
    {"ProvinceZero", {.codprov = "00", .codpos = "00001"}, 4},
    {"NoPostalCodeBeforeItsForm", {.codpos = ""}, 8},
    {"PostalCodeOfAnotherProvince", {.codpos = "01001"}, 5},
    {"PostalCodeReadBackWithoutZero",
     {.codprov = "01", .codpos = "1001", .codmun = "", .nommun = "Gasteiz"},
     5},
    {"ShortPostalCode", {.codpos = "2001"}, 6},
    {"LongPostalCode", {.codpos = "200011"}, 6},
    {"PostalCodeEndingInZeros", {.codpos = "20000"}, 7},
    {"HomeProvinceWithoutMunicipality", {.codmun = ""}, 9},
    {"HomeProvinceMunicipalityZero", {.codmun = "000"}, 9},
    {"OtherProvinceWithoutMunicipalityName", {.codprov = "01", .codpos = "01001", .codmun = ""}, 10},
    {"OtherProvinceWithName", {.codprov = "01", .codpos = "01001", .codmun = "", .nommun = "Gasteiz"}, 0},
    {"TelephoneZeroIsNone", {.telefono = "0"}, 0},
    {"TelephoneDoubleZeroIsGiven", {.telefono = "00"}, 11},
    {"NoTelephone", {.telefono = ""}, 0},
    {"ShortTelephone", {.telefono = "12345678"}, 11},
    {"LongTelephone", {.telefono = "1234567890"}, 11},
    {"TelephoneOfZeros", {.telefono = "000000000"}, 12},
};

TEST(ValidarDatosDeclarante, CodeOfTheFirstFailedCheck) {
  testsupport::UseBuiltLibraries();
  for (const CasoDeclarante& c : kCasosDeclarante) {
    SCOPED_TRACE(c.nombre);
    const Tecleado& d = c.datos;
    using namespace RegValidacionDeclarante;
    // The argument is the upper bound, so 7 gives the eight slots that the RegValidacionDeclarante
    // indices address.
    Array r(7);
    r(DNI) = Variant(d.dni);
    r(NOMBRE) = Variant(d.nombre);
    r(DOMICILIO) = Variant(d.domicilio);
    r(CODPROV) = Variant(d.codprov);
    r(CODPOS) = Variant(d.codpos);
    r(CODMUN) = Variant(d.codmun);
    r(NOMMUN) = Variant(d.nommun);
    r(TELEFONO) = Variant(d.telefono);
    // reg is the value handed to the call. Comparing its array with r afterwards shows whether the
    // check wrote anything back into the record.
    Variant reg(r);
    // The client sets no path: the check needs no database.
    ObjectPtr o = automation::CreateObject("SvrZelv.cDeclarante");
    Variant codigo = o->call("ValidarDatosDeclarante", reg);
    // ASSERT ends the whole test, not just this case, because all cases share one test body.
    ASSERT_EQ(codigo.type(), VarType::Integer);
    // Only one code comes back. In EverythingWrongGivesTheFirst every text is wrong, yet the
    // expected code is 1: checks run in order and stop at the first failure, so NoNameNorStreet
    // gives 2, not 3.
    EXPECT_EQ(codigo.toInteger(), c.codigo);
    EXPECT_TRUE(reg.array() == r) << "the record is not changed";
  }
}

// ---------------------------------------------------------- imported line

// RegImportacion: the twelve fields of an exchange-file line, blanks kept.
struct Linea {
  // A clean line whose texts keep the exchange file's padding. nommun is all blanks because home
  // province 20 names its municipality by code 069.
  std::string dni = "12345678Z";
  std::string nombre = "NOMBRE DEL DECLARANTE                   ";
  std::string domicilio = "MAYOR                         ";
  std::string codprov = "20";
  std::string codpos = "20001";
  std::string nommun = "                         ";
  std::string codmun = "069";
  std::string numero = "00012";
  std::string num430 = "003";
  std::string num480 = "001";
  std::string via = "CL";
  std::string telefono = "945123456";
};

// codigos lists every failed code in check order, not sorted; it is empty for a clean line.
struct CasoImportacion {
  const char* nombre;
  Linea linea;
  std::vector<int16_t> codigos;
};

// Nine blanks fill the nine-character telephone field, and TelephoneOfBlanks expects no code from
// them.
const std::string kBlancos9 = "         ";

// Unlike the typed check, the import check reports every failure. In EveryCheckRuns the codes 11
// to 18 come before 1, 2 and 3, because the form checks run first.
const CasoImportacion kCasosImportacion[] = {
    {"Clean", {}, {}},
    {"StreetTypeInLowerCase", {.via = "cl"}, {}},
    {"OtherProvinceClean", {.codprov = "01", .codpos = "01001", .nommun = "GASTEIZ", .codmun = "000"}, {}},
    {"NotANumber", {.numero = "12A"}, {11}},
    {"SignedAndDecimalNumbersAreNumeric", {.numero = " -12 ", .num430 = "+3", .num480 = "1.5"}, {}},
    {"ProvinceNotNumeric", {.codprov = "AB"}, {12, 19, 4}},
    {"PostalCodeNotNumeric", {.codpos = "2000A"}, {13}},
    {"MunicipalityNotNumeric", {.codmun = "0A9"}, {14, 20}},
    {"CountsNotNumeric", {.num430 = "", .num480 = "X"}, {15, 16}},
    {"UnknownStreetTypeAndBlankName", {.nombre = "    ", .via = "XX"}, {18, 2}},
    {"BadDni", {.dni = "12345678A"}, {1}},
    {"SixZerosWithBlanksOnlyTheLibraryCatches", {.dni = "000000   "}, {1}},
    {"BlankStreet", {.domicilio = "   "}, {3}},
    {"ProvinceZeroIsNumeric",
     {.codprov = "00", .codpos = "00001", .nommun = "GASTEIZ", .codmun = "000"},
     {19, 9}},
    {"ProvinceZeroWithOtherFaults", {.codprov = "00"}, {19, 9, 4, 8, 17}},
    {"PostalCodeOfAnotherProvince", {.codpos = "01001"}, {4}},
    {"ShortPostalCode", {.codpos = "2001"}, {5}},
    {"LongPostalCode", {.codpos = "200011"}, {5}},
    {"PostalCodeEndingInZeros", {.codpos = "20000"}, {6}},
    {"PostalCodeOfZerosOnlyGivesSeven", {.codpos = "00000"}, {7}},
    {"HomeMunicipalityZero", {.codmun = "000"}, {10, 20}},
    {"UnknownHomeMunicipality", {.codmun = "002"}, {20}},
    {"OtherProvinceFaults", {.codprov = "01", .codpos = "01001", .codmun = "005"}, {8, 17}},
    {"TelephoneOfBlanks", {.telefono = kBlancos9}, {}},
    {"TelephoneOfZeros", {.telefono = "000000000"}, {21, 22}},
    {"TelephoneWithLeadingZero", {.telefono = "012345678"}, {21}},
    {"TelephoneOfLetters", {.telefono = "ABCDEFGHI"}, {22}},
    {"ShortTelephone", {.telefono = "94512345 "}, {21}},
    {"LongTelephone", {.telefono = "1234567890"}, {21}},
    // The length is that of the whole number the text rounds to.
    {"TelephoneRoundedToNineDigits", {.telefono = "123456789.4"}, {}},
    {"TelephoneRoundedToEightDigits", {.telefono = "12345678.5"}, {21}},
    {"NegativeTelephoneOfNineCharacters", {.telefono = "-12345678"}, {}},
    {"EveryCheckRuns",
     {"X", "", " ", "AB", "X", "", "X", "A", "X", "X", "ZZ", "ABC"},
     {11, 12, 13, 14, 15, 16, 18, 1, 2, 3, 19, 7, 21, 22}},
};

// Each test gets fresh database copies from ServidorTest; the loop below shares one set, and no
// case writes to it.
class ValidarDatosImportar : public ServidorTest {
 protected:
  // Array(11) gives the twelve slots of RegImportacion. Codigos builds the record twice, so the
  // record left after the call can be compared with a fresh one.
  static Variant Registro(const Linea& l) {
    using namespace RegImportacion;
    Array r(11);
    r(DNI) = Variant(l.dni);
    r(NOMBRE) = Variant(l.nombre);
    r(DOMICILIO) = Variant(l.domicilio);
    r(CODPROV) = Variant(l.codprov);
    r(CODPOS) = Variant(l.codpos);
    r(NOMMUN) = Variant(l.nommun);
    r(CODMUN) = Variant(l.codmun);
    r(NUMERO) = Variant(l.numero);
    r(NUM430) = Variant(l.num430);
    r(NUM480) = Variant(l.num480);
    r(VIA) = Variant(l.via);
    r(TELEFONO) = Variant(l.telefono);
    return Variant(std::move(r));
  }
  // The failed codes of the line, after checking the list's shape.
  std::vector<int16_t> Codigos(const Linea& l, int16_t idioma = 0) const {
    // A new object per call, with only the reference database path set, as the client does.
    ObjectPtr o = Crear("SvrZelv.cDeclarante", {{"mdbnameL", tablas().lec()}});
    Variant reg = Registro(l);
    Variant resultado = o->call("ValidarDatosImportar", reg, Variant(idioma));
    EXPECT_TRUE(reg == Registro(l)) << "the record is not changed";
    std::vector<int16_t> codigos;
    // If the result is not an array, the test fails here. The empty vector returned can still
    // match a case expecting no codes, so this failure is the one that counts.
    if (!resultado.isArray()) {
      ADD_FAILURE() << "not a list";
      return codigos;
    }
    const Array& a = resultado.array();
    // The expected shape is a single row: dimension 1 has upper bound 0, and the bound of
    // dimension 2 is one past the last code. For example, the codes {11} give ubound(2) = 1, with
    // a(0,0) = 11 and a(0,1) empty; a clean line gives ubound 0 and only the empty slot.
    EXPECT_EQ(a.dims(), 2);
    EXPECT_EQ(a.ubound(1), 0);
    int32_t n = a.ubound(2);
    for (int32_t k = 0; k < n; ++k) {
      EXPECT_EQ(a(0, k).type(), VarType::Integer);
      codigos.push_back(a(0, k).toInteger());
    }
    EXPECT_TRUE(a(0, n).isEmpty()) << "the last element stays empty";
    return codigos;
  }
};

TEST_F(ValidarDatosImportar, EveryFailedCodeInCheckOrder) {
  for (const CasoImportacion& c : kCasosImportacion) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Codigos(c.linea), c.codigos);
  }
}

// The language chooses only which province name is looked up: a province
// named in one language alone is unknown in the other.
TEST_F(ValidarDatosImportar, LanguageChoosesTheProvinceName) {
  // After this, province 1 has a name only in T05_PRO_CAS. Language 0 finds it, 10000 gives 19,
  // and the default line in province 20 still passes under 10000.
  EjecutarEn(tablas().lec(), {"UPDATE T05_PROVINCIAS SET T05_PRO_EUS = '' WHERE T05_PRO_ID = 1"});
  const Linea alava{.codprov = "01", .codpos = "01001", .nommun = "GASTEIZ", .codmun = "000"};
  EXPECT_EQ(Codigos(alava, 0), std::vector<int16_t>{});
  EXPECT_EQ(Codigos(alava, 10000), std::vector<int16_t>{19});
  EXPECT_EQ(Codigos(Linea{}, 10000), std::vector<int16_t>{});
}

// A province code with no leading digits looks up province 0: when the
// reference database has one, the look-up names it and the import check
// knows the province.
TEST_F(ValidarDatosImportar, CodeWithoutDigitsNamesProvinceZero) {
  // Row 0 gives the look-up a name for province 0 in both columns.
  EjecutarEn(tablas().lec(), {"INSERT INTO T05_PROVINCIAS (T05_PRO_ID, T05_PRO_CAS, T05_PRO_EUS) "
                              "VALUES (0, 'Ninguna', 'Bat ere ez')"});
  ObjectPtr general = Crear("SvrZelv.cDatosGeneral", {{"mdbname", tablas().lec()}});
  for (const char* codigo : {"", "xx", "00"}) {
    for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
      SCOPED_TRACE("'" + std::string(codigo) + "' " + std::to_string(idioma));
      Variant nombre;
      general->call("ObtenerNombreProvincia", Variant(codigo), nombre, Variant(idioma));
      // The look-up returns the stored names in upper case, and all three codes reach row 0.
      EXPECT_EQ(Describir(nombre), idioma == 0 ? "String 'NINGUNA'" : "String 'BAT ERE EZ'");
    }
  }
  // Without the row these lines also give 19 (see the table of cases).
  EXPECT_EQ(Codigos({.codprov = "00", .codpos = "00001", .nommun = "GASTEIZ", .codmun = "000"}),
            std::vector<int16_t>{9});
  // The table case ProvinceNotNumeric gives {12, 19, 4}; with row 0 present, 19 drops out because
  // the province is now known.
  EXPECT_EQ(Codigos({.codprov = "AB"}), (std::vector<int16_t>{12, 4}));
}

// A reference database that cannot be opened is an error of the call, not a
// list of codes.
TEST_F(ValidarDatosImportar, MissingReferenceDatabaseIsAnError) {
  ObjectPtr o = automation::CreateObject("SvrZelv.cDeclarante");
  // put accepts a path to a missing file, and the failure comes only from the call, so the file is
  // opened when ValidarDatosImportar runs.
  o->put("mdbnameL", tablas().folder() + "/NoExiste.mdb");
  Variant reg = Registro(Linea{});
  EXPECT_THROW(o->call("ValidarDatosImportar", reg, Variant(int16_t{0})), automation::Error);
}

}  // namespace
