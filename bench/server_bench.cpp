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
// Goals: (a) at least half of (d), (b) under 100 ms, (c) under 5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "automation/object.h"
#include "userdb.h"

namespace fs = std::filesystem;
using automation::Array;
using automation::ObjectPtr;
using automation::Variant;

namespace {

constexpr int32_t kDeclarantes = 10'000;
constexpr int64_t kDeclaraciones = 100'000;
constexpr int16_t kCastellano = 0;

using bench::Carpeta;

struct Entorno {
  Carpeta carpeta;
  std::string mod, lec;
  bench::Referencia ref;
  bench::Poblacion poblacion;
};
Entorno* gEntorno = nullptr;

// Plain SQLite through its C API, for counting rows and for (d).
struct Sqlite {
  explicit Sqlite(const std::string& ruta, int flags = SQLITE_OPEN_READONLY) {
    if (sqlite3_open_v2(ruta.c_str(), &db, flags, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + ruta);
  }
  ~Sqlite() { sqlite3_close_v2(db); }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
  }
  int64_t entero(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
  }
  sqlite3* db = nullptr;
};

int64_t DeclarantesGuardados() {
  return Sqlite(gEntorno->mod).entero("SELECT COUNT(*) FROM T01_DECLARANTES");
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
  Sqlite db(gEntorno->mod, SQLITE_OPEN_READWRITE);
  const std::string sql = "DELETE FROM T01_DECLARANTES WHERE T01_CSCO > " + std::to_string(kDeclarantes);
  db.exec(sql.c_str());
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
  for (auto _ : st) {
    ObjectPtr o = Declarantes();
    o->put("mdbnameL", Variant(gEntorno->lec));
    Variant lista;
    filas = o->call("dameResultado", lista, Variant(orden), Variant(kCastellano)).toLong();
    benchmark::DoNotOptimize(lista);
  }
  if (filas != kDeclarantes) st.SkipWithError("the list does not hold every declarant");
  st.counters["rows"] = filas;
  st.SetItemsProcessed(st.iterations() * filas);
}

// (c) One declarant's returns with their amounts.
void ListaDeclaraciones(benchmark::State& st, int32_t csco) {
  int32_t filas = 0;
  for (auto _ : st) {
    ObjectPtr o = automation::CreateObject("SvrZelv.cDeclaracion");
    o->put("mdbname", Variant(gEntorno->mod));
    Variant lista;
    filas = o->call("dameResultado", lista, Variant(csco)).toLong();
    benchmark::DoNotOptimize(lista);
  }
  if (filas != gEntorno->poblacion.declaracionesDe(csco)) st.SkipWithError("the list lacks returns");
  st.counters["rows"] = filas;
  st.SetItemsProcessed(st.iterations() * filas);
}

// --------------------------------------------------------- (d) plain SQLite

// A table like the declarants' in a file of its own in the same folder,
// written as the user database is: rollback journal, every commit synced,
// one row per transaction.
class TablaDuradera {
 public:
  explicit TablaDuradera(const std::string& nombre)
      : ruta_(Crear((gEntorno->carpeta.ruta() / nombre).string())) {
    db_.exec("PRAGMA journal_mode=DELETE");
    db_.exec("PRAGMA synchronous=FULL");
    db_.exec(
        "CREATE TABLE T01_DECLARANTES (T01_CSCO INTEGER PRIMARY KEY AUTOINCREMENT, T01_DNI TEXT NOT NULL "
        "DEFAULT '' COLLATE NOCASE, T01_NOMBRE TEXT NOT NULL DEFAULT '', T01_VIA TEXT NOT NULL DEFAULT '', "
        "T01_DOMICILIO TEXT NOT NULL DEFAULT '', T01_NUMERO INTEGER NOT NULL DEFAULT 0, T01_LETRA TEXT NOT "
        "NULL DEFAULT '', T01_ESCALERA TEXT NOT NULL DEFAULT '', T01_PISO TEXT NOT NULL DEFAULT '', T01_MANO "
        "TEXT NOT NULL DEFAULT '', T01_CODPROV INTEGER NOT NULL DEFAULT 0, T01_CODPOS INTEGER NOT NULL "
        "DEFAULT 0, T01_CODMUN INTEGER NOT NULL DEFAULT 0, T01_NOMMUN TEXT NOT NULL DEFAULT '', T01_TELEFONO "
        "INTEGER NOT NULL DEFAULT 0, T01_NUM430 REAL NOT NULL DEFAULT 0, T01_NUM480 REAL NOT NULL DEFAULT "
        "0)");
    db_.exec("CREATE INDEX T01_DNI_IDX ON T01_DECLARANTES (T01_DNI)");
    if (sqlite3_prepare_v2(db_.db,
                           "INSERT INTO T01_DECLARANTES (T01_DNI,T01_NOMBRE,T01_VIA,T01_DOMICILIO,T01_NUMERO,"
                           "T01_LETRA,T01_ESCALERA,T01_PISO,T01_MANO,T01_CODPROV,T01_CODPOS,T01_CODMUN,"
                           "T01_NOMMUN,T01_TELEFONO,T01_NUM430,T01_NUM480) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,"
                           "?9,?10,?11,?12,?13,?14,?15,?16)",
                           -1, &insertar_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_.db));
  }
  ~TablaDuradera() {
    sqlite3_finalize(insertar_);
    std::error_code ec;
    fs::remove(ruta_, ec);
  }
  TablaDuradera(const TablaDuradera&) = delete;
  TablaDuradera& operator=(const TablaDuradera&) = delete;

