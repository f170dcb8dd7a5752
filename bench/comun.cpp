/*
 * Shared helpers for the benchmarks. `Sqlite` owns one connection and runs setup statements or
 * single-number queries. `TablaDuradera` builds on it: it owns a prepared insert into a fresh file
 * and commits one generated declarant row per call. `Turnos` and `FallosDePagina` only turn values
 * gathered during a run into benchmark counters, so callers fill them first and call `Informar` at
 * the end. `Inicializar` must run before any benchmark. `Informe` must be the reporter passed to
 * `RunSpecifiedBenchmarks`, because `buscar` reads only what `ReportRuns` stored.
 */
#include "comun.h"

#include <sys/resource.h>

#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace bench {

// The header defaults `flags` to read-only; callers that write pass `SQLITE_OPEN_READWRITE`, and
// `TablaDuradera` also adds `SQLITE_OPEN_CREATE`.
Sqlite::Sqlite(const std::string& ruta, int flags) {
  if (sqlite3_open_v2(ruta.c_str(), &db, flags, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + ruta);
}

// `TablaDuradera` finalizes its statement in its destructor body, which runs before its `db_`
// member is destroyed, so the connection closes with no statement left open.
Sqlite::~Sqlite() { sqlite3_close_v2(db); }

void Sqlite::exec(const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
}

// Only the first column of the first row is read. A statement that yields no row, or whose step
// fails, returns -1, which keeps a `COUNT(*)` of 0 apart from a failure.
int64_t Sqlite::entero(const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
  sqlite3_finalize(s);
  return v;
}

namespace {

// A new file each time.
std::string Nuevo(std::string ruta) {
  // `fs::remove` returns false when the file is absent and throws on other errors, so a stale file
  // from an earlier run is gone before SQLite opens the path.
  fs::remove(ruta);
  return ruta;
}

// The declarants the rows take their values from, in turn.
constexpr uint32_t kPlantillas = 10'000;

}  // namespace

// Members initialise in declaration order (`ruta_`, `ref_`, `db_`), so the old file is removed
// before `db_` opens and creates it.
TablaDuradera::TablaDuradera(const Carpeta& carpeta, const std::string& nombre, const Referencia& ref)
    : ruta_(Nuevo((carpeta.ruta() / nombre).string())),
      ref_(ref),
      db_(ruta_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  // A rollback journal with full sync makes every autocommit insert write and sync the journal and
  // the database.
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
  // Each insert also has to update this index on `T01_DNI`.
  db_.exec("CREATE INDEX T01_DNI_IDX ON T01_DECLARANTES (T01_DNI)");
  // The insert is prepared once and reused by every `Insertar`.
  if (sqlite3_prepare_v2(db_.db,
                         "INSERT INTO T01_DECLARANTES (T01_DNI,T01_NOMBRE,T01_VIA,T01_DOMICILIO,T01_NUMERO,"
                         "T01_LETRA,T01_ESCALERA,T01_PISO,T01_MANO,T01_CODPROV,T01_CODPOS,T01_CODMUN,"
                         "T01_NOMMUN,T01_TELEFONO,T01_NUM430,T01_NUM480) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,"
                         "?9,?10,?11,?12,?13,?14,?15,?16)",
                         -1, &insertar_, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_.db));
}

TablaDuradera::~TablaDuradera() {
  sqlite3_finalize(insertar_);
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove(ruta_, ec);
}

bool TablaDuradera::Insertar() {
  // The values cycle through templates 1 to 10,000: `n_` 0 gives 1, 9,999 gives 10,000, and 10,000
  // gives 1 again. The tax number comes from `n_` itself, so it keeps changing after the values
  // repeat.
  const Declarante d = GenerarDeclarante(1 + static_cast<int32_t>(n_ % kPlantillas), ref_);
  const std::string dni = Nif(n_++);
  int i = 0;
  // `i` numbers the parameters, so the order of the calls below must match the column list of the
  // INSERT. `SQLITE_TRANSIENT` makes SQLite copy each string before the local goes away.
  auto texto = [&](const std::string& v) {
    sqlite3_bind_text(insertar_, ++i, v.c_str(), -1, SQLITE_TRANSIENT);
  };
  auto entero = [&](int64_t v) { sqlite3_bind_int64(insertar_, ++i, v); };
  // The comma operator evaluates left to right, so `dni` binds `?1`, `d.nombre` binds `?2`, and so
  // on.
  texto(dni), texto(d.nombre), texto(d.via), texto(d.domicilio), entero(d.numero), texto(d.letra);
  texto(d.escalera), texto(d.piso), texto(d.mano), entero(d.codprov), entero(d.codpos), entero(d.codmun);
  texto(d.nommun), entero(d.telefono), entero(0), entero(0);
  // With no BEGIN, each step is its own synced transaction.
  const bool hecho = sqlite3_step(insertar_) == SQLITE_DONE;
  // Reset readies the statement for the next call; all 16 parameters are bound again each time.
  sqlite3_reset(insertar_);
  return hecho;
}

void InsercionDuradera(benchmark::State& st, const Carpeta& carpeta, const Referencia& ref) {
  TablaDuradera tabla(carpeta, "durable.db", ref);
  for (auto _ : st) {
    if (!tabla.Insertar()) {
      st.SkipWithError("a plain insert failed");
      break;
    }
  }
  // Items per second becomes inserts per second, which `Informe` stores as `porSegundo`.
  st.SetItemsProcessed(st.iterations());
}

void Turnos::Informar(benchmark::State& st, const std::string& linea) const {
  // Example: 2 s over 1,000 lines gives 0.002 s a line (500 a second). 1 s over 1,000 inserts
  // gives 0.001 s, so `_over_d` is 0.001 / 0.002 = 0.5, the line rate as a share of the insert
  // rate.
  const double porLinea = std::chrono::duration<double>(enLineas).count() / static_cast<double>(lineas);
  const double porInsercion =
      std::chrono::duration<double>(enInserciones).count() / static_cast<double>(inserciones);
  st.counters[linea + "_per_second"] = 1 / porLinea;
  st.counters["d_per_second"] = 1 / porInsercion;
  st.counters[linea + "_over_d"] = porInsercion / porLinea;
}

namespace {

long FallosDelHilo() {
  rusage uso{};
  getrusage(RUSAGE_THREAD, &uso);
  // Minor and major faults are summed; `RUSAGE_THREAD` counts only the calling thread.
  return uso.ru_minflt + uso.ru_majflt;
}

}  // namespace

FallosDePagina::FallosDePagina() : inicio_(FallosDelHilo()) {}

void FallosDePagina::Informar(benchmark::State& st) const {
  // The counter is the average per iteration, for example 5,000 faults over 100 iterations gives
  // 50. With no iterations the counter is not set.
  if (st.iterations() > 0)
    st.counters["faults"] =
        static_cast<double>(FallosDelHilo() - inicio_) / static_cast<double>(st.iterations());
}

bool Inicializar(int argc, char** argv, int repeticiones) {
  // The strings are static so the pointers handed to the library stay valid after this returns.
  static std::string repetir;
  repetir = "--benchmark_repetitions=" + std::to_string(repeticiones);
  static char intercaladas[] = "--benchmark_enable_random_interleaving=true";
  static char soloResumen[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args{argv[0], repetir.data(), intercaladas, soloResumen};
  // User arguments come after the defaults, so the library parses them later and they override the
  // defaults.
  args.insert(args.end(), argv + 1, argv + argc);
  // `n` excludes the trailing null, following the argv convention.
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  // `Initialize` removes the options it recognises from `args` and lowers `n`, so any argument
  // still present is unknown.
  return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

void Informe::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& r : runs) {
    const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
    if (!mediana && r.run_type != Run::RT_Iteration) continue;
    Medida m;
    m.fallo = r.error_occurred;
    for (const auto& [nombre, contador] : r.counters) m.contadores[nombre] = contador.value;
    // `operator[]` yields 0 when a benchmark set no items processed.
    m.porSegundo = m.contadores["items_per_second"];
    // Example: 2.0 s accumulated over 400 iterations gives 0.005 s for one iteration.
    if (r.iterations > 0) m.segundos = r.real_accumulated_time / static_cast<double>(r.iterations);
    const std::string nombre = r.run_name.str();
    // A median replaces whatever a repetition stored under the same name. Otherwise only the first
    // run under a name is kept.
    if (mediana || medidas_.count(nombre) == 0) medidas_[nombre] = m;
  }
}

const Informe::Medida* Informe::buscar(const std::string& nombre) const {
  // `lower_bound` finds the first key not below `nombre`, and the prefix check accepts it only if
  // it starts with `nombre`. When several keys share the prefix, the smallest wins. A failed run
  // returns null, the same as a missing one.
  auto it = medidas_.lower_bound(nombre);
  if (it == medidas_.end() || it->first.compare(0, nombre.size(), nombre) != 0 || it->second.fallo)
    return nullptr;
  return &it->second;
}

}  // namespace bench
