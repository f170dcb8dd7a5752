// The free helpers of the module general that need no window.
#include <gtest/gtest.h>

#include <cmath>

#include "forms/keys.h"
#include "forms/paths.h"
#include "globales_limpios.h"
#include "ground/idioma.h"
#include "ground/numeros.h"

namespace {

using automation::Variant;
using automation::VarType;

// Rounding half away from zero on the scaled fraction, in double precision.
TEST(Redondear, HalfAwayFromZeroOnTheScaledFraction) {
  // Each case is a value, a count of decimals and the expected result. For example, 1234.5 at 0
  // decimals has the fraction 0.5, exactly one half, so it goes away from zero to 1235. By the
  // same rule -1234.5 goes to -1235, not to -1234 as adding 0.5 and flooring would give.
  const struct {
    double d;
    int16_t decimales;
    double esperado;
  } casos[] = {
      {1234.5, 0, 1235.0},
      {-1234.5, 0, -1235.0},
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {1234.4, 0, 1234.0},
      {-1234.4, 0, -1234.0},
      // 2.345 is stored just above 2.345: its fraction scales to 34.50000000000002.
      {2.345, 2, 2.35},
      // 2.675 is stored just below 2.675: its fraction scales to 67.49999999999999.
      {2.675, 2, 2.67},
      {-2.675, 2, -2.67},
      {0.125, 2, 0.13},
      {-0.125, 2, -0.13},
      {0.0, 2, 0.0},
      // The largest double below one half: the fraction is below 0.5, so it goes
      // down (adding 0.5 and truncating would give 1).
      {0.49999999999999994, 0, 0.0},
      // The whole part of a large amount stays exact.
      {123456789012.5, 0, 123456789013.0},
      {6.125, 2, 6.13},
      {7.1234565, 6, 7.123456},   // stored just below: 123456.49999999964
      {7.1234567, 7, 7.1234567},  // above 6 decimals: unchanged
      {7.1234567, 20, 7.1234567},
  };
  // EXPECT_DOUBLE_EQ allows four units in the last place. That lets decimal literals such as 2.35
  // or 7.123456, which have no exact double, match the computed result.
  for (const auto& c : casos) {
    // The trace puts the input and the decimal count into any failure, since the loop otherwise
    // reports only the line of the expectation.
    SCOPED_TRACE(testing::Message() << c.d << " to " << c.decimales);
    EXPECT_DOUBLE_EQ(Redondear(c.d, c.decimales), c.esperado);
  }
}

// The result is the key in upper case when it is allowed and 0 when it is refused. Lower-case ñ
// and ç become Ñ and Ç, while accented vowels, ü, '#', '@' and quotes are refused. Backspace (8)
// passes, but carriage return (13) and 0 give 0.
TEST(FiltrarCaracter, KeepsTheAllowedSetInUpperCase) {
  const struct {
    char16_t tecla;
    char16_t esperado;
  } casos[] = {
      {u'a', u'A'}, {u'z', u'Z'}, {u'Q', u'Q'}, {u'ñ', u'Ñ'},   {u'Ñ', u'Ñ'}, {u'ç', u'Ç'}, {u'Ç', u'Ç'},
      {u'0', u'0'}, {u'9', u'9'}, {u' ', u' '}, {u'\\', u'\\'}, {u'_', u'_'}, {u'º', u'º'}, {u'ª', u'ª'},
      {u'¿', u'¿'}, {u'¡', u'¡'}, {u'!', u'!'}, {u'?', u'?'},   {u'/', u'/'}, {8, 8},  // backspace
      {u'á', 0},    {u'é', 0},    {u'Á', 0},    {u'ü', 0},      {u'#', 0},    {u'@', 0},    {u'\'', 0},
      {u'"', 0},    {u'€', 0},    {13, 0},      {0, 0},         {0x9A, 0},  // š in the code page
  };
  for (const auto& c : casos) {
    // The key is traced as a number, so a character outside ASCII still reads clearly in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.tecla));
    // Both sides go through int16_t because the function takes and returns that type; ñ, ç and the
    // other Latin-1 keys still fit in it unchanged.
    EXPECT_EQ(forms::FiltrarCaracter(static_cast<int16_t>(c.tecla)), static_cast<int16_t>(c.esperado));
  }
}

// SoloNumeros writes its result back into its argument. Digits and backspace stay, and anything
// else becomes 0: ':' and '/', which sit just around the digit range, carriage return and -1.
TEST(SoloNumeros, KeepsDigitsAndBackspace) {
  const struct {
    int16_t tecla;
    int16_t esperado;
  } casos[] = {{'0', '0'}, {'5', '5'}, {'9', '9'}, {8, 8},  {'a', 0},
               {'/', 0},   {':', 0},   {'-', 0},   {13, 0}, {-1, 0}};
  for (const auto& c : casos) {
    // The argument is a copy because the function writes through its reference and the case table
    // is const.
    int16_t tecla = c.tecla;
    forms::SoloNumeros(tecla);
    EXPECT_EQ(tecla, c.esperado) << c.tecla;
  }
}

// The fixture owns a GlobalesLimpios, whose constructor and destructor reset the globals, so the
// language left by UsarIdioma does not reach the next test.
class TextosIdioma : public testing::Test {
 protected:
  GlobalesLimpios globales_;
};

TEST_F(TextosIdioma, NombreMesInBothLanguages) {
  const struct {
    int16_t mes;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {1, "ENERO", "URTARRILA"},
      {2, "FEBRERO", "OTSAILA"},
      {3, "MARZO", "MARTXOA"},
      {4, "ABRIL", "APIRILA"},
      {5, "MAYO", "MAIATZA"},
      {6, "JUNIO", "EKAINA"},
      {7, "JULIO", "UZTAILA"},
      {8, "AGOSTO", "ABUZTUA"},
      {9, "SEPTIEMBRE", "IRAILA"},
      {10, "OCTUBRE", "URRIA"},
      {11, "NOVIEMBRE", "AZAROA"},
      {12, "DICIEMBRE", "ABENDUA"},
      {0, "", ""},
      {13, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mes);
    // The language is set inside the loop, before each call, because the previous case ends with
    // the Basque offset (10000).
    UsarIdioma(0);
    // A month outside 1 to 12 (0, 13 and -1 here) gives an empty string in both languages.
    EXPECT_EQ(NombreMes(c.mes), QString::fromLatin1(c.castellano));
    UsarIdioma(10000);
    EXPECT_EQ(NombreMes(c.mes), QString::fromLatin1(c.euskera));
  }
}

// Periodicity 2 gives the yearly text for period 12 and period 13 alike. Periodicities 1 and 0
// name the month of the period, so periodicity 1 with period 13 is empty.
TEST_F(TextosIdioma, DescripcionPeriodoInBothLanguages) {
  const struct {
    int16_t periodicidad;
    int16_t periodo;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {2, 12, "ANUAL", "URTEKOA"},
      {2, 13, "ANUAL", "URTEKOA"},
      {1, 1, "ENERO", "URTARRILA"},
      {1, 12, "DICIEMBRE", "ABENDUA"},
      {1, 13, "", ""},
      {0, 3, "MARZO", "MARTXOA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.periodicidad << "/" << c.periodo);
    UsarIdioma(0);
    EXPECT_EQ(DescripcionPeriodo(c.periodicidad, c.periodo), QString::fromLatin1(c.castellano));
    UsarIdioma(10000);
    EXPECT_EQ(DescripcionPeriodo(c.periodicidad, c.periodo), QString::fromLatin1(c.euskera));
  }
}

// TextoIdioma takes its first argument under offset 0 and its second under 10000. Texto(113) gives
// the text of id 113 shifted by the current offset.
TEST_F(TextosIdioma, TextoAndTextoIdiomaFollowTheOffset) {
  UsarIdioma(0);
  EXPECT_EQ(TextoIdioma("cap.htm", "kap.htm"), QStringLiteral("cap.htm"));
  EXPECT_EQ(Texto(113), QStringLiteral("Zelvar de seguros"));
  UsarIdioma(10000);
  EXPECT_EQ(TextoIdioma("cap.htm", "kap.htm"), QStringLiteral("kap.htm"));
  EXPECT_EQ(Texto(113), QStringLiteral("Aseguru Zelvarak"));
}

// The directory keeps its trailing separator, and both '\' and '/' count as separators. A path
// without a separator gives an empty directory and the whole path as the file name; a path ending
// in a separator gives an empty file name.
TEST(Rutas, DirectoryAndFileName) {
  const struct {
    const char* ruta;
    const char* directorio;
    const char* fichero;
  } casos[] = {
      {"C:\\datos\\Contri.txt", "C:\\datos\\", "Contri.txt"},
      {"Contri.txt", "", "Contri.txt"},
      {"/home/ana/Contri.txt", "/home/ana/", "Contri.txt"},
      {"/home/ana/", "/home/ana/", ""},
      {"/Contri.txt", "/", "Contri.txt"},
      {"", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(forms::ObtenerDirectorio(QString::fromLatin1(c.ruta)), QString::fromLatin1(c.directorio));
    EXPECT_EQ(forms::ObtenerNombreFichero(QString::fromLatin1(c.ruta)), QString::fromLatin1(c.fichero));
  }
}

// Only an empty Variant and the empty string turn into Integer 0.
TEST(VacioACero, EmptyTextAndEmptyValueBecomeZero) {
  for (const Variant& vacio : {Variant(), Variant("")}) {
    const Variant r = VacioACero(vacio);
    EXPECT_EQ(r.type(), VarType::Integer);
    EXPECT_EQ(r.toInteger(), 0);
  }
  for (const Variant& otro :
       {Variant("0"), Variant("12,5"), Variant(12.5), Variant(int32_t{0}), Variant(automation::Null)}) {
    // Everything else comes back equal to the input: the text "0", a comma decimal, numbers and
    // Null alike.
    EXPECT_EQ(VacioACero(otro), otro);
  }
}

}  // namespace
