// The printed forms to PDF: one model 430 page and one model 480 page, each
// drawn, measured and written as a PDF file, as the print run does for one
// copy on the PDF printer (the treasury header's outside library and the
// reference names included). Goal: under 0.2 s a page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "automation/object.h"
#include "declarants/cdecdatos.h"
#include "forms/dialogs.h"
#include "forms/printers.h"
#include "ground/cfecha.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "printing/cimof.h"
#include "printing/imprimir.h"
#include "printing/pagina430.h"
#include "printing/pagina480.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"

namespace {

// The databases of the build's program folder, copied aside.
class Entorno {
 public:
  Entorno() {
    automation::SetLibraryFolder(ZELVAR_PROGRAM_DIR);
    ReiniciarGlobales();
    // The copies live in the temporary directory, which removes them when the `QTemporaryDir` is
    // destroyed, so the print run never touches the build's files.
    for (const char* nombre : {"ZelvMod.mdb", "ZelvLec.mdb"})
      QFile::copy(QStringLiteral(ZELVAR_PROGRAM_DIR "/Tablas/") + QLatin1String(nombre),
                  carpeta_.filePath(QLatin1String(nombre)));
    gMdbMod = carpeta_.filePath(QStringLiteral("ZelvMod.mdb"));
    gMdbLec = carpeta_.filePath(QStringLiteral("ZelvLec.mdb"));
    gIdioma = 0;
    gFecha().fecidioma = QStringLiteral("C");

    // Every iteration draws the same fixed data, so the timings compare like with like.
    cDecDatos& d = gDecDatos();
    d.DNI = QStringLiteral("B20123456");
    d.NOMBRE = QStringLiteral("ASEGURADORA DEL NORTE, S.A.");
    d.TELEFONO = QStringLiteral("943123456");
    d.DOMICILIO = QStringLiteral("AVENIDA DE LA LIBERTAD");
    d.NUMERO = 12;
    d.PISO = QStringLiteral("3");
    d.CODPROV = QStringLiteral("20");
    d.CODMUN = QStringLiteral("5");
    d.CODPOS = QStringLiteral("20001");
    gImOf().FECHAPRE = 20240305;
    gDecResumen().EJERCICIO = 2024;
    gDecResumen().PERIODO = 3;
    gDatos430().BASETOT = 1234567;
    gDatos430().TIPOTOT = 800;
    gDatos430().CUOTATOT = 98765;
    // Amounts grow 30% a line with integer division: 123456, 160492, 208639, and so on. Each
    // exempt box gets a seventh of its line's amount, for example 123456 / 7 = 17636.
    int64_t importe = 123456;
    for (const Linea480& l : kLineas480) {
      gDatos480().SetCaja(l.noExenta, importe);
      gDatos480().SetCaja(l.exenta, importe / 7);
      importe = importe * 13 / 10;
    }
    gDatos480().SetCaja(Caja480::C73_BA1, 50000000);
    gDatos480().SetCaja(Caja480::C74_TI1, 800);
    // This runs after every box is set, so the computed values reflect all of them.
    gDatos480().CalcularValores();
  }

  // Every iteration writes to the same path, replacing the previous page.
  QString Fichero() const { return carpeta_.filePath(QStringLiteral("pagina.pdf")); }

 private:
  QTemporaryDir carpeta_;
};

Entorno* gEntorno = nullptr;

// `Pagina` is the print function, so each model gets its own instantiation.
template <void (*Pagina)(const QString&)>
void PaginaEnPdf(benchmark::State& state) {
  forms::ScriptedResponder respuestas;
  forms::ScopedPrinters pdf({std::make_shared<forms::PdfPrinter>()});
  qint64 bytes = 0;
  for ([[maybe_unused]] auto _ : state) {
    // One answer is queued before each print, matched to the one page printed per iteration.
    respuestas.queueFile(gEntorno->Fichero());
    Pagina(CodigoCopia::Administracion);
    // Only the size from the last iteration is reported.
    bytes = QFile(gEntorno->Fichero()).size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

// `MinTime(2)` keeps each page measured for at least two seconds.
BENCHMARK(PaginaEnPdf<ImprimirModelo430>)->Name("pagina430_pdf")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(PaginaEnPdf<ImprimirModelo480>)->Name("pagina480_pdf")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // An existing platform setting is left as it is.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt sees the command line before the benchmark library parses it.
  QApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // `Entorno` must outlive `RunSpecifiedBenchmarks`, since every iteration reads it through
  // `gEntorno`.
  Entorno entorno;
  gEntorno = &entorno;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The global never outlives what it points at.
  gEntorno = nullptr;
  std::puts("Goal: each page to PDF under 200 ms.");
  return 0;
}
