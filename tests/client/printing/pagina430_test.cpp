// The model 430 page on the recording printer: every block at its place, the
// declarant's data, the year and month digits, the totals, the bilingual
// date, the copy label, and a failure half-way that sends nothing.
#include "printing/pagina430.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "declarants/cdecdatos.h"
#include "forms/printer.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "returns/cdatos430.h"
#include "returns/cdecresumen.h"
#include "ground/imagenesimpresion.h"

using forms::PageOperation;

namespace {

class Pagina430Test : public ImpresionTest {
 protected:
  // Expected values below derive from these: year 2024 and period 3 give the digits 2, 4, 0, 3;
  // totals in hundredths give "12.345,67", "8,00" and "987,65"; the presentation date gives
  // "2024/03/05ean /// 05/03/2024".
  Pagina430Test() {
    DeclaranteDeEjemplo();
    gDecResumen().EJERCICIO = 2024;
    gDecResumen().PERIODO = 3;
    gDatos430().BASETOT = 1234567;
    gDatos430().TIPOTOT = 800;
    gDatos430().CUOTATOT = 98765;
    gImOf().FECHAPRE = 20240305;
  }

  // If no document was sent, the failure is recorded and an empty document is returned, so the
  // following checks fail instead of reading from an empty list.
  forms::PrintedDocument Modelo(const QString& copia = CodigoCopia::Administracion) {
    ImprimirModelo430(copia);
    EXPECT_FALSE(Documentos().isEmpty());
    return Documentos().isEmpty() ? forms::PrintedDocument{} : Documentos().last();
  }
};

TEST_F(Pagina430Test, CaptionsAndTitlesStandWhereTheFormHasThem) {
  const forms::PrintedDocument d = Modelo();
  const Ancla anclas[] = {
      // Title band.
      {"Aseguru Zelvaren gaineko Zerga", Colocacion::Centrado, 50, 3.49f, 106.8f, kTimes, 18, false, true},
      {"Impuesto sobre las Zelvar de Seguros", Colocacion::Centrado, 50.4f, 10.49f, 106.8f, kTimes, 18, false,
       false},
      {"Aitorpen - likidazioa", Colocacion::Centrado, 50.4f, 18.41f, 108.8f, kTimes, 14, false, true},
      {"Declaración - liquidación", Colocacion::Centrado, 50.4f, 25.41f, 108.8f, kTimes, 14, false, false},
      {"430", Colocacion::Centrado, 157.24f, 10, 33.3f, kTimes, 36, false, false},
      {"Arbeliako Foru Aldundia", Colocacion::Texto, 20, 3 + 5.12f, 0, "arial", 6, true, false},
      // Declarant block (Y = 38.22).
      {"Deiturak eta izena edo enpresaren izena", Colocacion::Texto, 44.36f, 38.22f + 1.3f, 0, kTimes, 7,
       false, true},
      {"Apellidos y nombre o razón social", Colocacion::Texto, 44.36f, 38.22f + 3.88f, 0, kTimes, 7, false,
       false},
      {"Etxe zk.", Colocacion::Texto, 117.19f, 38.22f + 13.4f, 0, kTimes, 7, false, true},
      {"Nº Casa", Colocacion::Texto, 117.19f, 38.22f + 15.9f, 0, kTimes, 7, false, false},
      {"Cód. Postal", Colocacion::Texto, 96.95f, 38.22f + 28.2f, 0, kTimes, 7, false, false},
      {"Ekitaldia", Colocacion::Texto, 161.24f, 38.22f + 5.38f, 0, kTimes, 7, false, true},
      {"Período", Colocacion::Texto, 161.24f, 38.22f + 32.2f, 0, kTimes, 7, false, false},
      // Non-resident block (Y = 100).
      {"Izendapena edo enpresaren izena", Colocacion::Texto, 77.36f, 101.3f, 0, kTimes, 7, false, true},
      {"Herrialde gakoa", Colocacion::Texto, 152.19f, 116.5f, 0, kTimes, 7, false, true},
      {"Clave país", Colocacion::Texto, 152.19f, 119.08f, 0, kTimes, 7, false, false},
      // Liquidation block (Y = 150).
      {"OINARRI EZARGARRIA ", Colocacion::Texto, 26, 154, 0, kTimes, 7, false, true},
      {"/ BASE IMPONIBLE.................................................................", Colocacion::Texto,
       52, 154, 0, kTimes, 7, false, false},
      {"/ TIPO IMPOSITIVO............................................................................",
       Colocacion::Texto, 43, 158, 0, kTimes, 7, false, false},
      {"/ CUOTA TOTAL.................................................................................",
       Colocacion::Texto, 42, 162, 0, kTimes, 7, false, false},
      {"1", Colocacion::Texto, 138, 152, 0, kTimes, 7, true, false},
      {"%", Colocacion::Texto, 163, 157.33f, 0, kTimes, 7, false, false},
      // Signature block (Y = 180).
      {"Data / Fecha:  2024/03/05ean /// 05/03/2024", Colocacion::Texto, 69, 186, 0, kTimes, 8, false, true},
      {"Aitortzailearen sinadura", Colocacion::Texto, 80, 194, 0, kTimes, 8, false, true},
      {"Firma del declarante", Colocacion::Texto, 82, 198, 0, kTimes, 8, false, false},
      // Payment letter (Y = 225).
      {"Ordainketa-gutuna/", Colocacion::Texto, 76, 226.5f, 0, kTimes, 8, false, true},
      {"Carta de pago", Colocacion::Texto, 100, 226.5f, 0, kTimes, 8, false, false},
      {"Zenbatekoa/", Colocacion::Texto, 140, 263, 0, kTimes, 7, false, true},
      {"Importe", Colocacion::Texto, 153, 263, 0, kTimes, 7, false, false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);
}

TEST_F(Pagina430Test, TheDeclarantsDataAndTheTotalsInTheirCells) {
  const forms::PrintedDocument d = Modelo();
  // The declarant data are printed 2 mm below the block's frame at 38.22.
  const float y = 40.22f;
  const Ancla anclas[] = {
      {"12345678Z", Colocacion::Centrado, 12, y + 6, 29, "arial", 8, true, false},
      {"ASEGURADORA DEL NORTE S.A.", Colocacion::Centrado, 43, y + 6, 77.24f, "arial", 8, true, false},
      {"943123456", Colocacion::Centrado, 120.24f, y + 6, 25, "arial", 8, true, false},
      {"MAYOR", Colocacion::Centrado, 12, y + 18.3f, 103.24f, "arial", 8, true, false},
      {" 12", Colocacion::Centrado, 115.25f, y + 18.3f, 16, "arial", 8, true, false},
      {"3º", Colocacion::Centrado, 131.24f, y + 18.6f, 14, "arial", 8, true, false},
      {"GETXO", Colocacion::Centrado, 12, y + 30.6f, 83, "arial", 8, true, false},
      {"48990", Colocacion::Centrado, 95, y + 30.6f, 16, "arial", 8, true, false},
      {"VIZCAYA", Colocacion::Centrado, 111, y + 30.6f, 34, "arial", 8, true, false},
      {"12.345,67", Colocacion::Derecha, 178.5f, 151.5f, 0, "arial", 9, true, false},
      {"8,00", Colocacion::Centrado, 142, 156.8f, 24, "arial", 9, true, false},
      {"987,65", Colocacion::Derecha, 178.5f, 162.11f, 0, "arial", 9, true, false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);

  // The year's last two digits and the month's two, each alone in its box.
  const struct {
    const char* digito;
    float x;
    float top;
  } digitos[] = {{"2", 176, y + 4}, {"4", 183, y + 4}, {"0", 176, y + 28}, {"3", 183, y + 28}};
  for (const auto& c : digitos) {
    bool hallado = false;
    for (const PageOperation& op : Textos(d, QLatin1String(c.digito))) {
      // Each digit is centred in its 7 mm box, so the centre of its text must fall at x + 3.5.
      if (std::abs(op.y1 - c.top) < 1e-3 && std::abs((op.x1 + op.x2) / 2 - (c.x + 3.5)) < 1e-3)
        hallado = true;
    }
    EXPECT_TRUE(hallado) << c.digito;
  }
}

TEST_F(Pagina430Test, OnlyTheCellsWithSomethingToShowArePrinted) {
  const struct {
    const char* caso;
    const char* telefono;
    int32_t numero;
    int16_t ejercicio;
    uint8_t periodo;
    bool conTelefono;
    const char* numeroImpreso;  // nullptr: none
    // A telephone of only zeros and a house number of 0 are not printed; the year keeps its last
    // two digits and the month is padded, so 1999 and 1 give "9901".
    const char* digitos;        // year's third and fourth, month's first and second
  } casos[] = {
      {"empty telephone, no house number", "", 0, 2024, 3, false, nullptr, "2403"},
      {"zero telephone", "0", 7, 2024, 12, false, " 7", "2412"},
      {"zeros telephone", "000", 12, 1999, 1, false, " 12", "9901"},
      {"telephone", "600000000", 120, 2003, 10, true, " 120", "0310"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    gDecDatos().TELEFONO = QLatin1String(c.telefono);
    gDecDatos().NUMERO = c.numero;
    gDecResumen().EJERCICIO = c.ejercicio;
    gDecResumen().PERIODO = c.periodo;
    impresora_->clear();
    const forms::PrintedDocument d = Pagina([] { ImprimirDatosDeclarante430(40.22f); });
    EXPECT_EQ(Textos(d, QLatin1String(c.telefono)).size(), c.conTelefono ? 1 : 0);
    QStringList textos;
    for (const PageOperation& op : d.operations) textos << op.text;
    // DNI, name, street, floor, municipality, postcode, province, four digits.
    const int fijos = 11;
    EXPECT_EQ(d.operations.size(), fijos + (c.conTelefono ? 1 : 0) + (c.numeroImpreso ? 1 : 0))
        << textos.join(u'|').toStdString();
    if (c.numeroImpreso != nullptr) {
      EXPECT_EQ(Textos(d, QLatin1String(c.numeroImpreso)).size(), 1);
    }
    // The four digits are the last four operations, year before month.
    EXPECT_EQ(textos.mid(textos.size() - 4).join(QString()), QLatin1String(c.digitos));
  }
}

// For province 20 the municipality name comes from the reference tables by its code, and an
// unknown code leaves it blank; other provinces print the declarant's own municipality name.
// Province 48 prints VIZCAYA or BIZKAIA depending on the language, and an unknown province leaves
// its cell blank.
TEST_F(Pagina430Test, TheMunicipalityOfTheHomeProvinceComesFromTheReferenceData) {
  const struct {
    const char* caso;
    const char* codprov;
    const char* codmun;
    int16_t idioma;
    const char* municipio;  // "" blank
    const char* provincia;
  } casos[] = {
      {"home province", "20", "005", 0, "Altzorriaga", "ARBELIA"},
      {"home province, unknown municipality", "20", "999", 0, "", "ARBELIA"},
      {"other province, Spanish", "48", "005", 0, "GETXO", "VIZCAYA"},
      {"other province, Basque", "48", "005", 10000, "GETXO", "BIZKAIA"},
      {"unknown province", "77", "", 0, "GETXO", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    gDecDatos().CODPROV = QLatin1String(c.codprov);
    gDecDatos().CODMUN = QLatin1String(c.codmun);
    UsarIdioma(c.idioma);
    impresora_->clear();
    const forms::PrintedDocument d = Pagina([] { ImprimirDatosDeclarante430(40.22f); });
    QString municipio, provincia;
    for (const PageOperation& op : d.operations) {
      // Only the third data row counts, and its cells are told apart by their centres: the
      // municipality cell spans 12 to 95 and the province cell 111 to 145.
      if (std::abs(op.y1 - (40.22f + 30.6f)) > 1e-3) continue;
      const double centro = (op.x1 + op.x2) / 2;
      if (std::abs(centro - (12 + 83 / 2.0)) < 1e-3) municipio = op.text;
      if (std::abs(centro - (111 + 34 / 2.0)) < 1e-3) provincia = op.text;
    }
    EXPECT_EQ(municipio.toStdString(), c.municipio);
    EXPECT_EQ(provincia.toStdString(), c.provincia);
  }
}

// Unlike the amounts of the 480 table, zero totals here are printed as "0,00" rather than left
// out.
TEST_F(Pagina430Test, ZeroTotalsPrintZeroWithTwoDecimals) {
  gDatos430().BASETOT = 0;
  gDatos430().TIPOTOT = 0;
  gDatos430().CUOTATOT = 0;
  const forms::PrintedDocument d = Pagina([] { ImprimirDatosLiquidacion430(150); });
  ASSERT_EQ(Textos(d, QStringLiteral("0,00")).size(), 3);
  EXPECT_NEAR(d.operations[0].x2, 178.5, 1e-3);
  // The rate is centred in the box from 142 to 166, whose centre is 154, while the base and quota
  // end at 178.5.
  EXPECT_NEAR((d.operations[1].x1 + d.operations[1].x2) / 2, 154, 1e-3);
  EXPECT_NEAR(d.operations[2].x2, 178.5, 1e-3);
}

TEST_F(Pagina430Test, EachBlockHasItsLinesBoxesTextsAndPictures) {
  // Each block is printed alone, with the expected counts of its lines, boxes, texts and pictures
  // in the order the test's name gives; the signature block draws no picture.
  ComprobarCuentas({
      {"title", [] { ImprimirTitulo430(32, 3); }, 2, 1, 10, 1},
      {"declarant",
       [] {
         ImprimirBloqueDeclarante430(38.22f, ImagenImpresion(QStringLiteral("Identificacion")),
                                     ImagenImpresion(QStringLiteral("Devengo")));
       },
       11, 5, 22, 2},
      {"non-resident", [] { ImprimirBloqueNoResidente430(100, ImagenImpresion(QStringLiteral("Egoliar"))); },
       5, 1, 10, 1},
      {"liquidation", [] { ImprimirBloqueLiquidacion430(150, ImagenImpresion(QStringLiteral("liquida"))); },
       1, 7, 10, 1},
      {"signature", [] { ImprimirBloqueFirma430(180); }, 0, 1, 3, 0},
      {"payment letter", [] { ImprimirCartaPago430(225, ImagenImpresion(QStringLiteral("justif"))); }, 1, 1,
       10, 1},
  });
}

TEST_F(Pagina430Test, FramesAndBandsOfTheBlocks) {
  const forms::PrintedDocument d = Modelo();
  const struct {
    float x1, y1, x2, y2;
  } marcos[] = {{0.1f, 0.1f, 190.5f, 32.1f}, {0.1f, 38.22f, 190.5f, 75.12f}, {0.1f, 100, 190.5f, 130.8f},
                {0.1f, 150, 135, 166},       {0.1f, 180, 190.5f, 222},       {0.1f, 225, 190.5f, 267},
                {176, 42.22f, 183, 48.22f},  {183, 66.22f, 190, 72.22f},     {142, 155.33f, 166, 160.66f}};
  for (const auto& m : marcos) {
    int hallados = 0;
    for (const PageOperation& op : d.operations)
      if (op.kind == PageOperation::Rectangle && std::abs(op.x1 - m.x1) < 1e-4 &&
          std::abs(op.y1 - m.y1) < 1e-4 && std::abs(op.x2 - m.x2) < 1e-4 && std::abs(op.y2 - m.y2) < 1e-4)
        ++hallados;
    EXPECT_EQ(hallados, 1) << m.x1 << "," << m.y1 << " - " << m.x2 << "," << m.y2;
  }
  // The last line of the declarant block's third row ends 0.13 mm below its frame.
  bool lineaBaja = false;
  for (const PageOperation& op : d.operations)
    lineaBaja |= op.kind == PageOperation::Line && std::abs(op.x1 - 95) < 1e-4 &&
                 std::abs(op.y2 - (38.22f + 37.03f)) < 1e-4;
  EXPECT_TRUE(lineaBaja);

  const struct {
    const char* imagen;
    float x, y;
  } bandas[] = {{"Logo", 2, 3},
                {"Identificacion", 0.1f, 38.22f},
                {"Devengo", 145.24f, 38.22f},
                {"Egoliar", 0.1f, 100},
                {"liquida", 0.1f, 150},
                {"justif", 0.1f, 225},
                {"Administracion", 192.5f, 108}};
  QList<PageOperation> dibujos;
  for (const PageOperation& op : d.operations)
    if (op.kind == PageOperation::Picture) dibujos << op;
  ASSERT_EQ(dibujos.size(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(bandas[i].imagen);
    EXPECT_EQ(dibujos[i].picture.toImage(), ImagenImpresion(QLatin1String(bandas[i].imagen)).toImage());
    EXPECT_FLOAT_EQ(dibujos[i].x1, bandas[i].x);
    EXPECT_FLOAT_EQ(dibujos[i].y1, bandas[i].y);
  }
}

TEST_F(Pagina430Test, EachCopyCodeGivesTheSamePageWithItsOwnLabel) {
  // "XX" is an unknown code, so the page it prints has no label and serves as the reference.
  const forms::PrintedDocument sinEtiqueta = Modelo(QStringLiteral("XX"));
  const struct {
    QString codigo;
    const char* etiqueta;
  } casos[] = {{QStringLiteral("BO"), "Borrador"},
               {QStringLiteral("AD"), "Administracion"},
               {QStringLiteral("IT"), "Interesado"},
               {QStringLiteral("ad"), nullptr},
               {QString(), nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo.toStdString());
    const forms::PrintedDocument d = Modelo(c.codigo);
    const qsizetype extra = c.etiqueta != nullptr ? 1 : 0;
    // A labelled page equals the reference operation by operation, with its label added as the
    // last one.
    ASSERT_EQ(d.operations.size(), sinEtiqueta.operations.size() + extra);
    for (qsizetype i = 0; i < sinEtiqueta.operations.size(); ++i) {
      EXPECT_EQ(d.operations[i].text, sinEtiqueta.operations[i].text);
      EXPECT_EQ(d.operations[i].x1, sinEtiqueta.operations[i].x1);
      EXPECT_EQ(d.operations[i].y1, sinEtiqueta.operations[i].y1);
    }
    if (c.etiqueta != nullptr) {
      const PageOperation& etiqueta = d.operations.last();
      EXPECT_EQ(etiqueta.picture.toImage(), ImagenImpresion(QLatin1String(c.etiqueta)).toImage());
      EXPECT_FLOAT_EQ(etiqueta.x1, 192.5f);
      EXPECT_FLOAT_EQ(etiqueta.y1, 108);
    }
  }
}

TEST_F(Pagina430Test, TheDateLineIsTheSameInBothLanguagesAndTheWindowsKeepTheirDateForm) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    // Printing must leave the date form as it found it, whichever language is in use.
    const QString antes = gFecha().fecidioma;
    const forms::PrintedDocument d = Modelo();
    EXPECT_EQ(Textos(d, QStringLiteral("Data / Fecha:  2024/03/05ean /// 05/03/2024")).size(), 1) << idioma;
    EXPECT_EQ(gFecha().fecidioma, antes);
  }
}

TEST_F(Pagina430Test, TwoCopiesAreTwoDocumentsAndTheUnitComesBack) {
  // The scale mode is changed from the page's own before printing and must be the same afterwards.
  Impresora().setScaleMode(forms::vbTwips);
  ImprimirModelo430(CodigoCopia::Administracion);
  ImprimirModelo430(CodigoCopia::Interesado);
  EXPECT_EQ(Documentos().size(), 2);
  EXPECT_EQ(Impresora().scaleMode(), forms::vbTwips);
}

TEST_F(Pagina430Test, AFailureHalfWaySendsNothingAndPutsTheUnitAndDateFormBack) {
  Impresora().setScaleMode(forms::vbTwips);
  gFecha().fecidioma = QStringLiteral("C");
  // The reference database is gone: the name look-ups fail in the middle of the page.
  gMdbLec = QString::fromStdString(tablas_.folder()) + QStringLiteral("/NoExiste.mdb");
  EXPECT_ANY_THROW(ImprimirModelo430(CodigoCopia::Administracion));
  // Nothing may be sent, no document may stay open, and the unit and date form must be put back
  // after the throw.
  EXPECT_TRUE(Documentos().isEmpty());
  EXPECT_FALSE(Impresora().documentOpen());
  EXPECT_EQ(Impresora().scaleMode(), forms::vbTwips);
  EXPECT_EQ(gFecha().fecidioma, QStringLiteral("C"));

  // The printer fails while the page is being drawn.
  UsarTablas(tablas_);
  // The recording printer is told to fail on a later measurement, so the page throws PrinterError
  // while it is still being drawn.
  impresora_->failAtMeasure(120);
  EXPECT_THROW(ImprimirModelo430(CodigoCopia::Administracion), forms::PrinterError);
  EXPECT_TRUE(Documentos().isEmpty());
  EXPECT_EQ(Impresora().scaleMode(), forms::vbTwips);
  EXPECT_EQ(gFecha().fecidioma, QStringLiteral("C"));
}

}  // namespace