  // One row with a declarant's values, committed on its own.
  bool Insertar() {
    const bench::Declarante d =
        bench::GenerarDeclarante(1 + static_cast<int32_t>(n_ % kDeclarantes), gEntorno->ref);
    const std::string dni = bench::Nif(n_++);
    int i = 0;
    auto texto = [&](const std::string& v) {
      sqlite3_bind_text(insertar_, ++i, v.c_str(), -1, SQLITE_TRANSIENT);
    };
    auto entero = [&](int64_t v) { sqlite3_bind_int64(insertar_, ++i, v); };
    texto(dni), texto(d.nombre), texto(d.via), texto(d.domicilio), entero(d.numero), texto(d.letra);
    texto(d.escalera), texto(d.piso), texto(d.mano), entero(d.codprov), entero(d.codpos), entero(d.codmun);
    texto(d.nommun), entero(d.telefono), entero(0), entero(0);
    const bool hecho = sqlite3_step(insertar_) == SQLITE_DONE;
    sqlite3_reset(insertar_);
    return hecho;
  }

 private:
  // A new file each time.
  static std::string Crear(std::string ruta) {
    fs::remove(ruta);
    return ruta;
  }
  std::string ruta_;
  Sqlite db_{ruta_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
  sqlite3_stmt* insertar_ = nullptr;
  uint32_t n_ = 0;
};

// (d) Durable single-row inserts.
void InsercionDuradera(benchmark::State& st) {
  TablaDuradera tabla("durable.db");
  for (auto _ : st) {
    if (!tabla.Insertar()) {
      st.SkipWithError("a plain insert failed");
      break;
    }
  }
  st.SetItemsProcessed(st.iterations());
}

// (a) and (d) in turns, a line and an insert, each timed on its own: both
// meet the same state of a shared disk, so their ratio is steadier than the
// ratio of two runs made at different moments.
void LineaFrenteAInsercion(benchmark::State& st) {
  using Reloj = std::chrono::steady_clock;
  TablaDuradera tabla("paired.db");
  const int64_t antes = DeclarantesGuardados();
  Reloj::duration enLineas{}, enInserciones{};
  int32_t plantilla = 0;
  for (auto _ : st) {
    const auto t0 = Reloj::now();
    const bool linea = ImportarNuevo(plantilla++);
    const auto t1 = Reloj::now();
    const bool insercion = tabla.Insertar();
    enLineas += t1 - t0;
    enInserciones += Reloj::now() - t1;
    if (!linea || !insercion) {
      st.SkipWithError("a line or an insert failed");
      break;
    }
  }
  QuitarNuevos(st, antes, st.iterations());
  const auto n = static_cast<double>(st.iterations());
  const double porLinea = std::chrono::duration<double>(enLineas).count() / n;
  const double porInsercion = std::chrono::duration<double>(enInserciones).count() / n;
  st.counters["a_per_second"] = 1 / porLinea;
  st.counters["d_per_second"] = 1 / porInsercion;
  st.counters["a_over_d"] = porInsercion / porLinea;
}

// ---------------------------------------------------------------- reporting

// The console report, keeping each benchmark's rate and time for the
// summary: the median of the repetitions, or the one run when not repeated.
class Informe : public benchmark::ConsoleReporter {
 public:
  struct Medida {
    double porSegundo = 0;
    double segundos = 0;  // wall time of one iteration
    bool fallo = false;
    std::map<std::string, double> contadores;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!mediana && r.run_type != Run::RT_Iteration) continue;
      Medida m;
      m.fallo = r.error_occurred;
      for (const auto& [nombre, contador] : r.counters) m.contadores[nombre] = contador.value;
      m.porSegundo = m.contadores["items_per_second"];
      if (r.iterations > 0) m.segundos = r.real_accumulated_time / static_cast<double>(r.iterations);
      const std::string nombre = r.run_name.str();
      if (mediana || medidas_.count(nombre) == 0) medidas_[nombre] = m;
    }
  }
  // The run whose name starts with `nombre` (the options follow it).
  const Medida* buscar(const std::string& nombre) const {
    auto it = medidas_.lower_bound(nombre);
    if (it == medidas_.end() || it->first.compare(0, nombre.size(), nombre) != 0 || it->second.fallo)
      return nullptr;
    return &it->second;
  }

