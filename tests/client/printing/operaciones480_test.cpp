// The operations table of the model 480 form on the recording printer: the
// ruled grid, the captions and box numbers of its 27 rows, and the amounts
// of each row by their rules.
#include "printing/operaciones480.h"

#include <gtest/gtest.h>

#include <cmath>

#include "forms/printer.h"
#include "impresion_fixture.h"
#include "returns/cdatos480.h"
#include "ground/imagenesimpresion.h"

using forms::PageOperation;

namespace {

// Top of the operations table on the page, the same height the model 480 page uses for the "opera"
// band, so every expected height below is written as an offset from it.
constexpr float kY = 72.9f;

// A tolerance of 1e-3 absorbs the float-to-double rounding of sums such as kY + 14.5f, which
// rarely compare equal exactly.
bool Cerca(double a, double b) { return std::abs(a - b) < 1e-3; }

class Operaciones480Test : public ImpresionTest {
 protected:
  // Prints only the fixed part of the table (grid, captions and box numbers) with the "opera" band
  // on one page and returns what the recording printer kept.
  forms::PrintedDocument Fijo() {
    return Pagina([] { ImprimirBloqueOperaciones480(kY, ImagenImpresion(QStringLiteral("opera"))); });
  }
  // Prints only the amounts, read from the global 480 record, so a test must fill gDatos480()
  // before calling it.
  forms::PrintedDocument Importes() {
    return Pagina([] { ImprimirDatosOperaciones480(kY); });
  }
};

TEST_F(Operaciones480Test, TheFixedPartHasItsGridCaptionsAndNumbers) {
  const forms::PrintedDocument d = Fijo();
  // One frame and one band picture, so a second call drawing over the first would show up here.
  EXPECT_EQ(Cuantas(d, PageOperation::Rectangle), 1);
  EXPECT_EQ(Cuantas(d, PageOperation::Picture), 1);
  // The band rule, 24 vertical rules and 27 horizontal ones.
  EXPECT_EQ(Cuantas(d, PageOperation::Line), 1 + 24 + 27);
  // 12 head lines, 26 Basque captions, 29 Spanish texts, 72 box numbers.
  EXPECT_EQ(Cuantas(d, PageOperation::Text), 12 + 26 + 29 + 72);

  // The frame is recorded first and the band second; its bottom at kY + 147 is the table height,
  // which the 480 page repeats as the frame from 72.9 to 219.9.
  const PageOperation& marco = d.operations[0];
  EXPECT_EQ(marco.kind, PageOperation::Rectangle);
  EXPECT_TRUE(Cerca(marco.y2, kY + 147));
  const PageOperation& banda = d.operations[1];
  EXPECT_EQ(banda.kind, PageOperation::Picture);
  EXPECT_TRUE(Cerca(banda.x1, 0.1) && Cerca(banda.y1, kY));
  // Width and height are given as 75 and 555 scaled by 25.4/96, so any other scaling of the band
  // image fails.
  EXPECT_NEAR(banda.x2 - banda.x1, 75 * 25.4 / 96, 1e-6);
  EXPECT_NEAR(banda.y2 - banda.y1, 555 * 25.4 / 96, 1e-6);
}

TEST_F(Operaciones480Test, EachRowHasItsRuleCaptionsAndBoxNumbersAtTheirHeights) {
  const forms::PrintedDocument d = Fijo();
  // The 27 rules from the band rule to the right edge, top to bottom.
  QList<double> reglas;
  // Only horizontal rules from x 20 to the right edge at 190.5 are kept, in recording order, which
  // the check below expects to run from top to bottom.
  for (const PageOperation& op : d.operations)
    if (op.kind == PageOperation::Line && Cerca(op.x1, 20) && Cerca(op.x2, 190.5) && Cerca(op.y1, op.y2))
      reglas << op.y1 - kY;
  // Single-line rows are 4.2 apart (12.9, 17.1, 21.3 ...) and two-line rows 8.4 (38.1 to 46.5,
  // 59.1 to 67.5), which is where the box-number offsets below come from.
  const double esperadas[27] = {12.9,  17.1,  21.3,  25.5,  29.7,  33.9,  38.1,  46.5,  50.7,
                                54.9,  59.1,  67.5,  75.9,  80.1,  84.3,  92.7,  101.1, 105.3,
                                109.5, 113.7, 117.9, 122.1, 126.3, 130.5, 134.7, 138.9, 143.1};
  // Stopping here on a wrong count keeps the loop from reading past the end of the list.
  ASSERT_EQ(reglas.size(), 27);
  for (int i = 0; i < 27; ++i) EXPECT_NEAR(reglas[i], esperadas[i], 1e-4) << i;

  // Box numbers and their tops: R + 1.1 in a single-line row, R + 2.8 in a
  // two-line row, R + 0.6 in the totals.
  const struct {
    int primera;
    float cifras;
  } filas[] = {{1, 14},     {4, 18.2f},   {7, 22.4f},   {10, 26.6f},  {13, 30.8f},  {16, 35},
               {19, 40.9f}, {22, 47.6f},  {25, 51.8f},  {28, 56},     {31, 61.9f},  {34, 77},
               {37, 81.2f}, {40, 87.1f},  {43, 95.5f},  {46, 106.4f}, {49, 110.6f}, {52, 114.8f},
               {55, 119},   {58, 123.2f}, {61, 127.4f}, {64, 131.6f}, {67, 135.8f}, {70, 143.7f}};
  // Left edges of the three 4 mm box-number cells, one for each amount column.
  const float celdas[3] = {92.5f, 125, 158};
  for (const auto& f : filas) {
    for (int i = 0; i < 3; ++i) {
      // Numbers are two digits padded with zeros, so box 1 prints as "01" and box 72 as "72".
      const QString numero = QStringLiteral("%1").arg(f.primera + i, 2, 10, QLatin1Char('0'));
      ComprobarAncla(d, {numero.toUtf8().constData(), Colocacion::Centrado, celdas[i], kY + f.cifras, 4,
                         "Times New Roman", 7, true, false});
    }
  }

  // Captions as written, leading blanks and slashes included.
  const Ancla anclas[] = {
      {"Bizi aseguruak /", Colocacion::Texto, 22, kY + 14.5f, 0, "Times New Roman", 7, false, true},
      {"Vida", Colocacion::Texto, 39, kY + 14.5f, 0, "Times New Roman", 7, false, false},
      {"Gaixotasuna eta osasun laguntza/", Colocacion::Texto, 22, kY + 22.9f, 0, "Times New Roman", 7, false,
       true},
      {"Vehículos", Colocacion::Texto, 73, kY + 39.7f, 0, "Times New Roman", 7, false, false},
      {"marítimos, lacustres y fluviales", Colocacion::Texto, 22, kY + 43.1f, 0, "Times New Roman", 7, false,
       false},
      {"Otros", Colocacion::Texto, 77, kY + 60.7f, 0, "Times New Roman", 7, false, false},
      {"Responsabilidad Civil Vehículos terrestres automóviles", Colocacion::Texto, 22, kY + 72.5f, 0,
       "Times New Roman", 7, false, false},
      {"  - Derrigorrezko asegurua /", Colocacion::Texto, 22, kY + 77.5f, 0, "Times New Roman", 7, false,
       true},
      {"  - Seguro obligatorio", Colocacion::Texto, 50, kY + 77.5f, 0, "Times New Roman", 7, false, false},
      {"Responsabilidad Civil en", Colocacion::Texto, 57, kY + 85.9f, 0, "Times New Roman", 7, false, false},
      {"Erantzukizun zibila urontzietan(itsas, aintzira eta ibaikoetan)/", Colocacion::Texto, 22, kY + 94.3f,
       0, "Times New Roman", 7, false, true},
      {"Responsabilidad Civil en Vehículos marítimos, lacustres y fluviales", Colocacion::Texto, 22,
       kY + 97.7f, 0, "Times New Roman", 7, false, false},
      {"Responsabilidad civil general", Colocacion::Texto, 52, kY + 102.7f, 0, "Times New Roman", 7, false,
       false},
      {"  - Derivada de riesgos nucleares", Colocacion::Texto, 59, kY + 106.9f, 0, "Times New Roman", 7,
       false, false},
      {"BATURA /", Colocacion::Texto, 22, kY + 144.7f, 0, "Times New Roman", 7, false, true},
      {"TOTALES", Colocacion::Texto, 35, kY + 144.7f, 0, "Times New Roman", 7, false, false},
      // Column heads.
      {"Oinarri ezargarri lotuak", Colocacion::Centrado, 96.5f, kY + 0.1f, 28.5f, "Times New Roman", 7, false,
       true},
      {"y no exentas", Colocacion::Centrado, 96.5f, kY + 7.8f, 28.5f, "Times New Roman", 7, false, false},
      {"salbuetsiak", Colocacion::Centrado, 129, kY + 2.8f, 29, "Times New Roman", 7, false, true},
      {"Total Bases", Colocacion::Centrado, 162, kY + 5.3f, 28.5f, "Times New Roman", 7, false, false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);
}

TEST_F(Operaciones480Test, TheVerticalRulesStopAtTheHeadingsAndTheEmptyBand) {
  const forms::PrintedDocument d = Fijo();
  QList<const PageOperation*> verticales;
  for (const PageOperation& op : d.operations)
    if (op.kind == PageOperation::Line && Cerca(op.x1, op.x2) && op.x1 > 90) verticales << &op;
  ASSERT_EQ(verticales.size(), 24);
  // Four vertical stretches of the grid, broken by the rows that carry no boxes. In the first
  // stretch only the line at the number cell starts at the heading rule (12.9) while the other
  // five start at the top; in the other stretches all six start together.
  const struct {
    float desdeNumero, desde, hasta;
  } grupos[] = {
      {12.9f, 0, 67.5f}, {75.9f, 75.9f, 101.1f}, {105.3f, 105.3f, 138.9f}, {143.1f, 143.1f, 147.3f}};
  // Each column has one line at the left of its box-number cell and one 4 mm further at its right,
  // e.g. 92.5 and 96.5.
  const float xs[6] = {92.5f, 96.5f, 125, 129, 158, 162};
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 6; ++i) {
      // The index assumes the rules are recorded group by group and left to right within a group.
      const PageOperation& op = *verticales[g * 6 + i];
      SCOPED_TRACE(testing::Message() << "group " << g << " line " << i);
      EXPECT_TRUE(Cerca(op.x1, xs[i]));
      EXPECT_TRUE(Cerca(op.y1, kY + (i == 0 ? grupos[g].desdeNumero : grupos[g].desde)));
      EXPECT_TRUE(Cerca(op.y2, kY + grupos[g].hasta));
    }
  }
}

