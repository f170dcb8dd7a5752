// What every printed page shares: the placement rules of the texts, the copy
// label, the page's unit and document, the treasury header and the date texts.
#include "printing/imprimir.h"

#include <gtest/gtest.h>

#include "forms/printer.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "ground/cfecha.h"
#include "ground/imagenesimpresion.h"

using forms::PageOperation;

namespace {

// Fixed metrics: 2 mm a character, 4 mm high, whatever the font.
forms::TextExtent Fijas(const QString& texto, const forms::PrinterFont&) {
  // Every character counts 2 mm wide and every text 4 mm high, so "abcd" measures 8 x 4. The
  // expected positions in these tests can then be worked out by hand instead of depending on
  // installed fonts.
  return {2.0 * texto.size(), 4.0, 3.0};
}

using ImprimirTest = ImpresionTest;

// With these metrics, ImprimirTexto puts the top 0.35 of the height above y. ImprimirTextoCentrado
// starts at x + (w - width) / 2. ImprimirTextoDerecha starts at x - width.
TEST_F(ImprimirTest, TextsArePlacedByTheirRules) {
  // The recording printer measures with Fijas from here on, so each extent below is the character
  // count times 2 by 4.
  impresora_->setMetrics(Fijas);
  const forms::PrintedDocument d = Pagina([] {
    ImprimirTexto(10, 20, QStringLiteral("abc"));               // 6 x 4
    ImprimirTextoCentrado(10, 30, 30, QStringLiteral("abcd"));  // 8 wide in 30
    ImprimirTextoCentrado(50, 40, 4, QStringLiteral("abcde"));  // 10 wide in 4: 3 to the left
    ImprimirTextoDerecha(100, 5, QStringLiteral("abc"));
    ImprimirTextoDerecha(3, 6, QStringLiteral("abc"));  // wider than the room left of x
    ImprimirTexto(1, 1, QString());
    ImprimirTextoCentrado(1, 1, 1, QString());
    ImprimirTextoDerecha(1, 1, QString());
  });
  // Eight calls are made, but the three empty texts record no operation. That leaves the five
  // non-empty texts, in call order.
  ASSERT_EQ(d.operations.size(), 5);  // the empty texts print nothing
  const struct {
    double x;
    double y;
  } esperados[] = {{10, 20 - 0.35 * 4}, {21, 30}, {47, 40}, {94, 5}, {-3, 6}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.operations[i].kind, PageOperation::Text);
    EXPECT_NEAR(d.operations[i].x1, esperados[i].x, 1e-5);
    EXPECT_NEAR(d.operations[i].y1, esperados[i].y, 1e-5);
  }
}

// This test uses the real metrics. The taller 36-point text must start higher for the same y to
// fall 0.35 of its height below its top.
TEST_F(ImprimirTest, ALargerFontStartsHigherAtTheSameY) {
  const forms::PrintedDocument d = Pagina([] {
    PonerFuente(QStringLiteral("Times New Roman"), 7, false, false);
    ImprimirTexto(10, 50, QStringLiteral("Ejercicio"));
    PonerFuente(QStringLiteral("Times New Roman"), 36, false, false);
    ImprimirTexto(10, 50, QStringLiteral("430"));
  });
  ASSERT_EQ(d.operations.size(), 2);
  const PageOperation& pequeno = d.operations[0];
  const PageOperation& grande = d.operations[1];
  EXPECT_LT(grande.y1, pequeno.y1);
  // The given y is 0.35 of each text's height below its top.
  EXPECT_NEAR(pequeno.y1 + 0.35 * pequeno.extent.height, 50, 1e-4);
  EXPECT_NEAR(grande.y1 + 0.35 * grande.extent.height, 50, 1e-4);
}

// The red fill set before the page must not reach the box, so DibujarRecuadro sets white fill and
// black outline itself.
TEST_F(ImprimirTest, BoxesAreWhiteFilledOutlinesAndLinesBlack) {
  Impresora().setFillColor(Qt::red);
  const forms::PrintedDocument d = Pagina([] {
    DibujarRecuadro(0.1f, 38.22f, 190.5f, 75.12f);
    DibujarLinea(12, 38.22f, 12, 75.12f);
  });
  ASSERT_EQ(d.operations.size(), 2);
  EXPECT_EQ(d.operations[0].kind, PageOperation::Rectangle);
  EXPECT_EQ(d.operations[0].fill, QColor(Qt::white));
  EXPECT_EQ(d.operations[0].color, QColor(Qt::black));
  // The fourth argument is the bottom edge, not a height. Otherwise y2 would be 38.22 + 75.12.
  EXPECT_FLOAT_EQ(d.operations[0].y2, 75.12f);
  EXPECT_EQ(d.operations[1].kind, PageOperation::Line);
  EXPECT_EQ(d.operations[1].color, QColor(Qt::black));
}

