#include <gtest/gtest.h>

#include "globales_limpios.h"
#include "ground/cfecha.h"
#include "ground/globales.h"

namespace {

struct CasoFecha {
  const char* idioma;
  const char* texto;
  int32_t esperado;  // yyyymmdd, 0 for the empty mask, -1 for no date
  int16_t minimo = 0;
};

const CasoFecha kTextos[] = {
    // Spanish: dd/mm/yyyy.
    {"C", "31/01/2005", 20050131},
    {"C", "29/02/2004", 20040229},
    {"C", "29/02/2000", 20000229},  // divisible by 400
    {"C", "29/02/1900", -1},        // divisible by 100 only
    {"C", "29/02/2005", -1},
    {"C", "28/02/2005", 20050228},
    {"C", "31/04/2005", -1},
    {"C", "30/04/2005", 20050430},
    {"C", "31/12/2005", 20051231},
    {"C", "00/01/2005", -1},
    {"C", "32/01/2005", -1},
    {"C", "01/00/2005", -1},
    {"C", "01/13/2005", -1},
    {"C", "01/01/0999", -1},  // a three-digit year
    {"C", "01/01/1000", 10000101},
    {"C", "1_/01/2005", -1},  // half-typed fields
    {"C", "01/1_/2005", -1},
    {"C", "01/01/200_", -1},
    {"C", "31/01/2005", -1, 2006},  // below the minimum year
    {"C", "31/01/2005", 20050131, 2005},
    {"C", "__/__/____", 0},
    {"C", "____/__/__", -1},  // the other language's mask
    {"C", "", -1},
    {"C", "31-01-2005", 20050131},  // the separators are not looked at
    {"C", "31/01/20051", -1},       // no room for a fifth digit of the year
    {"C", "31/01/205", -1},
    {"C", "+1/01/2005", -1},
    {"C", " 1/01/2005", -1},
    // Basque: yyyy/mm/dd.
    {"E", "2005/01/31", 20050131},
    {"E", "2004/02/29", 20040229},
    {"E", "2000/02/29", 20000229},
    {"E", "1900/02/29", -1},
    {"E", "2005/04/31", -1},
    {"E", "2005/01/00", -1},
    {"E", "2005/13/01", -1},
    {"E", "2005/00/01", -1},
    {"E", "0999/01/01", -1},
    {"E", "2005/01/3_", -1},  // half-typed day: no date, in either function
    {"E", "2005/1_/31", -1},
    {"E", "200_/01/31", -1},
    {"E", "____/__/__", 0},
    {"E", "__/__/____", -1},
    {"E", "2005/01/31", -1, 2010},
    // Any letter other than "C" reads the Basque order.
    {"X", "2005/01/31", 20050131},
};

class FechaTest : public testing::Test {
 protected:
  GlobalesLimpios globales_;
};

TEST_F(FechaTest, EsFechaAndStringToLongAgree) {
  for (const CasoFecha& c : kTextos) {
    SCOPED_TRACE(std::string(c.idioma) + " \"" + c.texto + "\" min " + std::to_string(c.minimo));
    gFecha().fecidioma = QString::fromLatin1(c.idioma);
    const QString texto = QString::fromLatin1(c.texto);
    EXPECT_EQ(gFecha().StringToLong(texto, c.minimo), c.esperado);
    // One reading: whatever EsFecha accepts converts to a date or to "no date"
    // for the mask, never to -1, and what it refuses converts to -1.
    EXPECT_EQ(gFecha().EsFecha(texto, c.minimo), c.esperado >= 0);
  }
}

struct CasoNumero {
  const char* idioma;
  int32_t fecha;
  const char* esperado;
};

const CasoNumero kNumeros[] = {
    {"C", 20050131, "31/01/2005"},   {"E", 20050131, "2005/01/31"},
    {"X", 20050131, "2005/01/31"},   {"C", 20000229, "29/02/2000"},
    {"E", 20000229, "2000/02/29"},   {"C", 20040229, "29/02/2004"},
    {"C", 10000101, "01/01/1000"},   {"C", 20050229, "__/__/____"},
    {"E", 20050229, "____/__/__"},   {"C", 19000229, "__/__/____"},
    {"E", 20050431, "____/__/__"},   {"C", 20051301, "__/__/____"},
    {"C", 20050100, "__/__/____"},   {"C", 0, "__/__/____"},
    {"E", 0, "____/__/__"},          {"C", -1, "__/__/____"},
    {"E", -20050131, "____/__/__"},  {"C", 9991231, "__/__/____"},  // seven digits: no date
    {"E", 200501310, "____/__/__"},                                 // nine digits
    {"C", 2147483647, "__/__/____"}, {"X", 0, "__/__/____"},
};

TEST_F(FechaTest, LongToStringWritesDatesAndTheMaskForAnythingElse) {
  for (const CasoNumero& c : kNumeros) {
    SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.fecha));
    gFecha().fecidioma = QString::fromLatin1(c.idioma);
    const QString texto = gFecha().LongToString(c.fecha);
    EXPECT_EQ(texto, QString::fromLatin1(c.esperado));
    // What is written reads back as the same date, or as no date.
    const int32_t leido = gFecha().StringToLong(texto);
    EXPECT_TRUE(leido == c.fecha || (leido == 0 && texto == gFecha().FecVacia())) << leido;
  }
}

TEST_F(FechaTest, EmptyMaskFollowsTheLetter) {
  const struct {
    const char* idioma;
    const char* mascara;
  } casos[] = {{"C", "__/__/____"}, {"E", "____/__/__"}, {"", "__/__/____"}, {"e", "__/__/____"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    gFecha().fecidioma = QString::fromLatin1(c.idioma);
    EXPECT_EQ(gFecha().FecVacia(), QString::fromLatin1(c.mascara));
    EXPECT_TRUE(gFecha().EsFecha(gFecha().FecVacia()));
    EXPECT_EQ(gFecha().StringToLong(gFecha().FecVacia()), 0);
  }
}

// As the program starts, and again once the globals are put back: no letter,
// and the Spanish form.
TEST_F(FechaTest, SharedInstanceStartsWithNoLetterAndTheSpanishMask) {
  gFecha().fecidioma = QStringLiteral("E");
  ASSERT_EQ(gFecha().FecVacia(), QStringLiteral("____/__/__"));
  ReiniciarGlobales();
  EXPECT_TRUE(gFecha().fecidioma.isEmpty());
  EXPECT_EQ(gFecha().FecVacia(), QStringLiteral("__/__/____"));
}

}  // namespace
