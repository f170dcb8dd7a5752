// The exchange of declarants as the client runs it, on a user database of
// 10,000 declarants with 20,000 returns (a copy of the shipped template,
// filled here):
//
//   (e) the import of a 10,000-line exchange file of new declarants through
//       cImportar in automatic mode, every line as the import window runs it
//       (existence, the import check, the save, each on a fresh data-server
//       object that opens the database itself) and the error report written;
//       lines per second;
//   (d) plain SQLite, one durable single-row insert per transaction in the
//       same folder, measured in the same run: what the disk allows a line
//       of the import at best; and (e) with (d) in turns, an insert after
//       each line, for their ratio;
//   (x) the export of every declarant: the list read from the data server,
//       the export records filled and the 153-byte lines written to a new
//       file that replaces the old one.
//
// Goals: (e) at least half of (d); (x) under 0.5 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/object.h"
#include "comun.h"
#include "declarants/cimportar.h"
#include "declarants/ficherocontri.h"
#include "ground/globales.h"
#include "ground/rutas.h"
#include "ground/servidor.h"
#include "userdb.h"

namespace fs = std::filesystem;
using automation::Variant;

namespace {

constexpr int32_t kDeclarantes = 10'000;
constexpr int32_t kLineas = 10'000;
constexpr int64_t kDeclaraciones = 20'000;  // returns spread over the declarants

struct Entorno {
  bench::Carpeta carpeta;
  bench::Referencia ref;
  std::string mod, lec;
  QString fichero;  // the exchange file to import
  QString destino;  // the export's target
};
Entorno* gEntorno = nullptr;

// The exchange file: one line per new declarant, tax numbers not stored yet.
void EscribirFicheroDeNuevos(const bench::Referencia& ref) {
  QList<RegContri> registros;
  for (int32_t i = 1; i <= kLineas; ++i) {
    const bench::Declarante d = bench::GenerarDeclarante(i, ref);
    RegContri r;
    r.DNI = QString::fromStdString(bench::Nif(90'000'000 + static_cast<uint32_t>(i)));
    r.NOMBRE = QString::fromStdString(d.nombre);
    r.SIGLAS = QString::fromStdString(d.via);
    r.DOMICILIO = QString::fromStdString(d.domicilio);
    r.NUMERO = d.numero;
    r.LETRA = QString::fromStdString(d.letra);
    r.ESCALERA = QString::fromStdString(d.escalera);
    r.PISO = QString::fromStdString(d.piso);
    r.MANO = QString::fromStdString(d.mano);
    r.CODPROV = static_cast<int16_t>(d.codprov);
    r.CODPOS = d.codpos;
    r.CODMUN = static_cast<int16_t>(d.codmun);
    r.NOMMUN = QString::fromStdString(d.nommun);
    r.TELEFONO = static_cast<int32_t>(d.telefono);
    registros << r;
  }
  if (EscribirFicheroContri(gEntorno->fichero, registros).estado != ResultadoEscritura::Escrito)
    throw std::runtime_error("cannot write the exchange file");
}

// The declarants stored by an import taken out again, untimed, so every run
// stores 10,000 new ones.
void QuitarNuevos(benchmark::State& st) {
  st.PauseTiming();
  {
    bench::Sqlite db(gEntorno->mod, SQLITE_OPEN_READWRITE);
    db.exec("DELETE FROM T01_DECLARANTES WHERE T01_CSCO > " + std::to_string(kDeclarantes));
  }
  st.ResumeTiming();
}

// (e) The whole file imported.
void ImportarFichero(benchmark::State& st) {
  for ([[maybe_unused]] auto _ : st) {
    QuitarNuevos(st);
    cImportar importar;
    importar.FICHEROAIMPORTAR = gEntorno->fichero;
    const ResultadoImportacion r = importar.Importar(true);
    if (r.estado != ResultadoImportacion::Terminada || r.cuentas.importados != kLineas ||
        r.cuentas.incorrectos != 0) {
      st.SkipWithError("not every line was imported");
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kLineas);
}

// (d) Durable single-row inserts.
void InsercionDuradera(benchmark::State& st) {
  bench::InsercionDuradera(st, gEntorno->carpeta, gEntorno->ref);
}

// (e) and (d) in turns: the import runs with one durable insert after each
// line, the lines and the inserts timed apart.
void ImportarEnTurnos(benchmark::State& st) {
  using Reloj = std::chrono::steady_clock;
  bench::Turnos turnos;
  for ([[maybe_unused]] auto _ : st) {
    QuitarNuevos(st);
    bench::TablaDuradera tabla(gEntorno->carpeta, "paired.db", gEntorno->ref);
    Reloj::time_point inicio;  // when the current line began
    bool fallo = false;
    cImportar::Avance avance;
    avance.posicion = [&](int32_t linea) {
      const Reloj::time_point ahora = Reloj::now();
      if (linea == 1) {
        inicio = ahora;
        return;
      }
      turnos.enLineas += ahora - inicio;
      fallo = fallo || !tabla.Insertar();
      inicio = Reloj::now();
      turnos.enInserciones += inicio - ahora;
      ++turnos.inserciones;
    };
    cImportar importar;
    importar.FICHEROAIMPORTAR = gEntorno->fichero;
    const ResultadoImportacion r = importar.Importar(true, avance);
    turnos.enLineas += Reloj::now() - inicio;  // the last line, with the report's end
    turnos.lineas += r.cuentas.lineas;
    if (fallo || r.cuentas.importados != kLineas) {
      st.SkipWithError("a line or an insert failed");
      break;
    }
  }
  turnos.Informar(st, "e");
}

// (x) Every declarant exported, as Accept does after choose all.
void Exportar(benchmark::State& st) {
  for ([[maybe_unused]] auto _ : st) {
    Variant lista;
    const int32_t n = ObjetoServidor(ClaseServidor::Declarante)
                          ->call("dameResultadoExportar", lista, Variant(int16_t{1}))
                          .toLong();
    QList<RegContri> registros;
    registros.reserve(n);
    for (int32_t fila = 0; fila < n; ++fila) registros << RegContriDeLista(lista.array(), fila);
    const ResultadoEscritura r = EscribirFicheroContri(gEntorno->destino, registros);
    if (n < kDeclarantes || r.estado != ResultadoEscritura::Escrito) {
      st.SkipWithError("not every declarant was exported");
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kDeclarantes);
}

BENCHMARK(ImportarFichero)
    ->Name("e_import_file_10000")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(ImportarEnTurnos)->Name("ed_paired")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(InsercionDuradera)->Name("d_sqlite_durable_insert")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Exportar)->Name("x_export_10000")->Unit(benchmark::kMillisecond)->UseRealTime();

void Resumen(const bench::Informe& informe) {
  std::printf("\nSummary (medians)\n");
  const bench::Informe::Medida* disco = informe.buscar("d_sqlite_durable_insert");
  const bench::Informe::Medida* importacion = informe.buscar("e_import_file_10000");
  const bench::Informe::Medida* exportacion = informe.buscar("x_export_10000");
  if (disco != nullptr) std::printf("  (d) durable single-row inserts:   %10.1f /s\n", disco->porSegundo);
  if (importacion != nullptr) {
    std::printf("  (e) import of 10,000 lines:        %10.1f lines/s  (%.2f s)", importacion->porSegundo,
                importacion->segundos);
    if (disco != nullptr) {
      const double cociente = importacion->porSegundo / disco->porSegundo;
      std::printf("  (e)/(d) = %.2f  goal >= 0.50: %s", cociente, cociente >= 0.5 ? "met" : "MISSED");
    }
    std::printf("\n");
  }
  if (const bench::Informe::Medida* m = informe.buscar("ed_paired")) {
    const double cociente = m->contadores.at("e_over_d");
    std::printf(
        "  (e)/(d) in turns:                  %10.2f        (e %.1f lines/s, d %.1f /s)  goal >= 0.50: %s\n",
        cociente, m->contadores.at("e_per_second"), m->contadores.at("d_per_second"),
        cociente >= 0.5 ? "met" : "MISSED");
  }
  if (exportacion != nullptr)
    std::printf("  (x) export of 10,000 declarants:   %10.3f s  goal < 0.5 s: %s\n", exportacion->segundos,
                exportacion->segundos < 0.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::Inicializar(argc, argv, 3)) return 1;
  QCoreApplication aplicacion(argc, argv);
  try {
    automation::SetLibraryFolder(ZELVAR_PROGRAM_DIR);
    PrepararFormularios();
    Entorno entorno;
    gEntorno = &entorno;
    const fs::path tablas = fs::path(ZELVAR_PROGRAM_DIR) / "Tablas";
    entorno.mod = (entorno.carpeta.ruta() / "ZelvMod.mdb").string();
    entorno.lec = (entorno.carpeta.ruta() / "ZelvLec.mdb").string();
    fs::copy_file(tablas / "ZelvMod.mdb", entorno.mod);
    fs::copy_file(tablas / "ZelvLec.mdb", entorno.lec);
    gMdbMod = QString::fromStdString(entorno.mod);
    gMdbLec = QString::fromStdString(entorno.lec);
    entorno.fichero = QString::fromStdString((entorno.carpeta.ruta() / "Contri.txt").string());
    entorno.destino = QString::fromStdString((entorno.carpeta.ruta() / "Exportado.txt").string());
    entorno.ref = bench::Referencia::Leer(entorno.lec);
    bench::LlenarBaseUsuario(entorno.mod, entorno.ref, kDeclarantes, kDeclaraciones);
    EscribirFicheroDeNuevos(entorno.ref);
    std::printf("User database %s: %d declarants; exchange file of %d new declarants\n", entorno.mod.c_str(),
                kDeclarantes, kLineas);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    Resumen(informe);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