// Only the exact upper-case codes have a label. Lower case, empty, unknown and trailing-space
// codes all give a null pixmap.
TEST_F(ImprimirTest, EachCopyCodePaintsItsLabelAtTheRightMargin) {
  const struct {
    QString codigo;
    const char* imagen;  // nullptr: no label
  } casos[] = {
      {QStringLiteral("BO"), "Borrador"},
      {QStringLiteral("AD"), "Administracion"},
      {QStringLiteral("IT"), "Interesado"},
      {QStringLiteral("bo"), nullptr},
      {QStringLiteral("ad"), nullptr},
      {QStringLiteral("it"), nullptr},
      {QString(), nullptr},
      {QStringLiteral("XX"), nullptr},
      {QStringLiteral("AD "), nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo.toStdString());
    const QPixmap etiqueta = EtiquetaDeCopia(c.codigo);
    if (c.imagen == nullptr) {
      EXPECT_TRUE(etiqueta.isNull());
      continue;
    }
    // The label is the print image of the same name, pixel for pixel.
    EXPECT_EQ(etiqueta.toImage(), ImagenImpresion(QLatin1String(c.imagen)).toImage());
    const forms::PrintedDocument d = Pagina([&] { PintarEtiquetaEjemplar(etiqueta); });
    ASSERT_EQ(d.operations.size(), 1);
    const PageOperation& op = d.operations[0];
    EXPECT_EQ(op.kind, PageOperation::Picture);
    EXPECT_FLOAT_EQ(op.x1, 192.5f);
    EXPECT_FLOAT_EQ(op.y1, 108);
    // Pixels are turned into millimetres at 96 per inch: 96 pixels give 25.4 mm.
    EXPECT_NEAR(op.y2 - op.y1, etiqueta.height() * 25.4 / 96, 1e-9);
  }
}

// Whatever font was set before, italic included, the data font replaces it with "arial" 8 bold,
// not italic.
TEST_F(ImprimirTest, TheDataFontIsArialEightBold) {
  PonerFuente(QStringLiteral("Times New Roman"), 14, false, true);
  EstablecerFuenteDatos();
  EXPECT_EQ(Impresora().font(), (forms::PrinterFont{QStringLiteral("arial"), 8, true, false}));
}

// PaginaImpresa switches the printer to millimetres and afterwards puts back the unit it found.
// This holds whether the page ends normally, is left by an exception, or the printer fails to
// finish it.
TEST_F(ImprimirTest, APageRestoresTheUnitAndAFailureHalfWaySendsNothing) {
  Impresora().setScaleMode(forms::vbTwips);
  Pagina([] { DibujarLinea(0, 0, 1, 1); });
  EXPECT_EQ(Impresora().scaleMode(), forms::vbTwips);
  ASSERT_EQ(Documentos().size(), 1);

  Impresora().setScaleMode(forms::vbInches);
  // An exception thrown mid-page closes the document without sending it, so the count stays at the
  // one page sent before.
  EXPECT_THROW(
      {
        PaginaImpresa pagina;
        EXPECT_EQ(Impresora().scaleMode(), forms::vbMillimeters);
        DibujarLinea(0, 0, 1, 1);
        throw std::runtime_error("the data server failed");
      },
      std::runtime_error);
  EXPECT_EQ(Impresora().scaleMode(), forms::vbInches);
  EXPECT_FALSE(Impresora().documentOpen());
  EXPECT_EQ(Documentos().size(), 1);

  // A printer that cannot finish: the unit is back and the document gone.
  impresora_->failNextDocument(forms::RecordingPrinter::Failure::End);
  // The End failure makes finishing the document throw PrinterError. That error passes out of
  // Pagina.
  EXPECT_THROW(Pagina([] { DibujarLinea(0, 0, 1, 1); }), forms::PrinterError);
  EXPECT_EQ(Impresora().scaleMode(), forms::vbInches);
  EXPECT_FALSE(Impresora().documentOpen());
}

