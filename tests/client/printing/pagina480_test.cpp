// The model 480 page on the recording printer: the title band with the year,
// the declarant and non-resident blocks, the blocks of the table and the
// result at their tops, the copy label, and a failure half-way.
#include "printing/pagina480.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "declarants/cdecdatos.h"
#include "forms/printer.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "ground/imagenesimpresion.h"

using forms::PageOperation;

namespace {

class Pagina480Test : public ImpresionTest {
 protected:
  // CODPROV 20 with CODMUN "5" gives the name from the reference tables, the same one the 430 test
  // gets for "005", so NOMMUN must never be printed; the date 20040130 gives "2004/01/30ean ///
  // 30/01/2004".
  Pagina480Test() {
    cDecDatos& d = gDecDatos();
    d.DNI = QStringLiteral("A48000000");
    d.NOMBRE = QStringLiteral("SEGUROS ARBELIA S.A.");
    d.TELEFONO = QStringLiteral("944000000");
    d.DOMICILIO = QStringLiteral("GRAN VIA");
    d.NUMERO = 12;
    d.PISO = QStringLiteral("1º");
    d.CODPROV = QStringLiteral("20");
    d.CODMUN = QStringLiteral("5");
    d.NOMMUN = QStringLiteral("NO SE IMPRIME");
    d.CODPOS = QStringLiteral("20001");
    gDecResumen().EJERCICIO = 2003;
    gDecResumen().PERIODO = 12;
    gDatos480().SetCaja(Caja480::C01_VIDA, 100000);
    gDatos480().CalcularValores();
    gImOf().FECHAPRE = 20040130;
  }

