// Control arrays keep their "name(index)" names through a Designer form.
#include "forms/controlarrays.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "forms/windowkit.h"

namespace {

// The cases pin the renaming rule. Only a trailing "_digits_" after a non-empty stem becomes
// "(digits)", and the stem may hold underscores ("txt_a_b_3_" gives "txt_a_b(3)"). Names with no
// closing underscore, no stem or no digits stay as they are.
TEST(ControlArrays, GeneratedNamesGetTheirArrayNameBack) {
  QWidget ventana;
  const struct {
    const char* generado;
    const char* esperado;
  } casos[] = {
      {"ImgNueva_0_", "ImgNueva(0)"},
      {"txtejer_1_", "txtejer(1)"},
      {"picasc_12_", "picasc(12)"},
      {"txt_a_b_3_", "txt_a_b(3)"},
      {"txtbliq", "txtbliq"},
      {"Frame1", "Frame1"},
      {"lbl_2", "lbl_2"},
      {"_4_", "_4_"},
      {"fila_x_", "fila_x_"},
  };
  for (const auto& c : casos) (new QLabel(&ventana))->setObjectName(QString::fromLatin1(c.generado));
  // The box sits inside an extra widget, so the renaming must reach grandchildren.
  // ArrayElementName must also build the same name the restorer gives to "txtper_0_".
  auto* interior = new QLineEdit(new QWidget(&ventana));
  interior->setObjectName(QStringLiteral("txtper_0_"));

  forms::RestoreControlArrayNames(&ventana);
  for (const auto& c : casos)
    EXPECT_NE(forms::Child(&ventana, QString::fromLatin1(c.esperado)), nullptr) << c.generado;
  EXPECT_EQ(forms::Child(&ventana, forms::ArrayElementName(QStringLiteral("txtper"), 0)), interior);
}

}  // namespace
