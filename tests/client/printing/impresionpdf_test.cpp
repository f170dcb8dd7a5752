// Each model printed to a PDF file and read back with poppler's tools: one
// page, the Liberation faces embedded, and values where the form has them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <optional>

#include "client/nombres_ilegibles_util.h"
#include "declarants/cdecdatos.h"
#include "forms/printers.h"
#include "ground/errores.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "ground/servidor.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "printing/pagina430.h"
#include "printing/pagina480.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "support/discos.h"
#include "support/limites.h"
#include "support/pdftools.h"

namespace {

// The faces a model 430 page prints in, as pdffonts names them.
constexpr const char* kCaras430 =
    "LiberationSans-Bold LiberationSerif LiberationSerif-Bold LiberationSerif-Italic";

// Where a word must be in the file: its left edge, right edge or centre, and
// its top, in millimetres from the printable area's corner.
struct Palabra {
  const char* texto;
  Colocacion colocacion;
  double x;
  double arriba;
};

class ImpresionPdfTest : public ImpresionTest {
 protected:
  ImpresionPdfTest() : pdf_(std::make_shared<forms::PdfPrinter>()), soloPdf_({pdf_}) {
    DeclaranteDeEjemplo();
    // Of the home province: the municipality from the reference data.
    gDecDatos().CODPROV = QStringLiteral("20");
    gDecDatos().CODMUN = QStringLiteral("5");
    gImOf().FECHAPRE = 20240305;
  }

  // Prints with `imprimir` and returns the file written.
  template <class F>
  QString Imprimir(F imprimir) {
    const QString fichero = carpeta_.filePath(QStringLiteral("pagina.pdf"));
    respuestas_.queueFile(fichero);
    imprimir();
    return fichero;
  }

  // Prints the administration's copy of a model 430 return into `fichero`,
  // which must fail, and shows the failure as the program does: the box it
  // shows, none when the print did not fail or showed no box.
  std::optional<forms::MsgBoxCall> ImprimirSinExito(const QString& fichero) {
    respuestas_.queueFile(fichero);
    const qsizetype cajas = respuestas_.boxes().size();
    try {
      ImprimirModelo430(CodigoCopia::Administracion);
      ADD_FAILURE() << "no failure";
      return std::nullopt;
    } catch (const std::exception& e) {
      MostrarError(e);
    }
    if (respuestas_.boxes().size() != cajas + 1) {
      ADD_FAILURE() << respuestas_.boxes().size() - cajas << " boxes";
      return std::nullopt;
    }
    return respuestas_.boxes().last();
  }

  static void Comprobar(const QString& fichero, const char* fuentes, const std::vector<Palabra>& palabras) {
    EXPECT_EQ(testsupport::PdfPages(fichero), 1);
    QStringList caras;
    for (const testsupport::PdfFont& f : testsupport::PdfFonts(fichero)) {
      EXPECT_TRUE(f.embedded) << f.name.toStdString();
      if (!caras.contains(f.name)) caras << f.name;
    }
    caras.sort();
    EXPECT_EQ(caras.join(u' ').toStdString(), fuentes);

    const double margen = forms::PdfPrinter::PageLayout().margins(QPageLayout::Millimeter).left();
    const QList<testsupport::PdfWord> leidas = testsupport::PdfWords(fichero);
    for (const Palabra& p : palabras) {
      SCOPED_TRACE(p.texto);
      int halladas = 0;
      for (const testsupport::PdfWord& w : leidas) {
        if (w.text != QString::fromUtf8(p.texto)) continue;
        double x = w.left;
        if (p.colocacion == Colocacion::Derecha) x = w.right;
        if (p.colocacion == Colocacion::Centrado) x = (w.left + w.right) / 2;
        if (std::abs(x - margen - p.x) < 0.5 && std::abs(w.top - margen - p.arriba) < 0.5) ++halladas;
      }
      EXPECT_EQ(halladas, 1);
    }
  }

