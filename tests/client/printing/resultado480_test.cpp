// The result block of the model 480 form on the recording printer: its boxes
// and captions, the date and signature lines below the frame, and boxes 73
// to 81 each printed by its own value.
#include "printing/resultado480.h"

#include <gtest/gtest.h>

#include <cmath>

#include "forms/printer.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "returns/cdatos480.h"
#include "ground/imagenesimpresion.h"

using forms::PageOperation;

namespace {

// Checks the model 480 result block as a recording printer captures it. Fijo draws the fixed frame
// with its boxes, captions, date and signature lines; the tests count those operations and find
// each one by position. The second test fills gDatos480 case by case and prints only the values.
// Positions inside the block are offsets below kYResultado, so moving the block only means
// changing this constant. The fixture sets the submission date in gImOf before each test, and the
// date line must show it in both numeric forms whatever the interface language.
constexpr float kYResultado = 221;

class Resultado480Test : public ImpresionTest {
 protected:
  // FECHAPRE is read as year, month and day digits: 20240315 gives the 2024/03/15 and 15/03/2024
  // that the date line shows.
  Resultado480Test() { gImOf().FECHAPRE = 20240315; }

  // Draws the fixed part of the block at kYResultado on a page, with the picture named resul, and
  // returns the operations the recording printer captured.
  forms::PrintedDocument Fijo() {
    return Pagina([] { ImprimirBloqueResultado480(kYResultado, ImagenImpresion(QStringLiteral("resul"))); });
  }
};

TEST_F(Resultado480Test, BoxesCaptionsAndTheLinesBelowTheFrame) {
  const forms::PrintedDocument d = Fijo();
  // One rectangle for the frame plus one for each of the nine boxes listed in casillas below.
  EXPECT_EQ(Cuantas(d, PageOperation::Rectangle), 1 + 9);
  EXPECT_EQ(Cuantas(d, PageOperation::Line), 9);  // no rule at the band's edge
  EXPECT_EQ(Cuantas(d, PageOperation::Picture), 1);
  // Any caption, box number or date text that is added or lost changes this total.
  EXPECT_EQ(Cuantas(d, PageOperation::Text), 6 + 9 + 9 + 4);

  // Each anchor gives a text, how it is placed, its x and y, a width for centred placement, the
  // font and two flags, and ComprobarAncla looks for it in d. Box numbers are centred over the 4
  // mm number cell at each box's left edge. The date and signature lines use absolute page
  // positions rather than kYResultado offsets, so they stay where they are if the block moves.
  const Ancla anclas[] = {
      {"Oinarri ezargarria /", Colocacion::Texto, 92, kYResultado + 4, 0, kTimes, 7, true, true},
      {"Base imponible", Colocacion::Texto, 113, kYResultado + 4, 0, kTimes, 7, true, false},
      {"Tasa /", Colocacion::Texto, 137, kYResultado + 4, 0, kTimes, 7, true, true},
      {"Cuota", Colocacion::Texto, 177, kYResultado + 4, 0, kTimes, 7, true, false},
      {"Aurreko ekitaldietako eragiketen zuzenketa /", Colocacion::Texto, 22, kYResultado + 21.4f, 0, kTimes, 7, false,
       true},
      {"Rectificación de", Colocacion::Texto, 67, kYResultado + 21.4f, 0, kTimes, 7, false, false},
      {"operaciones de ejercicios anteriores", Colocacion::Texto, 22, kYResultado + 24.8f, 0, kTimes, 7, false, false},
      {"Urteko likidazioaren emaitza (75+78+80)/", Colocacion::Texto, 22, kYResultado + 32.8f, 0, kTimes, 7, false,
       true},
      {"Resultado liquidación anual (75+78+80)", Colocacion::Texto, 67, kYResultado + 32.8f, 0, kTimes, 7, false,
       false},
      {"73", Colocacion::Centrado, 92.5f, kYResultado + 9, 4, kTimes, 7, true, false},
      {"77", Colocacion::Centrado, 131, kYResultado + 17, 4, kTimes, 7, true, false},
      {"80", Colocacion::Centrado, 158, kYResultado + 23.8f, 4, kTimes, 7, true, false},
      {"81", Colocacion::Centrado, 158, kYResultado + 31.8f, 4, kTimes, 7, true, false},
      // Below the frame, at 261.9 and 264.5 mm on the page.
      {"Data /", Colocacion::Texto, 75, 261.9f, 0, kTimes, 7, false, true},
      {"Fecha:  2024/03/15ean /// 15/03/2024", Colocacion::Texto, 83, 261.9f, 0, kTimes, 7, false, false},
      {"Entitatearen ordezkariaren sinadura /", Colocacion::Texto, 61, 264.5f, 0, kTimes, 7, false, true},
      {"Firma del representante de la Entidad", Colocacion::Texto, 100, 264.5f, 0, kTimes, 7, false, false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);
  // Rows 1 and 2 carry the same caption.
  EXPECT_EQ(Textos(d, QStringLiteral("Operaciones sujetas y no exentas")).size(), 2);

  // Each box with the rule that closes its number cell.
  const struct {
    // x1 and x2 are page millimetres; arriba and abajo are offsets below kYResultado.
    float x1, arriba, x2, abajo;
  } casillas[] = {{92.5f, 8, 125, 12.2f},  {131, 8, 153, 12.2f},     {158, 8, 190.5f, 12.2f},
                  {92.5f, 16, 125, 20.2f}, {131, 16, 153, 20.2f},    {158, 16, 190.5f, 20.2f},
                  {92.5f, 22.8f, 125, 27}, {158, 22.8f, 190.5f, 27}, {158, 30.8f, 190.5f, 35}};
  // The rectangle and its rule can appear anywhere in d. The rule is matched at x1 + 4 across the
  // box's full height: box 73 at 92.5 needs a rule at 96.5 running from 229 to 233.2.
  for (const auto& c : casillas) {
    bool caja = false, regla = false;
    for (const PageOperation& op : d.operations) {
      // Coordinates are floats, so they are compared within 1e-4 rather than for exact equality.
      caja |= op.kind == PageOperation::Rectangle && std::abs(op.x1 - c.x1) < 1e-4 &&
              std::abs(op.y1 - (kYResultado + c.arriba)) < 1e-4 && std::abs(op.x2 - c.x2) < 1e-4 &&
              std::abs(op.y2 - (kYResultado + c.abajo)) < 1e-4;
      regla |= op.kind == PageOperation::Line && std::abs(op.x1 - (c.x1 + 4)) < 1e-4 &&
               std::abs(op.y1 - (kYResultado + c.arriba)) < 1e-4 && std::abs(op.y2 - (kYResultado + c.abajo)) < 1e-4;
    }
    // The failure message names the box by its left edge and top offset.
    EXPECT_TRUE(caja && regla) << c.x1 << "," << c.arriba;
  }
}

// Each case sets only the listed boxes and expects exactly the listed texts, in that order. A box
// left at zero prints nothing, except 81, which prints 0,00 even when nothing else is printed.
TEST_F(Resultado480Test, EachBoxPrintsByItsOwnValueAndTheResultAlways) {
  using namespace Caja480;
  const struct {
    const char* caso;
    // Amounts and rates are held in hundredths: the rate 600 prints as 6,00 and the amount 100000
    // prints as 1.000,00.
    std::vector<std::pair<Caja, int64_t>> cajas;
    std::vector<std::pair<Caja, const char*>> impresas;
  } casos[] = {
      {"nothing but a zero result", {}, {{C81_RES, "0,00"}}},
      {"a year of one rate",
       {{C73_BA1, 100000}, {C74_TI1, 600}, {C75_CU1, 6000}, {C81_RES, 6000}},
       {{C73_BA1, "1.000,00"}, {C74_TI1, "6,00"}, {C75_CU1, "60,00"}, {C81_RES, "60,00"}}},
      {"two rates and a rectification",
       {{C73_BA1, 50000},
        {C74_TI1, 800},
        {C75_CU1, 4000},
        {C76_BA2, 50000},
        {C77_TI2, 610},
        {C78_CU2, 3050},
        {C79_BA3, -10000},
        {C80_CU3, -800},
        {C81_RES, 6250}},
       {{C73_BA1, "500,00"},
        {C74_TI1, "8,00"},
        {C75_CU1, "40,00"},
        {C76_BA2, "500,00"},
        {C77_TI2, "6,10"},
        {C78_CU2, "30,50"},
        {C79_BA3, "-100,00"},
        {C80_CU3, "-8,00"},
        {C81_RES, "62,50"}}},
      {"a negative result",
       {{C80_CU3, -1234567}, {C81_RES, -1234567}},
       {{C80_CU3, "-12.345,67"}, {C81_RES, "-12.345,67"}}},
      {"a rate alone", {{C77_TI2, 1234}}, {{C77_TI2, "12,34"}, {C81_RES, "0,00"}}},
  };
  // Where each box's value ends and its top.
  const std::map<Caja, std::pair<float, float>> lugar = {
      {C73_BA1, {121, 9}},     {C74_TI1, {146, 9}},        {C75_CU1, {186.5f, 9}},
      {C76_BA2, {121, 17}},    {C77_TI2, {146, 17}},       {C78_CU2, {186.5f, 17}},
      {C79_BA3, {121, 23.8f}}, {C80_CU3, {186.5f, 23.8f}}, {C81_RES, {186.5f, 31.8f}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The record is cleared first so that boxes from an earlier case cannot print in this one.
    gDatos480() = cDatos480{};
    for (const auto& [caja, valor] : c.cajas) gDatos480().SetCaja(caja, valor);
    // Emptied so that d holds only this case's operations.
    impresora_->clear();
    const forms::PrintedDocument d = Pagina([] { ImprimirDatosResultado480(kYResultado); });
    // The count must match exactly, one text per expected box, so a zero box that printed would
    // fail here.
    ASSERT_EQ(d.operations.size(), c.impresas.size());
    for (size_t i = 0; i < c.impresas.size(); ++i) {
      const PageOperation& op = d.operations[static_cast<qsizetype>(i)];
      // Values are right-aligned, so op.x2 is where the text ends, for example 186.5 in the quota
      // column. op.y1 is 1 mm below the box's top edge: 9 against the box's 8.
      const auto [x, arriba] = lugar.at(c.impresas[i].first);
      EXPECT_EQ(op.text.toStdString(), c.impresas[i].second);
      EXPECT_NEAR(op.x2, x, 1e-3) << c.impresas[i].second;
      EXPECT_NEAR(op.y1, kYResultado + arriba, 1e-3) << c.impresas[i].second;
      EXPECT_EQ(op.font, (forms::PrinterFont{QStringLiteral("arial"), 7, true, false}));
    }
  }
}

// The date line keeps the same bilingual text in either interface language. Drawing it must also
// leave gFecha().fecidioma as it was before.
TEST_F(Resultado480Test, TheDateLineReadsTheSameInBothLanguagesAndLeavesTheDateForm) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    const QString antes = gFecha().fecidioma;
    // The printer is emptied so that the text count sees only this language's page.
    impresora_->clear();
    const forms::PrintedDocument d = Fijo();
    EXPECT_EQ(Textos(d, QStringLiteral("Fecha:  2024/03/15ean /// 15/03/2024")).size(), 1) << idioma;
    EXPECT_EQ(gFecha().fecidioma, antes);
  }
}

}  // namespace
