// The data server under load, driven as the client drives it: objects created
// by name from the built libSvrZelv.so, one fresh object per call, each call
// opening and closing the database file itself. The user database is made
// here: a copy of the shipped template filled with 10,000 declarants and
// 100,000 returns.
//
//   (a) one line of the declarant import, as the import makes its calls: a new
//       declarant (ExisteContribuyente, ValidarDatosImportar,
//       GuardarDeclarante), and a replaced one in automatic mode (with
//       ObtenerContadores before the save); lines per second;
//   (b) the declarant list with place names (cDeclarante.dameResultado);
//   (c) one declarant's returns (cDeclaracion.dameResultado);
//   (d) plain SQLite, one durable single-row insert per transaction in the
//       same folder: what the disk allows a line of the import at best.
//
// Goals: (a) at least 0.9 of (d), timed in turns; (b) under 15 ms by either
// order; (c) under 0.5 ms, for the busiest declarant as for the usual one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "automation/object.h"
#include "comun.h"
#include "userdb.h"

namespace fs = std::filesystem;
using automation::Array;
using automation::ObjectPtr;
using automation::Variant;

namespace {

constexpr int32_t kDeclarantes = 10'000;
constexpr int64_t kDeclaraciones = 100'000;
constexpr int16_t kCastellano = 0;

// The goals the summary judges the medians against.
constexpr double kMetaLineaFrenteAInsercion = 0.9;  // (a)/(d), at least
constexpr double kMetaListaDeclarantes = 0.015;     // (b), seconds, under
constexpr double kMetaListaDeclaraciones = 0.0005;  // (c), seconds, under

struct Entorno {
  bench::Carpeta carpeta;
  std::string mod, lec;
  bench::Referencia ref;
  bench::Poblacion poblacion;
};
Entorno* gEntorno = nullptr;

int64_t DeclarantesGuardados() {
  return bench::Sqlite(gEntorno->mod).entero("SELECT COUNT(*) FROM T01_DECLARANTES");
}

ObjectPtr Declarantes() {
  ObjectPtr o = automation::CreateObject("SvrZelv.cDeclarante");
  o->put("mdbnameM", Variant(gEntorno->mod));
  return o;
}

// ------------------------------------------------------------ the import line

// RegImportacion: the fields as cut from the line, in the check's order.
Variant RegImportacion(const bench::LineaImportacion& l) {
  Array r(11);
  const std::string* campos[] = {&l.dni,    &l.nombre, &l.domicilio, &l.codprov, &l.codpos, &l.nommun,
                                 &l.codmun, &l.numero, &l.num430,    &l.num480,  &l.siglas, &l.telefono};
  for (int32_t i = 0; i < 12; ++i) r(i) = Variant(*campos[i]);
  return Variant(std::move(r));
}

// RegDeclarante slots 1 to 16 from the line; the key and the counts are set
// by the import before the save.
Variant RegDeclarante(const bench::LineaImportacion& l) {
  Array r(16);
  const std::string* campos[] = {&l.dni,      &l.nombre,   &l.siglas, &l.domicilio, &l.numero, &l.letra,
                                 &l.escalera, &l.piso,     &l.mano,   &l.codprov,   &l.codpos, &l.codmun,
                                 &l.nommun,   &l.telefono, &l.num430, &l.num480};
  for (int32_t i = 0; i < 16; ++i) r(i + 1) = Variant(*campos[i]);
  return Variant(std::move(r));
}

// The checks of one line, on the object the client's declarant record makes
// for them. True when the line passes every check.
bool Validar(const bench::LineaImportacion& l) {
  ObjectPtr o = automation::CreateObject("SvrZelv.cDeclarante");
  o->put("mdbnameL", Variant(gEntorno->lec));
  Variant reg = RegImportacion(l);
  Variant errores = o->call("ValidarDatosImportar", reg, Variant(kCastellano));
  return errores.array().ubound(2) == 0;
}

uint32_t gNuevos = 0;  // tax numbers handed out to new declarants

// One line with a new declarant, its tax number not stored yet; false when
// the line did not pass as a new declarant.
bool ImportarNuevo(int32_t plantilla) {
  bench::Declarante d = bench::GenerarDeclarante(1 + plantilla % kDeclarantes, gEntorno->ref);
  d.dni = bench::Nif(90'000'000 + ++gNuevos);
  const bench::LineaImportacion l = bench::Linea(d);

  Variant dni(l.dni);
  const int32_t csco = Declarantes()->call("ExisteContribuyente", dni).toLong();
  if (!Validar(l) || csco != 0) return false;
  Variant reg = RegDeclarante(l);
  reg.array()(0) = Variant(csco);
  reg.array()(15) = Variant(0);
  reg.array()(16) = Variant(0);
  Declarantes()->call("GuardarDeclarante", reg);
  return true;
}

// After a run of new lines: every line saved, and the database back to the
// declarants it was made with, so that every list sees the same rows.
void QuitarNuevos(benchmark::State& st, int64_t antes, int64_t lineas) {
  if (DeclarantesGuardados() - antes != lineas) st.SkipWithError("not every line was saved");
  bench::Sqlite db(gEntorno->mod, SQLITE_OPEN_READWRITE);
  const std::string sql = "DELETE FROM T01_DECLARANTES WHERE T01_CSCO > " + std::to_string(kDeclarantes);
  db.exec(sql);
}

// (a) Lines with new declarants.
void ImportarLineaNueva(benchmark::State& st) {
  const int64_t antes = DeclarantesGuardados();
  int32_t plantilla = 0;
  for (auto _ : st) {
    if (!ImportarNuevo(plantilla++)) {
      st.SkipWithError("the line did not pass as a new declarant");
      break;
    }
  }
  QuitarNuevos(st, antes, st.iterations());
  st.SetItemsProcessed(st.iterations());
}

// (a) A line whose declarant is stored, replaced without asking: the counts
// are read and written back with the line's data.
void ImportarLineaSustituida(benchmark::State& st) {
  const auto& declarantes = gEntorno->poblacion.declarantes;
  size_t siguiente = 0;
  for (auto _ : st) {
    const bench::Declarante& d = declarantes[siguiente++ % declarantes.size()];
    const bench::LineaImportacion l = bench::Linea(d);

    Variant dni(l.dni);
    const int32_t csco = Declarantes()->call("ExisteContribuyente", dni).toLong();
    if (!Validar(l) || csco != d.csco) {
      st.SkipWithError("the line did not find its stored declarant");
      break;
    }
    Variant num430, num480;
    Declarantes()->call("ObtenerContadores", Variant(csco), num430, num480);
    Variant reg = RegDeclarante(l);
    reg.array()(0) = Variant(csco);
    reg.array()(15) = num430;
    reg.array()(16) = num480;
    Declarantes()->call("GuardarDeclarante", reg);
  }
  st.SetItemsProcessed(st.iterations());
}

// ------------------------------------------------------------------- lists

// (b) Every declarant with municipality and province names.
void ListaDeclarantes(benchmark::State& st) {
  const auto orden = static_cast<int16_t>(st.range(0));
  int32_t filas = 0;
  const bench::FallosDePagina fallos;
  for (auto _ : st) {
    ObjectPtr o = Declarantes();
    o->put("mdbnameL", Variant(gEntorno->lec));
    Variant lista;
    filas = o->call("dameResultado", lista, Variant(orden), Variant(kCastellano)).toLong();
    benchmark::DoNotOptimize(lista);
  }
  fallos.Informar(st);
  if (filas != kDeclarantes) st.SkipWithError("the list does not hold every declarant");
  st.counters["rows"] = filas;
  st.SetItemsProcessed(st.iterations() * filas);
}

// (c) One declarant's returns with their amounts.
void ListaDeclaraciones(benchmark::State& st, int32_t csco) {
  int32_t filas = 0;
  const bench::FallosDePagina fallos;
  for (auto _ : st) {
    ObjectPtr o = automation::CreateObject("SvrZelv.cDeclaracion");
    o->put("mdbname", Variant(gEntorno->mod));
    Variant lista;
    filas = o->call("dameResultado", lista, Variant(csco)).toLong();
    benchmark::DoNotOptimize(lista);
  }
  fallos.Informar(st);
  if (filas != gEntorno->poblacion.declaracionesDe(csco)) st.SkipWithError("the list lacks returns");
  st.counters["rows"] = filas;
  st.SetItemsProcessed(st.iterations() * filas);
}

// --------------------------------------------------------- (d) plain SQLite

// (d) Durable single-row inserts.
void InsercionDuradera(benchmark::State& st) {
  bench::InsercionDuradera(st, gEntorno->carpeta, gEntorno->ref);
}

// (a) and (d) in turns, a line and an insert, each timed on its own.
void LineaFrenteAInsercion(benchmark::State& st) {
  using Reloj = std::chrono::steady_clock;
  bench::TablaDuradera tabla(gEntorno->carpeta, "paired.db", gEntorno->ref);
  const int64_t antes = DeclarantesGuardados();
  bench::Turnos turnos;
  int32_t plantilla = 0;
  for (auto _ : st) {
    const auto t0 = Reloj::now();
    const bool linea = ImportarNuevo(plantilla++);
    const auto t1 = Reloj::now();
    const bool insercion = tabla.Insertar();
    turnos.enLineas += t1 - t0;
    turnos.enInserciones += Reloj::now() - t1;
    if (!linea || !insercion) {
      st.SkipWithError("a line or an insert failed");
      break;
    }
  }
  QuitarNuevos(st, antes, st.iterations());
  turnos.lineas = turnos.inserciones = st.iterations();
  turnos.Informar(st, "a");
}

// ---------------------------------------------------------------- reporting

// One line of the summary: the figure, its median, and its goal with the
// verdict, or a note where the figure has no goal of its own.
void LineaResumen(const char* figura, const std::string& mediana, const std::string& meta, bool cumplida) {
  std::printf("  %-46s %12s   %-16s %s\n", figura, mediana.c_str(), meta.c_str(),
              meta.empty() ? "" : (cumplida ? "met" : "MISSED"));
}

std::string Formato(const char* fmt, double valor) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, valor);
  return buf;
}

