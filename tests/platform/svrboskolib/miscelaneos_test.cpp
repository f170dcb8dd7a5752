/*
 * Tests the cMiscelaneos class of SvrBoskoLib as a client reaches it: created by name through
 * automation, with members called by name. A table of tax numbers drives ValidaNifCif, and each
 * case gets a fresh object and checks both that the result is Boolean and that its value matches
 * the case. Further tests check that any Idioma value in 16 bits leaves the answer and the
 * by-reference argument unchanged, and that values past 16 bits overflow. They also check that bad
 * calls and unknown classes raise automation errors with the expected numbers, and that class
 * names match in any case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "automation/object.h"
#include "support/testsupport.h"

namespace {

using automation::Variant;
using automation::VarType;

// UseBuiltLibraries is called before every creation, so the id is looked up among the build's
// libraries, whatever folder an earlier creation left set.
automation::ObjectPtr NuevoMiscelaneos(const char* id = "SvrBoskoLib.cMiscelaneos") {
  testsupport::UseBuiltLibraries();
  return automation::CreateObject(id);
}

// One row of the table: `porque` only feeds the failure message, so a failing row says which rule
// it was meant to exercise.
struct CasoNif {
  const char* texto;
  bool valido;
  const char* porque;
};

// Control characters worked out by hand from the public rules.
const CasoNif kCasos[] = {
    // Personal numbers: eight digits and the letter of number mod 23.
    {"12345678Z", true, "DNI"},
    {"00000000T", true, "DNI of zeros"},
    {"99999999R", true, "DNI, largest number"},
    {"12345678z", true, "lower-case control letter"},
    {"12345678A", false, "wrong control letter"},
    {"123456789", false, "digit instead of control letter"},
    {"1234567Z", false, "eight characters"},
    {"012345678Z", false, "ten characters"},
    {" 12345678Z", false, "leading blank is not trimmed"},
    {"12345678Z ", false, "trailing blank is not trimmed"},
    {"", false, "empty text"},
    {"000000", false, "six zeros"},
    {"000000   ", false, "six zeros and three blanks, nine characters"},
    {"1234A678Z", false, "letter inside the number"},
    {"1234-678Z", false, "sign inside the number"},
    {"1234567\xC3\x91", false, "non-ASCII letter, nine bytes"},
    // Foreigners: X, Y, Z stand for 0, 1, 2 in front of seven digits.
    {"X1234567L", true, "NIE X"},
    {"Y1234567X", true, "NIE Y"},
    {"Z1234567R", true, "NIE Z"},
    {"x1234567l", true, "NIE in lower case"},
    {"X1234567X", false, "NIE X with the letter of Y"},
    {"Y1234567L", false, "NIE Y with the letter of X"},
    {"Z1234567X", false, "NIE Z with the letter of Y"},
    {"X123456L", false, "NIE of eight characters"},
    {"X12B4567L", false, "letter inside a NIE"},
    // K, L, M: the letter over the seven digits alone.
    {"K1234567L", true, "K form"},
    {"L7654321J", true, "L form"},
    {"m7654321j", true, "M form in lower case"},
    {"M7654321L", false, "M form with a wrong letter"},
    {"L1234567R", false, "L form with the letter of Z"},
    // Entities: letter, seven digits, control digit or letter.
    {"A58818501", true, "CIF A, control digit"},
    {"B12345674", true, "CIF B, control digit"},
    {"H00000000", true, "CIF H, control digit 0"},
    {"P1234567D", true, "CIF P, control letter"},
    {"Q0000000J", true, "CIF Q, control letter J for 0"},
    {"R9100000J", true, "CIF R, digit sums to a multiple of ten"},
    {"S7654321D", true, "CIF S, control letter"},
    {"N2345678C", true, "CIF N, control letter"},
    {"W2345678C", true, "CIF W, control letter"},
    {"C12345674", true, "CIF C takes a digit"},
    {"C1234567D", true, "CIF C takes a letter"},
    {"G2345678C", true, "CIF G takes a letter"},
    {"V23456783", true, "CIF V takes a digit"},
    {"j0000000J", true, "CIF J in lower case, letter"},
    {"U00000000", true, "CIF U, digit 0"},
    {"a58818501", true, "CIF in lower case"},
    {"A5881850A", false, "CIF A given a letter"},
    {"B1234567D", false, "CIF B given a letter"},
    {"E0000000J", false, "CIF E given a letter"},
    {"P12345674", false, "CIF P given a digit"},
    {"Q00000000", false, "CIF Q given a digit"},
    {"W23456783", false, "CIF W given a digit"},
    {"A58818502", false, "CIF with a wrong control digit"},
    {"C1234567E", false, "CIF with a wrong control letter"},
    {"D12345675", false, "CIF either-kind with a wrong digit"},
    {"B1234X674", false, "letter inside a CIF"},
    {"I12345674", false, "unknown entity letter"},
    {"T1234567D", false, "unknown entity letter, control letter"},
    {"B1234567", false, "CIF of eight characters"},
    {"B123456744", false, "CIF of ten characters"},
};

// An empty fixture; it exists only so that TEST_P can take a CasoNif per instance.
class ValidaNifCif : public testing::TestWithParam<CasoNif> {};

TEST_P(ValidaNifCif, AcceptsOnlyValidNumbers) {
  const CasoNif& c = GetParam();
  automation::ObjectPtr m = NuevoMiscelaneos();
  // The number goes in as a std::string; the cases with blanks or the two-byte non-ASCII letter
  // rely on the bytes reaching the library unchanged.
  Variant r = m->call("ValidaNifCif", std::string(c.texto));
  // The type is checked apart from the value, so a result that converts to true or false but is
  // not Boolean still fails.
  EXPECT_EQ(r.type(), VarType::Boolean);
  EXPECT_EQ(r.toBool(), c.valido) << '"' << c.texto << "\": " << c.porque;
}

INSTANTIATE_TEST_SUITE_P(Tabla, ValidaNifCif, testing::ValuesIn(kCasos));

// The caller passes the number by reference: the library reads it and leaves
// it as it was, whatever the language set first.
TEST(Miscelaneos, ChecksWhateverTheLanguageAndLeavesTheArgument) {
  // Zero, 1000, 10000 and -1 all fit in 16 bits; the same two numbers must get the same answers
  // under each.
  for (int16_t idioma : {int16_t{0}, int16_t{1000}, int16_t{10000}, int16_t{-1}}) {
    SCOPED_TRACE(idioma);
    automation::ObjectPtr m = NuevoMiscelaneos();
    m->put("Idioma", idioma);
    // A named Variant, not a temporary, so the check two lines below can see whether the call
    // wrote back into it.
    Variant nif("12345678z");
    EXPECT_TRUE(m->call("ValidaNifCif", nif).toBool());
    EXPECT_EQ(nif, Variant("12345678z"));
    Variant malo("12345678A");
    // The member name in lower case: the call has to resolve without regard to case.
    EXPECT_FALSE(m->call("validanifcif", malo).toBool());
  }
}

TEST(Miscelaneos, IdiomaIsSixteenBit) {
  automation::ObjectPtr m = NuevoMiscelaneos();
  // The upper-case property name works, and 10000 is under the 16-bit maximum of 32767; 70000 is
  // over it and must raise Overflow.
  m->put("IDIOMA", int32_t{10000});
  try {
    m->put("Idioma", int32_t{70000});
    FAIL() << "a language outside 16 bits was accepted";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), automation::err::Overflow);
  }
}

TEST(Miscelaneos, CallErrorsReachTheCaller) {
  automation::ObjectPtr m = NuevoMiscelaneos();
  struct Caso {
    const char* que;
    std::function<void()> llamada;
    int32_t numero;
  };
  // Each lambda captures `m` by reference, so all three calls go to the same object and an error
  // in one must not spoil the next.
  const Caso casos[] = {
      {"no argument", [&] { m->call("ValidaNifCif"); }, automation::err::ArgumentNotOptional},
      {"null number", [&] { m->call("ValidaNifCif", Variant(automation::Null)); },
       automation::err::InvalidUseOfNull},
      {"unknown member", [&] { m->call("ValidaCif", "12345678Z"); }, automation::err::MemberNotFound},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    try {
      c.llamada();
      // ADD_FAILURE rather than FAIL, so a call that raised nothing does not stop the remaining
      // cases from running.
      ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.number(), c.numero);
    }
  }
}

TEST(Miscelaneos, CreatedByNameInAnyCase) {
  for (const char* id :
       {"SvrBoskoLib.cMiscelaneos", "svrboskolib.cmiscelaneos", "SVRBOSKOLIB.CMISCELANEOS"}) {
    SCOPED_TRACE(id);
    automation::ObjectPtr m = NuevoMiscelaneos(id);
    EXPECT_TRUE(m->call("ValidaNifCif", "00000000T").toBool());
  }
}

TEST(Miscelaneos, UnknownClassOfTheLibraryRaises) {
  try {
    // The library exists but the class does not; the error number must be CannotCreateObject, and
    // the message must name the missing class.
    NuevoMiscelaneos("SvrBoskoLib.cNoExiste");
    FAIL() << "an unknown class was created";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), automation::err::CannotCreateObject);
    EXPECT_NE(std::string(e.what()).find("cNoExiste"), std::string::npos);
  }
}

}  // namespace
