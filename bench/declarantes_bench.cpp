// The declarant list window over a user database of 10,000 declarants, as the
// user meets it (offscreen):
//   (a) opening it: from the call that shows it to its grid filled and the
//       first row highlighted;
//   (b) a click on the name heading: the list read again by name and the
//       grid refilled.
// Goal: under 0.3 s each; the data server's list alone takes about 45 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/object.h"
#include "declarants/cdeclista.h"
#include "declarants/frmdeclista.h"
#include "forms/grid.h"
#include "forms/mdichild.h"
#include "ground/globales.h"
#include "ground/rutas.h"
#include "ground/ventanas.h"
#include "shell/mdizelvar.h"
#include "userdb.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDeclarantes = 10'000;
constexpr int64_t kDeclaraciones = 100'000;  // the counts the grid shows

using bench::Carpeta;

MDIZelvar* gPrincipal = nullptr;

FrmDecLista* Abierta() {
  for (FrmDecLista* lista : gPrincipal->findChildren<FrmDecLista*>()) {
    if (lista->isVisible()) return lista;
  }
  return nullptr;
}

void Cerrar(FrmDecLista* ventana) {
  forms::DataWindow::Of(ventana)->Close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

forms::Grid* Grid(FrmDecLista* ventana) {
  return ventana->findChild<forms::Grid*>(QStringLiteral("flxDeclarantes"));
}

void AbrirLista(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    gDecLista().MODO = ModoListaDeclarantes::Abrir;
    MostrarFrmDecLista();
    state.PauseTiming();
    FrmDecLista* ventana = Abierta();
    if (ventana == nullptr || Grid(ventana)->Rows() != kDeclarantes + 1) {
      state.SkipWithError("the list is not filled");
      break;
    }
    Cerrar(ventana);
    state.ResumeTiming();
  }
}

void OrdenarPorNombre(benchmark::State& state) {
  gDecLista().MODO = ModoListaDeclarantes::Abrir;
  MostrarFrmDecLista();
  FrmDecLista* ventana = Abierta();
  forms::Grid* grid = Grid(ventana);
  QHeaderView* cabecera = grid->horizontalHeader();
  const QPoint nombre(cabecera->sectionViewportPosition(2) + 5, cabecera->height() / 2);
  for ([[maybe_unused]] auto _ : state) {
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, nombre);
    state.PauseTiming();
    if (gDecLista().ORDEN != 2 || grid->Rows() != kDeclarantes + 1) {
      state.SkipWithError("the list is not sorted by name");
      break;
    }
    gDecLista().ORDEN = 1;  // the next click sorts again
    state.ResumeTiming();
  }
  Cerrar(ventana);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<char*> args{argv[0]};
  char repeticiones[] = "--benchmark_repetitions=5";
  char soloResumen[] = "--benchmark_display_aggregates_only=true";
  for (char* a : {repeticiones, soloResumen}) args.push_back(a);
  args.insert(args.end(), argv + 1, argv + argc);
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  try {
    automation::SetLibraryFolder(ZELVAR_PROGRAM_DIR);
    PrepararFormularios();
    Carpeta carpeta;
    const fs::path tablas = fs::path(ZELVAR_PROGRAM_DIR) / "Tablas";
    const std::string mod = (carpeta.ruta() / "ZelvMod.mdb").string();
    const std::string lec = (carpeta.ruta() / "ZelvLec.mdb").string();
    fs::copy_file(tablas / "ZelvMod.mdb", mod);
    fs::copy_file(tablas / "ZelvLec.mdb", lec);
    bench::LlenarBaseUsuario(mod, bench::Referencia::Leer(lec), kDeclarantes, kDeclaraciones);
    gMdbMod = QString::fromStdString(mod);
    gMdbLec = QString::fromStdString(lec);
    std::printf("User database %s: %d declarants\n", mod.c_str(), kDeclarantes);
    // The list opens as a child of the main window.
    MDIZelvar principal;
    principal.resize(1100, 720);
    principal.show();
    gPrincipal = &principal;

    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("a_declarant_list_window/open", AbrirLista)
        ->Unit(kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("b_declarant_list_window/sort_by_name", OrdenarPorNombre)
        ->Unit(kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
