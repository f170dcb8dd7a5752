#include "common/texto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoMayusculas {
  const char* entrada;
  const char* esperado;
};

const CasoMayusculas kCasosMayusculas[] = {
    {"", ""},
    {"Calle", "CALLE"},
    {"Ávila", "ÁVILA"},
    {"álava", "ÁLAVA"},
    {"a coruña", "A CORUÑA"},
    {"callejón", "CALLEJÓN"},
    {"àèìòù âêîôû äëïöü ãõ", "ÀÈÌÒÙ ÂÊÎÔÛ ÄËÏÖÜ ÃÕ"},
    {"çåæøýþ", "ÇÅÆØÝÞ"},
    {"ÿ šœž", "Ÿ ŠŒŽ"},
    // No single capital: kept.
    {"straße µ", "STRAßE µ"},
    // Not letters, or outside the range: kept byte for byte.
    {"1/2 ÷ 3 º ª € «»", "1/2 ÷ 3 º ª € «»"},
    {"ÁÉÍ Ñ ABC 123", "ÁÉÍ Ñ ABC 123"},
    {"ωя", "ωя"},
    // Broken UTF-8: the stray bytes stay, the letters around them change.
    {"a\xC3"
     "b\xA1"
     "c",
     "A\xC3"
     "B\xA1"
     "C"},
    {"z\xC3", "Z\xC3"},
};

TEST(MayusculasUtf8, Cases) {
  for (const auto& c : kCasosMayusculas) {
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(MayusculasUtf8(c.entrada), c.esperado);
  }
}

}  // namespace