 private:
  std::map<std::string, Medida> medidas_;
};

void Resumen(const Informe& informe, int nproc) {
  std::printf("\nSummary (medians; %d processors)\n", nproc);
  const Informe::Medida* disco = informe.buscar("d_sqlite_durable_insert/");
  if (disco != nullptr)
    std::printf("  (d) durable single-row inserts:         %10.1f /s  (%.3f ms)\n", disco->porSegundo,
                disco->segundos * 1e3);
  for (auto [nombre, cual] :
       {std::pair{"a_import_line/new/", "new"}, std::pair{"a_import_line/replace/", "replace"}}) {
    const Informe::Medida* m = informe.buscar(nombre);
    if (m == nullptr) continue;
    std::printf("  (a) import lines, %-8s              %10.1f /s  (%.3f ms)", cual, m->porSegundo,
                m->segundos * 1e3);
    if (disco != nullptr) std::printf("  (a)/(d) = %.2f", m->porSegundo / disco->porSegundo);
    std::printf("\n");
  }
  if (const Informe::Medida* m = informe.buscar("ad_paired/")) {
    const double cociente = m->contadores.at("a_over_d");
    std::printf(
        "  (a)/(d) in turns, new lines:            %10.2f     (a %.1f /s, d %.1f /s)  goal >= 0.50: %s\n",
        cociente, m->contadores.at("a_per_second"), m->contadores.at("d_per_second"),
        cociente >= 0.5 ? "met" : "MISSED");
  }
  for (const char* orden : {"1", "2"}) {
    const std::string nombre = std::string("b_declarant_list/order:") + orden + "/";
    if (const Informe::Medida* m = informe.buscar(nombre))
      std::printf("  (b) declarant list, order %s:            %10.2f ms  goal < 100 ms: %s\n", orden,
                  m->segundos * 1e3, m->segundos < 0.1 ? "met" : "MISSED");
  }
  for (const char* cual : {"busiest", "median"}) {
    const std::string nombre = std::string("c_return_list/") + cual + "/";
    if (const Informe::Medida* m = informe.buscar(nombre))
      std::printf("  (c) returns of the %-8s declarant:  %10.3f ms  goal < 5 ms: %s\n", cual,
                  m->segundos * 1e3, m->segundos < 0.005 ? "met" : "MISSED");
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
  // Shared machines and disks vary from one second to the next: by default
  // every benchmark runs five times, the runs of different benchmarks
  // interleaved at random, and the medians are reported. Options given on the
  // command line come later and win.
  std::vector<char*> args{argv[0]};
  char repeticiones[] = "--benchmark_repetitions=5";
  char intercaladas[] = "--benchmark_enable_random_interleaving=true";
  char soloResumen[] = "--benchmark_display_aggregates_only=true";
  for (char* a : {repeticiones, intercaladas, soloResumen}) args.push_back(a);
  args.insert(args.end(), argv + 1, argv + argc);
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  argc = n;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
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

    Informe informe;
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