  forms::PrintedDocument Modelo(const QString& copia = CodigoCopia::Administracion) {
    ImprimirModelo480(copia);
    EXPECT_FALSE(Documentos().isEmpty());
    return Documentos().isEmpty() ? forms::PrintedDocument{} : Documentos().last();
  }
};

TEST_F(Pagina480Test, TitleBandYearAndDeclarantWhereTheFormHasThem) {
  const forms::PrintedDocument d = Modelo();
  const Ancla anclas[] = {
      {"Aseguru Zelvaren gaineko Zerga", Colocacion::Centrado, 50.4f, 2, 116.8f, kTimes, 14, true, true},
      {"Impuesto sobre las Zelvar de Seguros", Colocacion::Centrado, 50.4f, 7.49f, 116.8f, kTimes, 14, true,
       false},
      {"Urteko Aitorpen Laburpena", Colocacion::Centrado, 50.4f, 12.41f, 118.8f, kTimes, 12, false, true},
      {"Declaración Resumen Anual", Colocacion::Centrado, 50.4f, 16.41f, 118.8f, kTimes, 12, false, false},
      {"Ekitaldia:", Colocacion::Texto, 52.4f, 23.3f, 0, kTimes, 7, false, true},
      {"Período:", Colocacion::Texto, 111.4f, 25.88f, 0, kTimes, 7, false, false},
      {"480", Colocacion::Centrado, 167.24f, 10, 23.3f, kTimes, 36, false, false},
      {"Arbeliako Foru Aldundia", Colocacion::Texto, 20, 0.5f + 5.12f, 0, "arial", 6, true, false},
      // The year as plain digits, and the period words whatever the period.
      {"2003", Colocacion::Texto, 64, 24.5f, 0, "arial", 7, true, false},
      {"URTEKOA", Colocacion::Texto, 125, 23.3f, 0, "arial", 7, true, false},
      {"ANUAL", Colocacion::Texto, 125, 25.88f, 0, "arial", 7, true, false},
      // Declarant block (Y = 29).
      {"Deiturak eta izena edo sozietatearen izena /", Colocacion::Texto, 44.36f, 30.3f, 0, kTimes, 7, false,
       true},
      {"Número", Colocacion::Texto, 135.19f, 38.7f, 0, kTimes, 7, false, false},
      {"Provincia", Colocacion::Texto, 119.15f, 47.1f, 0, kTimes, 7, false, false},
      {"A48000000", Colocacion::Centrado, 20, 33, 23, "arial", 7, true, false},
      {"SEGUROS ARBELIA S.A.", Colocacion::Centrado, 43, 33, 102.24f, "arial", 7, true, false},
      {"944000000", Colocacion::Centrado, 145.24f, 33, 45.26f, "arial", 7, true, false},
      {"GRAN VIA", Colocacion::Centrado, 20, 41.4f, 102.24f, "arial", 7, true, false},
      {" 12", Colocacion::Centrado, 122.24f, 41.4f, 26, "arial", 7, true, false},
      {"1º", Colocacion::Centrado, 148.24f, 41.4f, 42.26f, "arial", 7, true, false},
      {"Altzorriaga", Colocacion::Centrado, 20, 49.8f, 52, "arial", 7, true, false},
      {"20001", Colocacion::Centrado, 72, 49.8f, 33, "arial", 7, true, false},
      {"ARBELIA", Colocacion::Centrado, 105, 49.8f, 85.5f, "arial", 7, true, false},
      // Non-resident block (Y = 55.2).
      {"Sozietatearen deitura edo izena /", Colocacion::Texto, 48.95f, 56.5f, 0, kTimes, 7, false, true},
      {"Clave País", Colocacion::Texto, 174.69f, 64.9f, 0, kTimes, 7, false, false},
      // The result block's date line.
      {"Fecha:  2004/01/30ean /// 30/01/2004", Colocacion::Texto, 83, 261.9f, 0, kTimes, 7, false, false},
  };
  for (const Ancla& a : anclas) ComprobarAncla(d, a);
  EXPECT_TRUE(Textos(d, QStringLiteral("NO SE IMPRIME")).isEmpty());
}

TEST_F(Pagina480Test, EachBlockHasItsLinesBoxesTextsAndPictures) {
  ComprobarCuentas({
      {"title", [] { ImprimirTitulo480(28, 0); }, 4, 1, 14, 1},
      {"year", [] { ImprimirEjercicio480(); }, 0, 0, 3, 0},
      {"declarant", [] { ImprimirBloqueDeclarante480(29, ImagenImpresion(QStringLiteral("ident1"))); }, 9, 1,
       18, 1},
      {"non-resident",
       [] { ImprimirBloqueNoResidente480(55.2f, ImagenImpresion(QStringLiteral("egoliar1"))); }, 5, 1, 10, 1},
  });
}

TEST_F(Pagina480Test, FramesAndBandsAtTheTopsOfTheBlocks) {
  const forms::PrintedDocument d = Modelo();
  const struct {
    const char* imagen;
    float x, y;
  } bandas[] = {{"Logo", 2, 0.5f},      {"ident1", 0.1f, 29}, {"egoliar1", 0.1f, 55.2f},
                {"opera", 0.1f, 72.9f}, {"resul", 0.1f, 221}, {"Administracion", 192.5f, 108}};
  QList<PageOperation> dibujos;
  for (const PageOperation& op : d.operations)
    if (op.kind == PageOperation::Picture) dibujos << op;
  ASSERT_EQ(dibujos.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(bandas[i].imagen);
    EXPECT_EQ(dibujos[i].picture.toImage(), ImagenImpresion(QLatin1String(bandas[i].imagen)).toImage());
    EXPECT_FLOAT_EQ(dibujos[i].x1, bandas[i].x);
    EXPECT_FLOAT_EQ(dibujos[i].y1, bandas[i].y);
  }
  const struct {
    float y1, y2;
  } marcos[] = {{0.1f, 28.1f}, {29, 54.2f}, {55.2f, 72.3f}, {72.9f, 219.9f}, {221, 257.9f}};
  for (const auto& m : marcos) {
    int hallados = 0;
    for (const PageOperation& op : d.operations)
      hallados += op.kind == PageOperation::Rectangle && std::abs(op.x1 - 0.1) < 1e-4 &&
                  std::abs(op.x2 - 190.5) < 1e-4 && std::abs(op.y1 - m.y1) < 1e-4 &&
                  std::abs(op.y2 - m.y2) < 1e-4;
    EXPECT_EQ(hallados, 1) << m.y1;
  }
  // The page stays within the printable area the forms were laid out for.
  for (const PageOperation& op : d.operations) {
    EXPECT_LE(std::max(op.y1, op.y2), 267.5) << op.text.toStdString();
    EXPECT_LE(std::max(op.x1, op.x2), 197.5) << op.text.toStdString();
  }
}

TEST_F(Pagina480Test, OnlyTheCellsWithSomethingToShowArePrinted) {
  const struct {
    const char* telefono;
    int32_t numero;
    bool conTelefono;
    bool conNumero;
  } casos[] = {{"", 0, false, false}, {"0", 12, false, true}, {"943000000", 0, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.telefono);
    gDecDatos().TELEFONO = QLatin1String(c.telefono);
    gDecDatos().NUMERO = c.numero;
    impresora_->clear();
    const forms::PrintedDocument d = Pagina([] { ImprimirDatosDeclarante480(29); });
    EXPECT_EQ(d.operations.size(), 7 + (c.conTelefono ? 1 : 0) + (c.conNumero ? 1 : 0));
  }
}

TEST_F(Pagina480Test, EachCopyCodeGivesTheSamePageWithItsOwnLabel) {
  // The lower-case "it" gets no label, so its page is the reference for the labelled ones.
  const forms::PrintedDocument sinEtiqueta = Modelo(QStringLiteral("it"));
  for (const char* codigo : {"BO", "AD", "IT"}) {
    SCOPED_TRACE(codigo);
    const forms::PrintedDocument d = Modelo(QLatin1String(codigo));
    ASSERT_EQ(d.operations.size(), sinEtiqueta.operations.size() + 1);
    for (qsizetype i = 0; i < sinEtiqueta.operations.size(); ++i) {
      EXPECT_EQ(d.operations[i].text, sinEtiqueta.operations[i].text);
      // Only texts and heights are compared, then the label image is checked as the last
      // operation.
      EXPECT_EQ(d.operations[i].y1, sinEtiqueta.operations[i].y1);
    }
    EXPECT_EQ(d.operations.last().picture.toImage(), EtiquetaDeCopia(QLatin1String(codigo)).toImage());
  }
}

TEST_F(Pagina480Test, TwoCallsAreTwoDocumentsAndAFailureHalfWaySendsNothing) {
  Impresora().setScaleMode(forms::vbPoints);
  ImprimirModelo480(CodigoCopia::Administracion);
  ImprimirModelo480(CodigoCopia::Interesado);
  EXPECT_EQ(Documentos().size(), 2);
  EXPECT_EQ(Impresora().scaleMode(), forms::vbPoints);

  // Clearing drops the two documents already sent, so the check below sees only the failed call.
  impresora_->clear();
  impresora_->failAtMeasure(200);  // inside the operations table
  EXPECT_THROW(ImprimirModelo480(CodigoCopia::Administracion), forms::PrinterError);
  EXPECT_TRUE(Documentos().isEmpty());
  EXPECT_FALSE(Impresora().documentOpen());
  EXPECT_EQ(Impresora().scaleMode(), forms::vbPoints);
}

}  // namespace