TEST_F(Operaciones480Test, ARowPrintsItsNonZeroAmountsAndTheirNonZeroSum) {
  const struct {
    const char* caso;
    int64_t a, b;
    // A not-exempt amount and an exempt one in hundredths; the third column is their sum. A zero
    // cell prints nothing, so in "opposite amounts" 500 and -500 print "5,00" and "-5,00" but
    // their sum of 0 leaves the total cell empty.
    const char* columnas[3];  // nullptr: empty cell
  } casos[] = {
      {"both zero", 0, 0, {nullptr, nullptr, nullptr}},
      {"only exempt", 0, 250, {nullptr, "2,50", "2,50"}},
      {"opposite amounts", 500, -500, {"5,00", "-5,00", nullptr}},
      {"large amount", 123456789, 1, {"1.234.567,89", "0,01", "1.234.567,90"}},
      {"negatives", -100, -2, {"-1,00", "-0,02", "-1,02"}},
  };
  // Amounts are right-aligned 4 mm before the next box-number cell or the right edge: 125 - 4 =
  // 121, 158 - 4 = 154, 190.5 - 4 = 186.5.
  const float bordes[3] = {121, 154, 186.5f};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Clearing between cases keeps one case's operations from counting in the next.
    impresora_->clear();
    const forms::PrintedDocument d = Pagina([&] {
      // The font is set first because the amounts are measured in the current font; it is the one
      // the whole table is expected to print in.
      PonerFuente(QStringLiteral("arial"), 7, true, false);
      ImprimirImportesFila480(100, c.a, c.b);
    });
    int esperados = 0;
    for (int i = 0; i < 3; ++i) {
      if (c.columnas[i] == nullptr) continue;
      ++esperados;
      bool hallado = false;
      for (const PageOperation& op : d.operations)
        hallado |= op.text == QLatin1String(c.columnas[i]) && Cerca(op.x2, bordes[i]) && Cerca(op.y1, 100);
      EXPECT_TRUE(hallado) << c.columnas[i];
    }
    // The count must match exactly, so an empty cell may not leave any operation behind, not even
    // blank text.
    EXPECT_EQ(d.operations.size(), esperados);
  }
}

