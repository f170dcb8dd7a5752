// The printer of the forms: page operations in millimetres, a page recorded
// and sent when its document ends, fonts by face with their metric twins,
// and the three back ends (system queue through QPrinter, PDF file, recording).
#include "forms/printer.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <iostream>
#include <optional>

#include "forms/dialogs.h"
#include "forms/printers.h"
#include "forms/savefile.h"
#include "support/discos.h"
#include "support/pdftools.h"

namespace forms {
namespace {

constexpr double kMmPorPunto = 25.4 / 72;

// A recording printer already in millimetres.
std::shared_ptr<RecordingPrinter> EnMilimetros() {
  auto p = std::make_shared<RecordingPrinter>();
  p->setScaleMode(vbMillimeters);
  return p;
}

PrinterFont Fuente(const char* cara, double puntos, bool negrita = false, bool cursiva = false) {
  return PrinterFont{QString::fromLatin1(cara), puntos, negrita, cursiva};
}

void Poner(Printer& p, const PrinterFont& f) {
  p.setFontName(f.name);
  p.setFontSize(f.size);
  p.setFontBold(f.bold);
  p.setFontItalic(f.italic);
}

TEST(PrinterFonts, TheFacesOfTheFormsResolveToTheirLiberationTwins) {
  // Without fonts-liberation the forms would print in another face, wider
  // or narrower than the one they were laid out for: this must fail loudly.
  const struct {
    const char* cara;
    const char* familia;
  } casos[] = {
      {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"Verdana", "DejaVu Sans"},
  };
  for (const auto& c : casos) {
    for (const bool negrita : {false, true}) {
      for (const bool cursiva : {false, true}) {
        const QFontInfo info(QtPrinterFont(Fuente(c.cara, 7, negrita, cursiva)));
        EXPECT_EQ(info.family().toStdString(), c.familia) << c.cara;
        EXPECT_EQ(info.bold(), negrita) << c.cara;
        EXPECT_EQ(info.italic(), cursiva) << c.cara;
      }
    }
  }
}

// The system's own font configuration (fontconfig finds "fonts.conf" in its
// folder) without Liberation Sans and without any bold face.
constexpr char kSinCaras[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern>
      <pattern><patelt name="weight"><const>bold</const></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

// A font list that came up without some faces (fontconfig could not read
// them): Qt gives the font another family, or the regular face of its family
// made bold, which it reports as bold. Such a font is not loaded; the faces
// the list holds are. In a process of its own, as what Qt and fontconfig
// keep of the fonts would stay for the cases after it.
TEST(PrinterFonts, AFaceOtherThanTheOneAskedIsNotLoaded) {
  const auto comprobar = [] {
    QTemporaryDir carpeta;
    const QString configuracion = carpeta.filePath(QStringLiteral("sin-caras.conf"));
    {
      QFile fichero(configuracion);
      if (!fichero.open(QIODevice::WriteOnly) || fichero.write(kSinCaras) < 0) ::_exit(2);
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(configuracion));
    ReloadFonts();
    const struct {
      PrinterFont fuente;
      bool cargada;
    } casos[] = {
        {Fuente("Times New Roman", 7), true},
        {Fuente("Times New Roman", 7, false, true), true},
        {Fuente("Times New Roman", 7, true), false},  // the regular face made bold
        {Fuente("Arial", 7), false},                  // another family
    };
    // What is wrong is written where the death test shows it.
    bool bien = true;
    for (const auto& c : casos) {
      if (FontDraws(QtPrinterFont(c.fuente), QStringLiteral("Año")) == c.cargada) continue;
      bien = false;
      std::cerr << c.fuente.name.toStdString() << (c.fuente.bold ? " bold" : "")
                << (c.fuente.italic ? " italic" : "")
                << (c.cargada ? ": not loaded\n" : ": taken as loaded\n");
    }
    // No end of the program's own (nothing else is to run in this process),
    // so the folder is removed here.
    carpeta.remove();
    ::_exit(bien ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(comprobar(), testing::ExitedWithCode(0), "");
}

TEST(PrinterFonts, MeasuresWithoutKerningTheFacesLineHeight) {
  // Kerning off: a pair is as wide as its two letters, as the page measures
  // and the device draws it.
  const PrinterFont f = Fuente("Times New Roman", 18);
  EXPECT_NEAR(MeasureText(QStringLiteral("AV"), f).width,
              MeasureText(QStringLiteral("A"), f).width + MeasureText(QStringLiteral("V"), f).width, 1e-6);
  // The height is the face's ascent + descent: 2288/2048 of the size for
  // Liberation Sans, 2268/2048 for Liberation Serif (their twins' line heights).
  const struct {
    const char* cara;
    double alto;
    double subida;
  } casos[] = {{"Arial", 2288.0 / 2048, 1854.0 / 2048}, {"Times New Roman", 2268.0 / 2048, 1825.0 / 2048}};
  for (const auto& c : casos) {
    for (int dpi : {300, 600, 1200}) {
      const TextExtent e = MeasureText(QStringLiteral("x"), Fuente(c.cara, 10), dpi);
      const double tolerancia = 25.4 / dpi;  // a pixel of the device
      EXPECT_NEAR(e.height, 10 * kMmPorPunto * c.alto, tolerancia) << c.cara << " " << dpi;
      EXPECT_NEAR(e.ascent, 10 * kMmPorPunto * c.subida, tolerancia) << c.cara << " " << dpi;
    }
  }
}

TEST(Printer, RecordsEachOperationInMillimetresWithItsExtent) {
  auto p = EnMilimetros();
  p->setFillColor(Qt::white);
  p->rectangle(190.5, 32.1, 0.1, 0.1);
  p->line(50.4, 0.1, 50.4, 32.1);
  Poner(*p, Fuente("Times New Roman", 7, false, true));
  p->setCurrentX(14);
  p->setCurrentY(40);
  const double ancho = p->textWidth(QStringLiteral("R&D 50%"));
  const double alto = p->textHeight(QStringLiteral("R&D 50%"));
  p->print(QStringLiteral("R&D 50%"));
  p->print(QString());  // draws nothing
  p->paintPicture(QPixmap(64, 54), 2, 3);
  EXPECT_TRUE(p->documentOpen());
  p->endDoc();
  EXPECT_FALSE(p->documentOpen());

  ASSERT_EQ(p->documents().size(), 1);
  const QList<PageOperation>& ops = p->documents()[0].operations;
  ASSERT_EQ(ops.size(), 4);
  EXPECT_EQ(ops[0].kind, PageOperation::Rectangle);
  EXPECT_EQ(ops[0].fill, QColor(Qt::white));
  EXPECT_EQ(ops[0].color, QColor(Qt::black));
  EXPECT_DOUBLE_EQ(ops[0].x1, 190.5);
  EXPECT_DOUBLE_EQ(ops[0].y2, 0.1);
  EXPECT_EQ(ops[1].kind, PageOperation::Line);

  const PageOperation& t = ops[2];
  EXPECT_EQ(t.kind, PageOperation::Text);
  EXPECT_EQ(t.text, QStringLiteral("R&D 50%"));  // "&" is a character like any other
  EXPECT_EQ(t.font, Fuente("Times New Roman", 7, false, true));
  EXPECT_DOUBLE_EQ(t.x1, 14);
  EXPECT_DOUBLE_EQ(t.y1, 40);
  EXPECT_DOUBLE_EQ(t.extent.width, ancho);
  EXPECT_DOUBLE_EQ(t.extent.height, alto);
  EXPECT_DOUBLE_EQ(t.x2, 14 + ancho);
  EXPECT_DOUBLE_EQ(t.y2, 40 + alto);
  // Printing leaves the position where it was.
  EXPECT_DOUBLE_EQ(p->currentX(), 14);
  EXPECT_DOUBLE_EQ(p->currentY(), 40);

  // 96 dots per inch: 64 x 54 pixels cover 16.93 x 14.29 mm.
  const PageOperation& dibujo = ops[3];
  EXPECT_EQ(dibujo.kind, PageOperation::Picture);
  EXPECT_NEAR(dibujo.x2 - dibujo.x1, 16.93, 0.005);
  EXPECT_NEAR(dibujo.y2 - dibujo.y1, 14.29, 0.005);
}

TEST(Printer, TheUnitIsSetAndReadBackButOnlyMillimetresAreDrawnIn) {
  RecordingPrinter p;
  EXPECT_EQ(p.scaleMode(), vbTwips);  // the platform's default
  for (int16_t codigo : {0, 1, 2, 3, 4, 5, 6, 7, 99}) {
    p.setScaleMode(codigo);
    EXPECT_EQ(p.scaleMode(), codigo);
  }
  p.setScaleMode(vbTwips);
  EXPECT_THROW(p.line(0, 0, 1, 1), std::logic_error);
  EXPECT_THROW(p.textWidth(QStringLiteral("x")), std::logic_error);
  EXPECT_THROW(p.print(QStringLiteral("x")), std::logic_error);
  EXPECT_FALSE(p.documentOpen());
}

TEST(Printer, EachEndedDocumentIsOnePageAndADroppedOneSendsNothing) {
  auto p = EnMilimetros();
  p->endDoc();  // nothing drawn: nothing sent
  EXPECT_TRUE(p->documents().isEmpty());

  p->line(0, 0, 1, 1);
  p->killDoc();
  EXPECT_FALSE(p->documentOpen());
  p->endDoc();
  EXPECT_TRUE(p->documents().isEmpty());

  p->line(0, 0, 1, 1);
  p->endDoc();
  p->line(2, 2, 3, 3);
  p->line(4, 4, 5, 5);
  p->endDoc();
  ASSERT_EQ(p->documents().size(), 2);
  EXPECT_EQ(p->documents()[0].operations.size(), 1);
  EXPECT_EQ(p->documents()[1].operations.size(), 2);
}

TEST(Printer, ADeviceThatFailsRaisesAndTheDocumentIsGone) {
  for (auto fallo : {RecordingPrinter::Failure::Begin, RecordingPrinter::Failure::End}) {
    auto p = EnMilimetros();
    p->line(0, 0, 1, 1);
    p->failNextDocument(fallo);
    EXPECT_THROW(p->endDoc(), PrinterError);
    EXPECT_FALSE(p->documentOpen());
    EXPECT_TRUE(p->documents().isEmpty());
    // The next document goes through.
    p->line(0, 0, 1, 1);
    p->endDoc();
    EXPECT_EQ(p->documents().size(), 1);
  }
}

// The page played on a raster device: the text's top is where it was placed
// and the ink of a measured text ends at its measured width.
TEST(Printer, PlayedTextStandsWhereItWasMeasured) {
  auto p = EnMilimetros();
  Poner(*p, Fuente("Arial", 36, true));
  p->setCurrentX(10);
  p->setCurrentY(10);
  const QString texto = QStringLiteral("HHHH");
  const double ancho = p->textWidth(texto);
  p->print(texto);
  p->endDoc();

  constexpr int kDpi = 600;
  QImage hoja(kDpi * 4, kDpi * 2, QImage::Format_RGB32);
  hoja.setDotsPerMeterX(qRound(kDpi / 0.0254));
  hoja.setDotsPerMeterY(qRound(kDpi / 0.0254));
  hoja.fill(Qt::white);
  {
    QPainter pintor(&hoja);
    PlayDocument(p->documents()[0], pintor, hoja);
  }
  int izquierda = hoja.width(), derecha = -1, arriba = hoja.height();
  for (int y = 0; y < hoja.height(); ++y)
    for (int x = 0; x < hoja.width(); ++x)
      if (qGray(hoja.pixel(x, y)) < 128) {
        izquierda = std::min(izquierda, x);
        derecha = std::max(derecha, x);
        arriba = std::min(arriba, y);
      }
  const double mmPorPixel = 25.4 / kDpi;
  // "H" has side bearings of about 0.07 of its advance; its cap height sits
  // below the font's ascent.
  EXPECT_NEAR(izquierda * mmPorPixel, 10 + 0.9, 0.5);
  EXPECT_NEAR(derecha * mmPorPixel, 10 + ancho - 0.9, 0.5);
  EXPECT_GT(arriba * mmPorPixel, 10.0);
  EXPECT_LT(arriba * mmPorPixel, 10 + p->documents()[0].operations[0].extent.ascent);
}

TEST(PdfPrinter, AsksTheFileOfEachDocumentAndAnEmptyAnswerDropsOnlyThatOne) {
  QTemporaryDir carpeta;
  ScriptedResponder respuestas;
  const QString primero = carpeta.filePath(QStringLiteral("uno.pdf"));
  const QString tercero = carpeta.filePath(QStringLiteral("tres.pdf"));
  respuestas.queueFile(primero);
  respuestas.queueFile(QString());
  respuestas.queueFile(tercero);

  PdfPrinter pdf;
  pdf.setScaleMode(vbMillimeters);
  for (int i = 0; i < 3; ++i) {
    pdf.setCurrentX(20);
    pdf.setCurrentY(30);
    pdf.print(QStringLiteral("Documento%1").arg(i + 1));
    pdf.endDoc();
  }
  ASSERT_EQ(respuestas.fileRequests().size(), 3);
  for (const FileRequest& r : respuestas.fileRequests()) {
    EXPECT_EQ(r.kind, FileRequest::Save);
    EXPECT_TRUE(r.filter.endsWith(QLatin1String("|*.pdf")));
  }
  ASSERT_TRUE(QFile::exists(primero));
  ASSERT_TRUE(QFile::exists(tercero));
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(testsupport::PdfPages(primero), 1);
  const QList<testsupport::PdfWord> palabras = testsupport::PdfWords(tercero);
  ASSERT_EQ(palabras.size(), 1);
  EXPECT_EQ(palabras[0].text, QStringLiteral("Documento3"));
}

// An environment variable set for as long as it lives.
class Variable {
 public:
  Variable(const char* nombre, const QByteArray& valor)
      : nombre_(nombre), estaba_(qEnvironmentVariableIsSet(nombre)), anterior_(qgetenv(nombre)) {
    qputenv(nombre, valor);
  }
  ~Variable() {
    if (estaba_) {
      qputenv(nombre_, anterior_);
    } else {
      qunsetenv(nombre_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* nombre_;
  bool estaba_;
  QByteArray anterior_;
};

// Ends a document of one word on the printer.
void UnDocumento(PdfPrinter& pdf, const QString& titulo, const QString& nombre) {
  pdf.setScaleMode(vbMillimeters);
  pdf.setDocumentName(titulo, nombre);
  pdf.setCurrentX(20);
  pdf.setCurrentY(30);
  pdf.print(QStringLiteral("Documento"));
  pdf.endDoc();
}

TEST(PdfPrinter, TheChooserNamesTheDocumentAndOpensInTheFolderOfTheLastPdf) {
  QTemporaryDir casa;
  const Variable home("HOME", casa.path().toLocal8Bit());
  // No folders of the user's own named anywhere else.
  const Variable config("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
  const QString documentos = casa.filePath(QStringLiteral("Documents"));
  const QString otra = casa.filePath(QStringLiteral("otra"));
  ASSERT_TRUE(QDir().mkpath(otra));

  ScriptedResponder respuestas;
  PdfPrinter pdf;
  // No documents folder: home. Cancelled: nothing remembered.
  UnDocumento(pdf, QStringLiteral("Ejemplar uno"), QStringLiteral("uno"));
  // The documents folder once it exists.
  ASSERT_TRUE(QDir().mkpath(documentos));
  UnDocumento(pdf, QStringLiteral("Ejemplar uno"), QStringLiteral("uno"));
  // A file written elsewhere: that folder from then on.
  respuestas.queueFile(QDir(otra).filePath(QStringLiteral("uno.pdf")));
  UnDocumento(pdf, QStringLiteral("Ejemplar uno"), QStringLiteral("uno"));
  respuestas.queueFile(QDir(otra).filePath(QStringLiteral("dos.pdf")));
  UnDocumento(pdf, QStringLiteral("Ejemplar dos"), QStringLiteral("dos"));
  // A document with no name: the generic title and the program's name.
  UnDocumento(pdf, QString(), QString());
  // The folder gone: the documents folder again.
  ASSERT_TRUE(QDir(otra).removeRecursively());
  UnDocumento(pdf, QString(), QString());

  const QString generico = QStringLiteral("Guardar el documento en PDF");
  const QString programa = QCoreApplication::applicationName() + QStringLiteral(".pdf");
  const struct {
    QString titulo, nombre, carpeta;
  } esperados[] = {
      {QStringLiteral("Ejemplar uno - ") + generico, QStringLiteral("uno.pdf"), casa.path()},
      {QStringLiteral("Ejemplar uno - ") + generico, QStringLiteral("uno.pdf"), documentos},
      {QStringLiteral("Ejemplar uno - ") + generico, QStringLiteral("uno.pdf"), documentos},
      {QStringLiteral("Ejemplar dos - ") + generico, QStringLiteral("dos.pdf"), otra},
      {generico, programa, otra},
      {generico, programa, documentos},
  };
  ASSERT_EQ(respuestas.fileRequests().size(), std::size(esperados));
  for (size_t i = 0; i < std::size(esperados); ++i) {
    SCOPED_TRACE(i);
    const FileRequest& r = respuestas.fileRequests()[static_cast<qsizetype>(i)];
    EXPECT_EQ(r.title, esperados[i].titulo);
    EXPECT_EQ(r.fileName, esperados[i].nombre);
    EXPECT_EQ(QDir::cleanPath(r.folder), QDir::cleanPath(esperados[i].carpeta));
  }
}

TEST(PdfPrinter, PlacesTextsAndFramesOnAnA4PageWithinItsMargins) {
  QTemporaryDir carpeta;
  ScriptedResponder respuestas;
  const QString fichero = carpeta.filePath(QStringLiteral("hoja.pdf"));
  respuestas.queueFile(fichero);

  PdfPrinter pdf;
  pdf.setScaleMode(vbMillimeters);
  Poner(pdf, Fuente("Times New Roman", 14, false, true));
  pdf.setCurrentX(50);
  pdf.setCurrentY(100);
  pdf.print(QStringLiteral("Aitorpen"));
  const double ancho = pdf.textWidth(QStringLiteral("Aitorpen"));
  Poner(pdf, Fuente("arial", 8, true));
  pdf.setCurrentX(150);
  pdf.setCurrentY(250);
  pdf.print(QStringLiteral("12.345,67"));
  pdf.endDoc();

  const double margen = PdfPrinter::PageLayout().margins(QPageLayout::Millimeter).left();
  const QList<testsupport::PdfWord> palabras = testsupport::PdfWords(fichero);
  ASSERT_EQ(palabras.size(), 2);
  EXPECT_NEAR(palabras[0].left, margen + 50, 0.5);
  EXPECT_NEAR(palabras[0].right, margen + 50 + ancho, 0.5);
  EXPECT_NEAR(palabras[0].top, margen + 100, 0.5);
  EXPECT_NEAR(palabras[1].left, margen + 150, 0.5);
  EXPECT_NEAR(palabras[1].top, margen + 250, 0.5);

  QStringList caras;
  for (const testsupport::PdfFont& f : testsupport::PdfFonts(fichero)) {
    EXPECT_TRUE(f.embedded) << f.name.toStdString();
    caras << f.name;
  }
  caras.sort();
  EXPECT_EQ(caras,
            QStringList({QStringLiteral("LiberationSans-Bold"), QStringLiteral("LiberationSerif-Italic")}));
}

// The program's words for a system failure while the describer lives:
// "<number>" for a reason it has, the system's text for another.
class Describidor {
 public:
  Describidor() {
    SetSystemErrorDescriber([](int numero, const QString& sistema) {
      return numero == ENOENT || numero == ENOSPC || numero == kNotARegularFile
                 ? QStringLiteral("<%1>").arg(numero)
                 : sistema;
    });
  }
  ~Describidor() { SetSystemErrorDescriber(nullptr); }
  Describidor(const Describidor&) = delete;
  Describidor& operator=(const Describidor&) = delete;
};

// Ends a document of one line, when the PDF printer asks its file and
// writes it; what the failure says, which it must raise.
QString FalloAlTerminar(PdfPrinter& pdf) {
  pdf.setScaleMode(vbMillimeters);
  pdf.line(0, 0, 10, 10);
  try {
    pdf.endDoc();
  } catch (const PrinterError& e) {
    return QString::fromUtf8(e.what());
  }
  ADD_FAILURE() << "no failure";
  return QString();
}

// The failure names the file and gives the system's reason in the program's
// words, or in the system's own without them.
TEST(PdfPrinter, AFileThatCannotBeWrittenRaisesAndLeavesNoFile) {
  QTemporaryDir carpeta;
  ScriptedResponder respuestas;
  const QString fichero = carpeta.filePath(QStringLiteral("no/existe/hoja.pdf"));
  for (const bool palabras : {false, true}) {
    std::optional<Describidor> describidor;
    if (palabras) describidor.emplace();
    respuestas.queueFile(fichero);
    PdfPrinter pdf;
    EXPECT_EQ(FalloAlTerminar(pdf),
              QStringLiteral("No se ha podido escribir el archivo %1: %2")
                  .arg(fichero, palabras ? QStringLiteral("<%1>").arg(ENOENT)
                                         : QStringLiteral("No such file or directory")));
    EXPECT_FALSE(QFile::exists(fichero));
  }
}

// A link to a named pipe chosen as the file is refused as the pipe itself
// is: the rename would put a plain file in the pipe's place.
TEST(PdfPrinter, APipeOrALinkToOneIsRefusedAndStays) {
  QTemporaryDir carpeta;
  const QString tuberia = carpeta.filePath(QStringLiteral("tuberia"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
  const QString enlace = carpeta.filePath(QStringLiteral("hoja.pdf"));
  ASSERT_TRUE(QFile::link(tuberia, enlace));
  const Describidor describidor;
  ScriptedResponder respuestas;
  for (const QString& fichero : {enlace, tuberia}) {
    respuestas.queueFile(fichero);
    PdfPrinter pdf;
    EXPECT_EQ(
        FalloAlTerminar(pdf),
        QStringLiteral("No se ha podido escribir el archivo %1: <%2>").arg(fichero).arg(kNotARegularFile));
  }
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(tuberia).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(QDir(carpeta.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .size(),
            2);
}

// On a full disk the old file stays whole and the failure is told, never a
// cut file in its place taken for a success.
TEST(PdfPrinter, OnAFullDiskTheOldFileStaysWhole) {
  QTemporaryDir carpeta;
  const testsupport::DiscoPequeno disco(carpeta.path().toStdString());
  if (!disco.valido()) GTEST_SKIP() << disco.motivo();
  const QString fichero = carpeta.filePath(QStringLiteral("hoja.pdf"));
  {
    QFile viejo(fichero);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("%PDF old");
  }
  disco.Llenar();
  const Describidor describidor;
  ScriptedResponder respuestas;
  respuestas.queueFile(fichero);
  PdfPrinter pdf;
  EXPECT_EQ(FalloAlTerminar(pdf),
            QStringLiteral("No se ha podido escribir el archivo %1: <%2>").arg(fichero).arg(ENOSPC));
  QFile leido(fichero);
  ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
  EXPECT_EQ(leido.readAll(), QByteArray("%PDF old"));
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral("hoja.pdf"), QStringLiteral("relleno")}));
}

TEST(SystemPrinter, PrintsThroughQPrinterAndRaisesWhenItCannotStart) {
  QTemporaryDir carpeta;
  SystemPrinter impresora(QStringLiteral("cola-de-prueba"));
  ASSERT_NE(impresora.qprinter(), nullptr);
  impresora.setScaleMode(vbMillimeters);

  // A queue that writes to a file: the page arrives whole.
  const QString fichero = carpeta.filePath(QStringLiteral("cola.pdf"));
  impresora.qprinter()->setOutputFileName(fichero);
  impresora.setCurrentX(30);
  impresora.setCurrentY(40);
  impresora.print(QStringLiteral("Ejemplar"));
  impresora.endDoc();
  EXPECT_EQ(testsupport::PdfPages(fichero), 1);
  const QList<testsupport::PdfWord> palabras = testsupport::PdfWords(fichero);
  ASSERT_EQ(palabras.size(), 1);
  EXPECT_EQ(palabras[0].text, QStringLiteral("Ejemplar"));

  // A queue that cannot start the document: an error, not a silent success.
  impresora.qprinter()->setOutputFileName(carpeta.filePath(QStringLiteral("no/existe/cola.pdf")));
  impresora.line(0, 0, 10, 10);
  EXPECT_THROW(impresora.endDoc(), PrinterError);
  EXPECT_FALSE(impresora.documentOpen());
}

TEST(Printers, TheCollectionEndsWithThePdfPrinterAndCanBeReplaced) {
  const auto& lista = PrinterList();
  ASSERT_FALSE(lista.empty());
  EXPECT_NE(dynamic_cast<PdfPrinter*>(lista.back().get()), nullptr);
  Printer* actual = CurrentPrinter();
  ASSERT_NE(actual, nullptr);
  // The current printer is a system queue when there is one.
  if (lista.size() > 1) {
    EXPECT_EQ(dynamic_cast<PdfPrinter*>(actual), nullptr);
  }

  {
    ScopedPrinters ninguna({});
    EXPECT_TRUE(PrinterList().empty());
    EXPECT_EQ(CurrentPrinter(), nullptr);
    {
      auto grabadora = EnMilimetros();
      ScopedPrinters una({grabadora});
      EXPECT_EQ(CurrentPrinter(), grabadora.get());
    }
    EXPECT_EQ(CurrentPrinter(), nullptr);
  }
  EXPECT_EQ(CurrentPrinter(), actual);
  EXPECT_EQ(PrinterList().size(), lista.size());
}

}  // namespace
}  // namespace forms