void Resumen(const bench::Informe& informe, int nproc) {
  std::printf("\nSummary (medians; %d processors)\n", nproc);
  std::printf("  %-46s %12s   %-16s %s\n", "figure", "median", "goal", "");
  const bench::Informe::Medida* disco = informe.buscar("d_sqlite_durable_insert/");
  if (disco != nullptr)
    LineaResumen("(d) durable single-row insert", Formato("%.3f ms", disco->segundos * 1e3), "", false);
  for (auto [nombre, figura] : {std::pair{"a_import_line/new/", "(a) import line, new declarant"},
                                std::pair{"a_import_line/replace/", "(a) import line, replaced declarant"}}) {
    if (const bench::Informe::Medida* m = informe.buscar(nombre))
      LineaResumen(figura, Formato("%.3f ms", m->segundos * 1e3), "", false);
  }
  if (const bench::Informe::Medida* m = informe.buscar("ad_paired/")) {
    // The line and the insert timed in turns meet the same state of the disk:
    // the ratio the goal is set for.
    const double cociente = m->contadores.at("a_over_d");
    LineaResumen("(a)/(d), a new line and an insert in turns", Formato("%.2f", cociente),
                 Formato("at least %.2f", kMetaLineaFrenteAInsercion),
                 cociente >= kMetaLineaFrenteAInsercion);
  }
  const std::string metaLista = Formato("under %.0f ms", kMetaListaDeclarantes * 1e3);
  for (auto [orden, figura] :
       {std::pair{"1", "(b) declarant list by tax number"}, std::pair{"2", "(b) declarant list by name"}}) {
    const std::string nombre = std::string("b_declarant_list/order:") + orden + "/";
    if (const bench::Informe::Medida* m = informe.buscar(nombre))
      LineaResumen(figura, Formato("%.2f ms", m->segundos * 1e3), metaLista,
                   m->segundos < kMetaListaDeclarantes);
  }
  const std::string metaDeclaraciones = Formato("under %.1f ms", kMetaListaDeclaraciones * 1e3);
  for (auto [cual, figura] : {std::pair{"busiest", "(c) returns of the busiest declarant"},
                              std::pair{"median", "(c) returns of a median declarant"}}) {
    const std::string nombre = std::string("c_return_list/") + cual + "/";
    if (const bench::Informe::Medida* m = informe.buscar(nombre))
      LineaResumen(figura, Formato("%.3f ms", m->segundos * 1e3), metaDeclaraciones,
                   m->segundos < kMetaListaDeclaraciones);
  }
}