TEST_F(Operaciones480Test, EveryRowPrintsItsBoxesAtTheTopOfItsNumbers) {
  // Each line box a different amount: the not-exempt box k*100 + 1, the
  // exempt one k*100 + 2 hundredths; the totals as the record keeps them.
  cDatos480& r = gDatos480();
  // With k starting at 1, the first line gets 101 and 102, so every box has a distinct non-zero
  // amount and none is dropped as zero.
  int k = 1;
  for (const Linea480& l : kLineas480) {
    r.SetCaja(l.noExenta, k * 100 + 1);
    r.SetCaja(l.exenta, k * 100 + 2);
    ++k;
  }
  // Fills the totals from the line boxes before printing, since the amounts part prints the totals
  // as the record holds them.
  r.CalcularValores();
  const forms::PrintedDocument d = Importes();
  // With every amount non-zero, each of the 24 box rows prints all three of its cells.
  ASSERT_EQ(d.operations.size(), 24 * 3);
  EXPECT_EQ(d.operations[0].font, (forms::PrinterFont{QStringLiteral("arial"), 7, true, false}));

  int fila = 0;
  for (const FilaOperaciones480& f : kFilasOperaciones480) {
    // Rows without boxes are skipped so that fila counts only printed rows and indexes the
    // recorded operations three at a time.
    if (f.primeraCaja == 0) continue;
    const int64_t a = r.Caja(f.noExenta);
    const int64_t b = r.Caja(f.exenta);
    const int64_t importes[3] = {a, b, a + b};
    const float bordes[3] = {121, 154, 186.5f};
    for (int i = 0; i < 3; ++i) {
      const PageOperation& op = d.operations[fila * 3 + i];
      SCOPED_TRACE(testing::Message() << "box " << f.primeraCaja + i);
      EXPECT_EQ(op.text, TextoImporte(importes[i]));
      EXPECT_TRUE(Cerca(op.x2, bordes[i]));
      EXPECT_TRUE(Cerca(op.y1, kY + f.cifras));
    }
    ++fila;
  }
  // Box 72 is the printed sum of boxes 70 and 71; 71 the sum of the exempt boxes.
  EXPECT_EQ(r.Caja(Caja480::C71_TOT), r.CalcularC71());
  // The last operation printed is box 72.
  EXPECT_EQ(d.operations.last().text, TextoImporte(r.Caja(Caja480::C70_TOT) + r.Caja(Caja480::C71_TOT)));
  EXPECT_TRUE(Cerca(d.operations.last().y1, kY + 143.7f));  // 0.6 below the totals' rule
}

