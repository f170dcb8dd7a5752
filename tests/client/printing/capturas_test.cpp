// Pictures to look at, written only when ZELVAR_CAPTURAS names a folder: the
// bitmaps of the printed forms enlarged on one sheet, and one page of each
// model printed to PDF under each language, with its rendering as PNG, and
// the print dialog in both languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "declarants/cdecdatos.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "printing/frmimof.h"
#include "printing/pagina430.h"
#include "printing/pagina480.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "ground/imagenesimpresion.h"

namespace {

// Read on each call, so a folder set for one run only needs the environment; an empty value,
// whether unset or set to nothing, makes all three tests here skip.
QString CarpetaDeCapturas() { return qEnvironmentVariable("ZELVAR_CAPTURAS"); }

TEST(Capturas, PicturesOfThePrintedForms) {
  const QString carpeta = CarpetaDeCapturas();
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
  // mkpath also creates missing parents; its result goes unchecked, so a folder that cannot be
  // made shows up only as a failed save or a failed pdftoppm.
  QDir().mkpath(carpeta);
  // All thirteen side by side on one sheet.
  constexpr int kAumento = 4;
  constexpr int kHueco = 12;
  int ancho = kHueco, alto = 0;
  // Sheet width is one gap plus, for each picture, four times its width and a gap; two pictures 10
  // and 20 wide give 12 + 52 + 92 = 156. Height is the tallest enlarged picture, with a gap above
  // and below added when the sheet is made.
  for (const ImagenImpresa& i : ImagenesImpresas()) {
    ancho += i.tamano.width() * kAumento + kHueco;
    alto = std::max(alto, i.tamano.height() * kAumento);
  }
  QImage hoja(ancho, alto + 2 * kHueco, QImage::Format_RGB32);
  hoja.fill(QColor(90, 120, 160));
  {
    // The painter lives in its own block so painting has ended before the sheet is saved.
    QPainter p(&hoja);
    int x = kHueco;
    // Pictures are drawn in the same order the sizes were summed, each at the top gap, with x
    // moved past it and one gap.
    for (const ImagenImpresa& i : ImagenesImpresas()) {
      const QImage imagen = ImagenImpresion(QLatin1String(i.nombre)).toImage();
      p.drawImage(x, kHueco, imagen.scaled(imagen.size() * kAumento));
      x += imagen.width() * kAumento + kHueco;
    }
  }
  EXPECT_TRUE(hoja.save(QDir(carpeta).filePath(QStringLiteral("imagenes-impresas.png"))));
}

using CapturasTest = ImpresionTest;

TEST_F(CapturasTest, PagesOfBothModelsInBothLanguages) {
  const QString carpeta = CarpetaDeCapturas();
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
  QDir().mkpath(carpeta);
  // For this test every print goes to PDF, and each document asks for its file, which is answered
  // from the queue filled in the loop below.
  forms::ScopedPrinters pdf({std::make_shared<forms::PdfPrinter>()});

  DeclaranteDeEjemplo();
  gImOf().FECHAPRE = 20240305;
  gDatos430().BASETOT = 1234567;
  gDatos430().TIPOTOT = 800;
  gDatos430().CUOTATOT = 98765;
  cDatos480& r = gDatos480();
  int64_t importe = 123456;
  // Each line gets 30% more than the one before, in integer steps (123456, 160492, 208639, ...),
  // and lines whose number divides by three also get a seventh of it as exempt.
  for (const Linea480& l : kLineas480) {
    r.SetCaja(l.noExenta, importe);
    r.SetCaja(l.exenta, l.linea % 3 == 0 ? importe / 7 : 0);
    importe = importe * 13 / 10;
  }
  // Set after the loop, because base 1 is ten times box 01, which the loop has just filled.
  r.SetCaja(Caja480::C73_BA1, r.Caja(Caja480::C01_VIDA) * 10);
  r.SetCaja(Caja480::C74_TI1, 800);
  r.SetCaja(Caja480::C76_BA2, 500000);
  r.SetCaja(Caja480::C77_TI2, 600);
  r.SetCaja(Caja480::C79_BA3, -100000);
  r.SetCaja(Caja480::C80_CU3, -8000);
  // Called last, once every box has its value.
  r.CalcularValores();

  const struct {
    int16_t idioma;
    const char* nombre;
  } idiomas[] = {{0, "es"}, {10000, "eu"}};
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    for (const char* modelo : {"430", "480"}) {
      const QString base = QDir(carpeta).filePath(
          QStringLiteral("modelo%1-%2").arg(QLatin1String(modelo), QLatin1String(i.nombre)));
      // The file is queued before printing so the PDF printer's request gets base.pdf; pdftoppm
      // then writes base.png beside it at 110 dpi, and -singlefile keeps a page number out of the
      // name.
      respuestas_.queueFile(base + QStringLiteral(".pdf"));
      // Each model prints with its own year and period, and with a different copy.
      if (QLatin1String(modelo) == QLatin1String("430")) {
        gDecResumen().EJERCICIO = 2024;
        gDecResumen().PERIODO = 3;
        ImprimirModelo430(CodigoCopia::Administracion);
      } else {
        gDecResumen().EJERCICIO = 2023;
        gDecResumen().PERIODO = 12;
        ImprimirModelo480(CodigoCopia::Interesado);
      }
      EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), base + QStringLiteral(".pdf"), base}),
                0);
    }
  }
}

TEST_F(CapturasTest, ThePrintDialogInBothLanguages) {
  const QString carpeta = CarpetaDeCapturas();
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
  QDir().mkpath(carpeta);
  gImOf().MODELO = QStringLiteral("430");
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    // A fresh dialog for each language, so it loads its texts in that language; it is shown before
    // grab so the picture has its final layout.
    FrmImOf dialogo;
    ASSERT_TRUE(dialogo.Cargar());
    dialogo.show();
    EXPECT_TRUE(dialogo.grab().save(QDir(carpeta).filePath(idioma == 0 ? QStringLiteral("frmimof-es.png")
                                                                       : QStringLiteral("frmimof-eu.png"))));
  }
}

}  // namespace