// The header draws the logo first, at x 2 and the given top. The logo measures about 16.93 by
// 14.29 mm.
TEST_F(ImprimirTest, TheTreasuryHeaderFillsTheLeftCellOfTheTitleBand) {
  const float yh = 3;
  const forms::PrintedDocument d = Pagina([&] { ImprimirCabecera(yh); });
  ASSERT_EQ(Cuantas(d, PageOperation::Picture), 1);
  const PageOperation& logo = d.operations[0];
  EXPECT_EQ(logo.kind, PageOperation::Picture);
  EXPECT_FLOAT_EQ(logo.x1, 2);
  EXPECT_FLOAT_EQ(logo.y1, yh);
  EXPECT_NEAR(logo.x2 - logo.x1, 16.93, 0.005);
  EXPECT_NEAR(logo.y2 - logo.y1, 14.29, 0.005);

  // The y values are offsets from the header's top. The centred texts share the cell from 0.1 to
  // 50.4 mm (0.1 + 50.3).
  const Ancla anclas[] = {
      {"Arbeliako Foru Aldundia", Colocacion::Texto, 20, yh + 5.12f, 0, "arial", 6, true, false},
      {"Diputación Foral de Arbelia", Colocacion::Texto, 19, yh + 8.12f, 0, "arial", 6, true, false},
      {"Ogasun eta Finantza Saila", Colocacion::Centrado, 0.1f, yh + 17.41f, 50.3f, "Times New Roman", 7,
       false, false},
      {"Departamento de Hacienda y Finanzas", Colocacion::Centrado, 0.1f, yh + 20.91f, 50.3f,
       "Times New Roman", 7, false, false},
      {"www.arbelia.example.org/ogasuna", Colocacion::Centrado, 0.1f, yh + 24.41f, 50.3f, "Arial", 6, true,
       false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);
  EXPECT_EQ(Cuantas(d, PageOperation::Text), 5);
  // The header leaves the printer in the font of its last text, Arial 6 bold. Callers must set
  // their own font afterwards.
  EXPECT_EQ(Impresora().font(), (forms::PrinterFont{QStringLiteral("Arial"), 6, true, false}));

  // Every text of the header stays inside its cell, 0.1 to 50.4 mm, with
  // the real metrics of the printed faces.
  for (const PageOperation& op : d.operations) {
    if (op.kind != PageOperation::Text) continue;
    SCOPED_TRACE(op.text.toStdString());
    EXPECT_GE(op.x1, 0.1);
    EXPECT_LE(op.x2, 50.4);
  }
}

TEST_F(ImprimirTest, TheBasqueDateTakesTheSuffixOfItsDay) {
  // FECHAPRE is read as yyyymmdd, so 20240300 + dia walks each day of March 2024.
  gFecha().fecidioma = QStringLiteral("E");
  for (int dia = 1; dia <= 31; ++dia) {
    gImOf().FECHAPRE = 20240300 + dia;
    QString sufijo = QStringLiteral("an");
    // The suffix rule: "ean" for 1, 5, 10, 15, 21, 25 and 30; "n" for 11 and 31; "an" for every
    // other day.
    if (QList<int>{1, 5, 10, 15, 21, 25, 30}.contains(dia)) sufijo = QStringLiteral("ean");
    if (dia == 11 || dia == 31) sufijo = QStringLiteral("n");
    EXPECT_EQ(FechaPresentacionEuskera(),
              QStringLiteral("2024/03/%1").arg(dia, 2, 10, QLatin1Char('0')) + sufijo)
        << dia;
  }
}

// The text is the Basque form, then " /// ", then dd/MM/yyyy, whichever language fecidioma
// selects. The call must leave fecidioma as it found it.
TEST_F(ImprimirTest, TheBilingualDateIsTheSameInBothLanguagesAndKeepsTheDateForm) {
  const struct {
    int32_t fecha;
    const char* texto;
  } fechas[] = {
      {20240305, "2024/03/05ean /// 05/03/2024"},
      {20240311, "2024/03/11n /// 11/03/2024"},
      {20240302, "2024/03/02an /// 02/03/2024"},
      {20240315, "2024/03/15ean /// 15/03/2024"},
  };
  for (const char* letra : {"C", "E"}) {
    for (const auto& f : fechas) {
      gFecha().fecidioma = QLatin1String(letra);
      gImOf().FECHAPRE = f.fecha;
      EXPECT_EQ(FechaPresentacionBilingue().toStdString(), f.texto) << letra;
      EXPECT_EQ(gFecha().fecidioma, QLatin1String(letra));
    }
  }
}

TEST_F(ImprimirTest, AmountsAndRatesAsTheFormsPrintThem) {
  const struct {
    int64_t centimos;
    const char* texto;
  } importes[] = {
      {0, "0,00"},
      {5, "0,05"},
      {-5, "-0,05"},
      {123456, "1.234,56"},
      {1234567, "12.345,67"},
      {123456789, "1.234.567,89"},
      {-50000, "-500,00"},
  };
  // Amounts are in cents, with a dot grouping thousands and a comma before the two decimals. For
  // example, 123456789 gives 1.234.567,89, and negatives keep their sign below one euro.
  for (const auto& i : importes) EXPECT_EQ(TextoImporte(i.centimos).toStdString(), i.texto);

  // Rates are hundredths of a percent.
  const struct {
    int32_t tasa;
    bool agrupada;
    const char* texto;
  } tasas[] = {
      {600, false, "6,00"}, {600, true, "6,00"},        {410, false, "4,10"},       {0, false, "0,00"},
      {825, true, "8,25"},  {123450, true, "1.234,50"}, {123450, false, "1234,50"}, {-5, false, "-0,05"},
  };
  // The flag only decides grouping: 123450 prints as 1.234,50 when grouped and 1234,50 when not.
  // Below a thousand, 600 gives 6,00 either way.
  for (const auto& t : tasas) EXPECT_EQ(TextoTasa(t.tasa, t.agrupada).toStdString(), t.texto) << t.tasa;
}

}  // namespace