TEST_F(Operaciones480Test, AReturnOfZerosPrintsNoAmountAndTheTableIsTheSameInBothLanguages) {
  // A default record has every box at zero, the totals included.
  gDatos480() = cDatos480{};
  {
    // Since nothing is printed, no document is opened, and finishing the page afterwards sends
    // nothing.
    PaginaImpresa pagina;
    ImprimirDatosOperaciones480(kY);
    EXPECT_FALSE(Impresora().documentOpen());  // not a figure, the totals included
    pagina.Terminar();
  }
  EXPECT_TRUE(Documentos().isEmpty());

  // Printing the fixed part under both language settings must give the same texts at the same
  // places, because both languages' captions are always printed.
  UsarIdioma(0);
  const forms::PrintedDocument castellano = Fijo();
  UsarIdioma(10000);
  const forms::PrintedDocument euskera = Fijo();
  ASSERT_EQ(castellano.operations.size(), euskera.operations.size());
  for (qsizetype i = 0; i < castellano.operations.size(); ++i) {
    EXPECT_EQ(castellano.operations[i].text, euskera.operations[i].text);
    EXPECT_EQ(castellano.operations[i].x1, euskera.operations[i].x1);
    EXPECT_EQ(castellano.operations[i].y1, euskera.operations[i].y1);
  }
}

}  // namespace