  QTemporaryDir carpeta_;
  std::shared_ptr<forms::PdfPrinter> pdf_;
  forms::ScopedPrinters soloPdf_;
};

TEST_F(ImpresionPdfTest, AModel430PageInAFile) {
  gDecResumen().EJERCICIO = 2024;
  gDecResumen().PERIODO = 3;
  gDatos430().BASETOT = 1234567;
  gDatos430().TIPOTOT = 800;
  gDatos430().CUOTATOT = 98765;
  const QString fichero = Imprimir([] { ImprimirModelo430(CodigoCopia::Administracion); });
  Comprobar(fichero, kCaras430,
            {
                {"430", Colocacion::Centrado, 157.24 + 33.3 / 2, 10},
                {"12345678Z", Colocacion::Centrado, 12 + 29 / 2.0, 40.22 + 6},
                {"Altzorriaga", Colocacion::Centrado, 12 + 83 / 2.0, 40.22 + 30.6},
                {"12.345,67", Colocacion::Derecha, 178.5, 151.5},
                {"8,00", Colocacion::Centrado, 142 + 12, 156.8},
                {"987,65", Colocacion::Derecha, 178.5, 162.11},
                {"Firma", Colocacion::Texto, 82, 198 - 0.35 * 3.16},
            });
}

TEST_F(ImpresionPdfTest, AModel480PageInAFile) {
  gDecResumen().EJERCICIO = 2003;
  gDecResumen().PERIODO = 12;
  cDatos480& r = gDatos480();
  r.SetCaja(Caja480::C01_VIDA, 123456789);
  r.SetCaja(Caja480::C68_DEC, 5000);
  r.SetCaja(Caja480::C73_BA1, 123456789);
  r.SetCaja(Caja480::C74_TI1, 600);
  r.CalcularValores();
  const QString fichero = Imprimir([] { ImprimirModelo480(CodigoCopia::Interesado); });
  Comprobar(fichero,
            "LiberationSans-Bold LiberationSerif LiberationSerif-Bold LiberationSerif-BoldItalic "
            "LiberationSerif-Italic",
            {
                {"480", Colocacion::Centrado, 167.24 + 23.3 / 2, 10},
                {"URTEKOA", Colocacion::Texto, 125, 23.3 - 0.35 * 2.76},
                {"12345678Z", Colocacion::Centrado, 20 + 23 / 2.0, 29 + 4},
                {"50,00", Colocacion::Derecha, 154, 72.9 + 135.8},
                {"72", Colocacion::Centrado, 158 + 2, 72.9 + 143.7},
                {"6,00", Colocacion::Derecha, 146, 221 + 9},
                {"74.074,07", Colocacion::Derecha, 186.5, 221 + 31.8},
            });
}

// A file the PDF printer cannot write: the user reads the system's reason in
// the language of the program, and an old file stays whole.
TEST_F(ImpresionPdfTest, UnFicheroQueNoSeEscribeDiceSuRazonEnCadaIdioma) {
  const QString protegido = carpeta_.filePath(QStringLiteral("viejo.pdf"));
  {
    QFile viejo(protegido);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("%PDF old");
  }
  const testsupport::ProteccionEscritura proteccion(protegido.toStdString());
  if (!proteccion.valida()) GTEST_SKIP() << "this machine cannot write-protect a file";
  const bool superusuario = geteuid() == 0;
  const struct {
    QString ruta;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {carpeta_.filePath(QStringLiteral("falta/pagina.pdf")), "No existe la carpeta", "Karpeta ez dago"},
      // The super-user is stopped only by the immutable flag, others by the permission.
      {protegido, superusuario ? "El fichero está protegido contra escritura" : "Permiso denegado",
       superusuario ? "Fitxategia idazketaren aurka babestuta dago" : "Baimena ukatu da"},
  };
  for (const auto& c : casos) {
    for (const int16_t idioma : {0, 10000}) {
      SCOPED_TRACE(testing::Message() << c.ruta.toStdString() << " " << idioma);
      UsarIdioma(idioma);
      const std::optional<forms::MsgBoxCall> caja = ImprimirSinExito(c.ruta);
      if (!caja) continue;
      const QString razon = QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera);
      EXPECT_EQ(caja->detail,
                idioma == 0 ? QStringLiteral("No se ha podido escribir el archivo %1: %2").arg(c.ruta, razon)
                            : QStringLiteral("Ezin izan da %1 fitxategia idatzi: %2").arg(c.ruta, razon));
    }
  }
  QFile leido(protegido);
  ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
  EXPECT_EQ(leido.readAll(), QByteArray("%PDF old"));
  EXPECT_FALSE(QFileInfo::exists(carpeta_.filePath(QStringLiteral("falta"))));
}

