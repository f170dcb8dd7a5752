// What the benchmarks share besides the user database (userdb.h): plain
// SQLite for setting up and counting, the durable single-row commit that a
// line of the import is measured against, the defaults of a run and the
// report that keeps the medians for a summary.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "userdb.h"

namespace bench {

// Plain SQLite through its C API.
struct Sqlite {
  explicit Sqlite(const std::string& ruta, int flags = SQLITE_OPEN_READONLY);
  ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;
  void exec(const std::string& sql);
  // The first column of the first row; -1 without a row.
  int64_t entero(const std::string& sql);
  sqlite3* db = nullptr;
};

// A table like the declarants' in a new file `nombre` of the folder, written
// as the user database is: rollback journal, every commit synced, one row
// per transaction. The file goes with the table.
class TablaDuradera {
 public:
  TablaDuradera(const Carpeta& carpeta, const std::string& nombre, const Referencia& ref);
  ~TablaDuradera();
  TablaDuradera(const TablaDuradera&) = delete;
  TablaDuradera& operator=(const TablaDuradera&) = delete;

  // One row with a declarant's values, committed on its own.
  bool Insertar();

 private:
  std::string ruta_;
  const Referencia& ref_;
  Sqlite db_;
  sqlite3_stmt* insertar_ = nullptr;
  uint32_t n_ = 0;
};

// Durable single-row inserts into a new table of the folder, one an
// iteration.
void InsercionDuradera(benchmark::State& st, const Carpeta& carpeta, const Referencia& ref);

// A line of the import and a durable insert timed in turns: both meet the
// same state of a shared disk, so their ratio is steadier than that of two
// runs made at different moments. Informar sets the counters
// <linea>_per_second, d_per_second and <linea>_over_d.
struct Turnos {
  std::chrono::steady_clock::duration enLineas{}, enInserciones{};
  int64_t lineas = 0, inserciones = 0;
  void Informar(benchmark::State& st, const std::string& linea) const;
};

// The page faults of the calling thread from its making on: a result built
// in fresh memory faults in every page it touches, which can cost more than
// the work that fills it. Informar sets the counter "faults" to the faults
// of one iteration.
class FallosDePagina {
 public:
  FallosDePagina();
  void Informar(benchmark::State& st) const;

 private:
  long inicio_;
};

// Shared machines and disks vary from one second to the next: by default
// every benchmark runs `repeticiones` times, the runs of different
// benchmarks interleaved at random, and the medians are reported. Options
// given on the command line come later and win. False when the command line
// holds an option the library does not know.
bool Inicializar(int argc, char** argv, int repeticiones);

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
  void ReportRuns(const std::vector<Run>& runs) override;
  // The run whose name starts with `nombre` (the options follow it); none
  // when it failed.
  const Medida* buscar(const std::string& nombre) const;

 private:
  std::map<std::string, Medida> medidas_;
};

}  // namespace bench