// Every declarant made must pass the import's checks: a benchmark of lines
// that the checks reject would measure no save.
void ComprobarDatos(const Entorno& e) {
  int malas = 0;
  for (const bench::Declarante& d : e.poblacion.declarantes)
    if (d.csco % 37 == 1 && !Validar(bench::Linea(d))) {
      std::fprintf(stderr, "declarant %d (%s) does not pass the import's checks\n", d.csco, d.dni.c_str());
      ++malas;
    }
  if (malas > 0) throw std::runtime_error("the generated declarants are not valid");
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::Inicializar(argc, argv, 5)) return 1;
  try {
    automation::SetLibraryFolder(ZELVAR_PROGRAM_DIR);
    Entorno entorno;
    gEntorno = &entorno;
    const fs::path tablas = fs::path(ZELVAR_PROGRAM_DIR) / "Tablas";
    entorno.mod = (entorno.carpeta.ruta() / "ZelvMod.mdb").string();
    entorno.lec = (entorno.carpeta.ruta() / "ZelvLec.mdb").string();
    fs::copy_file(tablas / "ZelvMod.mdb", entorno.mod);
    fs::copy_file(tablas / "ZelvLec.mdb", entorno.lec);
    entorno.ref = bench::Referencia::Leer(entorno.lec);
    entorno.poblacion = bench::LlenarBaseUsuario(entorno.mod, entorno.ref, kDeclarantes, kDeclaraciones);
    ComprobarDatos(entorno);  // also loads both libraries before any timing
    const bench::Poblacion& p = entorno.poblacion;
    std::printf("User database %s: %d declarants, %lld returns (busiest declarant %d has %d, median %d)\n",
                entorno.mod.c_str(), kDeclarantes, static_cast<long long>(p.declaraciones),
                p.cscoMasDeclaraciones, p.declaracionesDe(p.cscoMasDeclaraciones),
                p.declaracionesDe(p.cscoMediano));

    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("b_declarant_list", ListaDeclarantes)
        ->ArgName("order")
        ->Arg(1)
        ->Arg(2)
        ->Unit(kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("c_return_list/busiest", ListaDeclaraciones, p.cscoMasDeclaraciones)
        ->Unit(kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("c_return_list/median", ListaDeclaraciones, p.cscoMediano)
        ->Unit(kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("a_import_line/new", ImportarLineaNueva)
        ->Unit(kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark("a_import_line/replace", ImportarLineaSustituida)
        ->Unit(kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ad_paired", LineaFrenteAInsercion)
        ->Unit(kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark("d_sqlite_durable_insert", InsercionDuradera)
        ->Unit(kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();

    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    Resumen(informe, static_cast<int>(std::thread::hardware_concurrency()));
    gEntorno = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelvar_bench: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