// A PDF chosen over a file whose name is not UTF-8: Qt gives that name with
// U+FFFD, which names no file. Refused before anything is written, naming
// the name, in each language; the chosen file stays as it was and no file is
// written beside it under another name.
TEST_F(ImpresionPdfTest, UnPdfSobreUnFicheroCuyoNombreNoEsUtf8SeRechaza) {
  const QByteArray elegido = QFile::encodeName(carpeta_.path()) + "/Contribuci\xF3n.pdf";
  EscribirEnBruto(elegido, "%PDF old");
  const QString ruta = QFile::decodeName(elegido);
  for (const TextoEnIdioma& i : NombreIlegibleEnCadaIdioma(QStringLiteral("Contribuci\uFFFDn.pdf"))) {
    SCOPED_TRACE(i.idioma);
    EstablecerIdioma(i.idioma == 0 ? QStringLiteral("C") : QStringLiteral("E"));
    const std::optional<forms::MsgBoxCall> caja = ImprimirSinExito(ruta);
    if (caja) {
      EXPECT_EQ(caja->text, i.texto.arg(ruta));
    }
  }
  EXPECT_EQ(LeerEnBruto(elegido), QByteArray("%PDF old"));
  // Qt lists no name it cannot read: only what was written beside it shows.
  EXPECT_EQ(QDir(carpeta_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
  EXPECT_EQ(::unlink(elegido.constData()), 0);
}

// A print while no file descriptor is left cannot open the faces of its
// fonts: it fails, saying so, and the next print, once descriptors are free
// again, prints the header's texts in Arial 6 bold, the first font of the page
// and the one Qt had then failed to open, and every text in the face the form
// asks for. With one descriptor left, the font list fontconfig and Qt read
// lacks faces, and Qt takes another face that draws (Liberation Sans Bold for
// Times New Roman bold): that print fails too, naming the font. Once when no
// font had been used before (the program's first print before any window
// showed: fontconfig reads its configuration then) and once after the font
// list had been read (a window shown first). In a process of its own: what
// Qt and fontconfig keep of the fonts stays for the cases after it.
TEST_F(ImpresionPdfTest, UnaImpresionSinDescriptoresLoDiceYLaSiguienteSaleEntera) {
  const struct {
    const char* caso;
    rlim_t libres;  // descriptors left to the first print
    bool listaLeida;
    int16_t idioma;
    const char* texto;
    const char* detalle;  // the font, in the same language
  } casos[] = {
      {"no font used before", 0, false, 0,
       "No se ha podido cargar la fuente Liberation Sans para imprimir: no se ha impreso nada de esta "
       "copia.\n"
       "Vuelva a intentarlo; si el error se repite, cierre el programa y vuelva a abrirlo.",
       "No se puede cargar la fuente arial (Liberation Sans) de 6 pt, negrita"},
      {"the font list read before", 0, true, 10000,
       "Ezin izan da Liberation Sans letra-tipoa kargatu inprimatzeko: kopia honetatik ez da ezer "
       "inprimatu.\n"
       "Saiatu berriro; errorea errepikatzen bada, itxi programa eta ireki berriro.",
       "Ezin da arial (Liberation Sans) letra-tipoa kargatu, 6 pt, lodia"},
      {"one descriptor left, no font used before", 1, false, 10000,
       "Ezin izan da Liberation Serif letra-tipoa kargatu inprimatzeko: kopia honetatik ez da ezer "
       "inprimatu.\n"
       "Saiatu berriro; errorea errepikatzen bada, itxi programa eta ireki berriro.",
       "Ezin da Times New Roman (Liberation Serif) letra-tipoa kargatu, 7 pt, lodia"},
      {"one descriptor left, the font list read before", 1, true, 0,
       "No se ha podido cargar la fuente Liberation Serif para imprimir: no se ha impreso nada de esta "
       "copia.\n"
       "Vuelva a intentarlo; si el error se repite, cierre el programa y vuelva a abrirlo.",
       "No se puede cargar la fuente Times New Roman (Liberation Serif) de 7 pt, negrita"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto imprimir = [&] {
      // The failures are written where the death test shows them.
      testing::TestPartResultArray fallos;
      const testing::ScopedFakeTestPartResultReporter informe(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
      EstablecerIdioma(c.idioma == 0 ? QStringLiteral("C") : QStringLiteral("E"));
      gDecResumen().EJERCICIO = 2024;
      gDecResumen().PERIODO = 3;
      if (c.listaLeida) {
        EXPECT_GT(QFontDatabase::families().size(), 0);
      }
#if defined(__SANITIZE_ADDRESS__)
      // The undefined-behaviour sanitizer checks the type of an object of a
      // class with virtual members the first time it meets the type, through
      // a pipe: the types of a print are met before no descriptor is left, on
      // a page without texts (a text would open the faces), on the image
      // texts are measured on and in the outside library's object that names
      // the department in the header.
      {
        PaginaImpresa pagina;
        PintarImagen(ImagenImpresion(QStringLiteral("Logo")), 0, 0);
        DibujarLinea(0, 0, 1, 1);
      }
      EXPECT_GT(QImage(1, 1, QImage::Format_RGB32).logicalDpiY(), 0);
      EXPECT_FALSE(ObjetoBosko(ClaseBosko::Miscelaneos)->get("HaciendaFiscalidad").toString().empty());
      MostrarError(forms::FontError(forms::PrinterFont{}));
#endif
      const qsizetype cajas = respuestas_.boxes().size();
      {
        const testsupport::Limite limite(RLIMIT_NOFILE, testsupport::PrimerDescriptorLibre() + c.libres);
        if (!limite.valido()) ::_exit(2);
        try {
          ImprimirModelo430(CodigoCopia::Administracion);
          ADD_FAILURE() << "printed";
        } catch (const std::exception& e) {
          MostrarError(e);
        }
      }
      if (respuestas_.boxes().size() == cajas + 1) {
        EXPECT_EQ(respuestas_.boxes().last().text.toStdString(), c.texto);
        EXPECT_EQ(respuestas_.boxes().last().detail.toStdString(), c.detalle);
      } else {
        ADD_FAILURE() << respuestas_.boxes().size() - cajas << " boxes";
      }
      EXPECT_TRUE(respuestas_.fileRequests().isEmpty());
      try {
        const QString fichero = Imprimir([] { ImprimirModelo430(CodigoCopia::Administracion); });
        QStringList palabras;
        for (const testsupport::PdfWord& w : testsupport::PdfWords(fichero)) palabras << w.text;
        const QString texto = palabras.join(u' ');
        for (const QString& cabecera : {QStringLiteral("Arbeliako Foru Aldundia"),
                                        QStringLiteral("Diputación Foral de Arbelia"), kDireccionHacienda})
          EXPECT_TRUE(texto.contains(cabecera)) << cabecera.toStdString() << " in: " << texto.toStdString();
        Comprobar(fichero, kCaras430, {});
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the second print failed: " << e.what();
      }
      for (int i = 0; i < fallos.size(); ++i) std::cerr << fallos.GetTestPartResult(i) << "\n";
      // No end of the program's own: nothing else is to run in this process.
      ::_exit(fallos.size() == 0 ? 0 : 1);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(imprimir(), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
