/*
 * Builds a synthetic user database for benchmarks. A per-process temporary folder owns the files.
 * The reference database supplies street-type, province and municipality codes. Declarants are
 * generated deterministically from their index, and a shared fixed-seed generator first spreads
 * the requested number of returns over them. Everything is then written in one SQLite transaction
 * through reusable prepared inserts. Linea turns a generated declarant into the fixed-width fields
 * of an exchange-file line, so a test can compare imported data with what was stored.
 */
#include "userdb.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string_view>

namespace bench {

// Tries up to 100 random names under the system temporary directory. create_directory returns
// false when the name already exists, so a clash only costs another attempt. The constructor
// throws when every attempt collides.
Carpeta::Carpeta() {
  std::random_device rd;
  for (int intento = 0; intento < 100 && ruta_.empty(); ++intento) {
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("zelvar-bench-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) ruta_ = p;
  }
  if (ruta_.empty()) throw std::runtime_error("cannot create a temporary folder");
}

Carpeta::~Carpeta() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing if removal fails.
  std::filesystem::remove_all(ruta_, ec);
}

namespace {

// ------------------------------------------------------------ sqlite3 helpers

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

// The message joins the caller's context with SQLite's last error for that connection.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

DbPtr Open(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // The handle is wrapped before the result is checked, because SQLite can hand back a connection
  // even when opening fails; the wrapper then closes it when Fail throws.
  DbPtr db(raw);
  if (rc != SQLITE_OK) Fail(raw, "cannot open " + path);
  return db;
}

// The SQL text itself is the error context, so a failing statement names itself.
StmtPtr Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
  return StmtPtr(raw);
}

// Used only for statements without results, such as transaction control.
void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
}

// Binds the values in order (?1, ?2, ...), runs the statement and resets it.
class Insert {
 public:
  Insert(sqlite3* db, const std::string& sql) : db_(db), stmt_(Prepare(db, sql)) {}
  Insert& Int(int64_t v) {
    sqlite3_bind_int64(stmt_.get(), ++n_, v);
    return *this;
  }
  Insert& Real(double v) {
    sqlite3_bind_double(stmt_.get(), ++n_, v);
    return *this;
  }
  Insert& Text(const std::string& v) {
    sqlite3_bind_text(stmt_.get(), ++n_, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Any result other than SQLITE_DONE throws. The statement is then reset, its bindings cleared
  // and the counter rewound, so the next chain of calls starts again at ?1.
  void Run() {
    if (sqlite3_step(stmt_.get()) != SQLITE_DONE) Fail(db_, sqlite3_sql(stmt_.get()));
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
    n_ = 0;
  }

 private:
  sqlite3* db_;
  StmtPtr stmt_;
  // The index of the last bound parameter. The calls between two Run calls must match the
  // placeholders in number and order.
  int n_ = 0;
};

// ------------------------------------------------------------- value tables

constexpr std::string_view kLetrasNif = "TRWAGMYFPDXBNJZSQVHLCKE";

constexpr const char* kApellidos[] = {
    "Etxeberria", "Ibáñez",    "Goikoetxea", "Núñez",   "Arrieta", "Zubizarreta", "Olaizola",  "Muñoz",
    "Larrañaga",  "García",    "Aguirre",    "Peña",    "Urrutia", "Fernández",   "Zabala",    "López",
    "Mendizábal", "Iriarte",   "Castaño",    "Sánchez", "Elorza",  "Ormaetxea",   "Gómez",     "Azpiazu",
    "Landa",      "Martínez",  "Uribe",      "Echániz", "Ruiz",    "Ochoa",       "Arana",     "Beitia",
    "Salaberría", "Iñurrieta", "Díaz",       "Altuna",  "Otaño",   "Vázquez",     "Lizarraga", "Ugarte",
};
constexpr const char* kNombresPila[] = {
    "Miren", "Josu", "Ainhoa", "Iñaki", "María", "José Luis", "Itziar", "Koldo", "Begoña", "Íñigo",
    "Ane",   "Jon",  "Carmen", "Mikel", "Nerea", "Andoni",    "Lucía",  "Asier", "Amaia",  "Ángel",
};
constexpr const char* kPrefijosEntidad[] = {
    "Seguros", "Mutua", "Aseguradora", "Correduría", "Previsión", "Compañía de Seguros", "Caja de Previsión",
};
constexpr const char* kSufijosEntidad[] = {"S.A.", "S.L.", "Mutualidad", "S.A. de Seguros", "S.Coop."};
constexpr const char* kCalles[] = {
    "Mayor",       "San Francisco",    "Nueva",         "de la Estación", "Zumalakarregi", "Txurruka",
    "Ibaiondo",    "Portal de Arriba", "Fueros",        "Doctor Fleming", "de los Tilos",  "Errota",
    "Santa María", "Nafarroa",         "Juan de Garay", "Bidebarrieta",   "Iparraguirre",  "la Constitución",
    "Castilla",    "Euskadi",          "de la Peña",    "Ronda Sur",      "Kale Nagusia",  "San Ignacio",
};
// The empty first entry stands for a declarant with no hand given.
constexpr const char* kManos[] = {"", "IZQ", "DCH", "A", "B", "C"};

// UTF-8 characters, not bytes: the exchange file has one byte a character.
size_t Caracteres(std::string_view s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Ibáñez" is 8
  // bytes but 6 characters.
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Pads with spaces to exactly `ancho` characters and throws rather than truncating. This is why
// the generator shortens names longer than their field.
std::string Relleno(std::string s, size_t ancho) {
  size_t n = Caracteres(s);
  if (n > ancho) throw std::logic_error("value wider than its field: " + s);
  s.append(ancho - n, ' ');
  return s;
}

// Left-pads with zeros, so Ceros(7, 5) gives "00007".
std::string Ceros(int64_t v, int ancho) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", ancho, static_cast<long long>(v));
  return buf;
}

// Draws uniformly by modulo. An empty vector would divide by zero, which Referencia::Leer prevents
// by rejecting empty code lists.
template <class T, size_t N>
const T& Elegir(std::mt19937_64& rng, const T (&tabla)[N]) {
  return tabla[rng() % N];
}
template <class T>
const T& Elegir(std::mt19937_64& rng, const std::vector<T>& tabla) {
  return tabla[rng() % tabla.size()];
}

constexpr int32_t kProvinciaPropia = 20;
constexpr int kPrimerEjercicio = 2002;
constexpr int kUltimoEjercicio = 2025;
constexpr int kDeclaracionesAnio = 13;  // twelve monthly returns and the annual one

// Whole hundredths, rounded half away from zero.
int64_t Cuota(int64_t base, int tasa) { return static_cast<int64_t>(std::llround(base * tasa / 100.0)); }
int TasaDe(int ejercicio) { return ejercicio >= 2021 ? 8 : 6; }

// How many returns each declarant has: a fifth none (new clients), most up
// to two years' worth, one in twenty many years (a large insurer); scaled to
// the total.
std::vector<int32_t> Reparto(int32_t declarantes, int64_t total, std::mt19937_64& rng) {
  // Twenty-four years of 13 returns each caps any declarant at 312 returns.
  constexpr int32_t kMaximo = (kUltimoEjercicio - kPrimerEjercicio + 1) * kDeclaracionesAnio;
  std::vector<double> peso(static_cast<size_t>(declarantes));
  for (double& p : peso) {
    // u is drawn in thousandths in [0, 0.999]. The weight is 0 below 0.2, 1 to 26 below 0.95, and
    // 26 to 225 otherwise.
    double u = static_cast<double>(rng() % 1000) / 1000.0;
    p = u < 0.2 ? 0 : u < 0.95 ? 1 + static_cast<double>(rng() % 26) : 26 + static_cast<double>(rng() % 200);
  }
  const double suma = std::accumulate(peso.begin(), peso.end(), 0.0);
  const auto declaran = std::count_if(peso.begin(), peso.end(), [](double x) { return x > 0; });
  // This check guarantees that the round-robin loop below ends: the filing declarants have room
  // for every return.
  if (static_cast<int64_t>(declaran) * kMaximo < total)
    throw std::invalid_argument("more returns than the declarants can have");
  std::vector<int32_t> n(peso.size());
  int64_t asignadas = 0;
  for (size_t i = 0; i < peso.size(); ++i) {
    // Each proportional share is truncated and capped, so together they never exceed the total.
    // The loop that follows hands out the shortfall.
    n[i] = std::min<int32_t>(kMaximo, static_cast<int32_t>(peso[i] * static_cast<double>(total) / suma));
    asignadas += n[i];
  }
  // The rest one by one to those who already file, as long as there is room.
  for (size_t i = 0; asignadas < total; i = (i + 1) % n.size()) {
    // Declarants with weight 0 stay at zero returns, keeping the fifth with none intact.
    if (peso[i] > 0 && n[i] < kMaximo) {
      ++n[i];
      ++asignadas;
    }
  }
  return n;
}

}  // namespace

// ------------------------------------------------------------ tax numbers

std::string Nif(uint32_t numero) {
  // Only the last eight decimal digits are used. The control letter is the table entry at the
  // remainder mod 23; for 12345678 that remainder is 14.
  numero %= 100'000'000;
  return Ceros(numero, 8) + kLetrasNif[numero % 23];
}

std::string Cif(char entidad, uint32_t numero) {
  std::string digitos = Ceros(numero % 10'000'000, 7);
  int suma = 0;
  // Digits at even positions (0-based) are doubled and their two digits summed, and digits at odd
  // positions are added as they are. For 1234567 this gives 2+2+6+4+1+6+5 = 26, so the control
  // digit is (10-6)%10 = 4 and the result is "A12345674".
  for (size_t i = 0; i < digitos.size(); ++i) {
    int d = digitos[i] - '0';
    if (i % 2 == 1) {
      suma += d;
    } else {
      suma += (2 * d) / 10 + (2 * d) % 10;
    }
  }
  return std::string(1, entidad) + digitos + static_cast<char>('0' + (10 - suma % 10) % 10);
}

// -------------------------------------------------------------- reference

Referencia Referencia::Leer(const std::string& rutaLec) {
  // The file is opened read-only, and each query keeps its own statement, finalized when the
  // lambda returns.
  DbPtr db = Open(rutaLec, SQLITE_OPEN_READONLY);
  Referencia r;
  auto leer = [&](const char* sql, auto&& fila) {
    StmtPtr s = Prepare(db.get(), sql);
    while (sqlite3_step(s.get()) == SQLITE_ROW) fila(s.get());
  };
  leer("SELECT T07_CODIGO FROM T07_SIGLASVIA ORDER BY 1", [&](sqlite3_stmt* s) {
    r.vias.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  });
  leer("SELECT T05_PRO_ID FROM T05_PROVINCIAS ORDER BY 1",
       [&](sqlite3_stmt* s) { r.provincias.push_back(sqlite3_column_int(s, 0)); });
  leer("SELECT T06_CODMUN FROM T06_MUNICIPIOS ORDER BY 1",
       [&](sqlite3_stmt* s) { r.municipios.push_back(sqlite3_column_int(s, 0)); });
  // The home province is removed here, so declarants drawn "elsewhere" never land in the home
  // province with municipality code 0.
  r.provincias.erase(std::remove(r.provincias.begin(), r.provincias.end(), kProvinciaPropia),
                     r.provincias.end());
  if (r.vias.empty() || r.provincias.empty() || r.municipios.empty())
    throw std::runtime_error("the reference database lacks street types, provinces or municipalities");
  return r;
}

// -------------------------------------------------------------- declarants

Declarante GenerarDeclarante(int32_t indice, const Referencia& ref) {
  // Each declarant has its own generator, seeded from a fixed base plus the index. The same index
  // therefore gives the same declarant regardless of call order or of the shared generator.
  std::mt19937_64 rng(0x5eed0000u + static_cast<uint64_t>(indice));
  Declarante d;
  d.csco = indice;
  // Distinct numbers: multiplying by a number prime to the range permutes it.
  // Persons' numbers stay below 90,000,000, which the benchmark's new
  // declarants use.
  const auto i = static_cast<uint64_t>(indice);
  // Three in four declarants are entities, a third of them with letter B. The rest are persons
  // with an NIF.
  if (rng() % 4 != 0) {
    d.dni = Cif(rng() % 3 == 0 ? 'B' : 'A', static_cast<uint32_t>((i * 7919) % 10'000'000));
    const std::string entidad = std::string(Elegir(rng, kPrefijosEntidad)) + " " + Elegir(rng, kApellidos);
    d.nombre = entidad + " " + Elegir(rng, kSufijosEntidad);
    // The fallback keeps the name within the 40-character field that Linea pads to.
    if (Caracteres(d.nombre) > 40) d.nombre = entidad + " S.A.";
  } else {
    // The person's number falls in [10,000,000, 90,000,000).
    d.dni = Nif(static_cast<uint32_t>(10'000'000 + (i * 7919) % 80'000'000));
    d.nombre = std::string(Elegir(rng, kApellidos)) + " " + Elegir(rng, kApellidos) + ", " +
               Elegir(rng, kNombresPila);
  }
  d.via = Elegir(rng, ref.vias);
  d.domicilio = Elegir(rng, kCalles);
  d.numero = 1 + static_cast<int32_t>(rng() % 150);
  if (rng() % 5 == 0) d.letra = std::string(1, 'B');
  if (rng() % 8 == 0) d.escalera = std::string(1, '1');
  d.piso = std::to_string(rng() % 9);
  d.mano = Elegir(rng, kManos);
  // 85% live in the home province with a listed municipality. The others get another province,
  // municipality code 0 and a made-up town name of at most 25 characters.
  if (rng() % 100 < 85) {
    d.codprov = kProvinciaPropia;
    d.codmun = Elegir(rng, ref.municipios);
  } else {
    d.codprov = Elegir(rng, ref.provincias);
    d.codmun = 0;
    d.nommun = std::string(Elegir(rng, kApellidos)) + " de " + Elegir(rng, kCalles);
    if (Caracteres(d.nommun) > 25) d.nommun = "Villanueva";
  }
  // The postcode starts with the province: province 20 gives 20001 to 20998.
  d.codpos = d.codprov * 1000 + 1 + static_cast<int32_t>(rng() % 998);
  // One in ten declarants has no phone and keeps 0. The others get a nine-digit number, which fits
  // the 9-character field.
  if (rng() % 10 != 0)
    d.telefono = (rng() % 2 == 0 ? 943'000'000 : 600'000'000) + static_cast<int64_t>(rng() % 999'999);
  return d;
}

// --------------------------------------------------------------- the fill

Poblacion LlenarBaseUsuario(const std::string& rutaMod, const Referencia& ref, int32_t declarantes,
                            int64_t declaraciones) {
  // The file must already exist, since this flag set does not create it.
  DbPtr db = Open(rutaMod, SQLITE_OPEN_READWRITE);
  // The fixed seed makes the spread of returns and every amount the same from run to run. Reparto
  // consumes the generator first, then the amounts below.
  std::mt19937_64 rng(20250601);
  Poblacion p;
  p.declaraciones = declaraciones;
  std::vector<int32_t> cuantas = Reparto(declarantes, declaraciones, rng);
  for (int32_t i = 1; i <= declarantes; ++i) {
    Declarante d = GenerarDeclarante(i, ref);
    const int32_t n = cuantas[static_cast<size_t>(i - 1)];
    // Every complete year holds 13 returns, one of them model 480, so n/13 counts the annual
    // returns. For n = 30 that is 2 annual and 28 monthly returns.
    d.num480 = n / kDeclaracionesAnio;
    d.num430 = n - d.num480;
    p.declarantes.push_back(std::move(d));
  }

  // The columns of T04_480DECLA after the key: 23 not-exempt boxes, 23 exempt
  // boxes, then the totals, as the schema lists them.
  std::vector<std::string> columnas480;
  {
    // Column 1 of table_info is the column name, listed in schema order.
    StmtPtr s = Prepare(db.get(), "PRAGMA table_info(T04_480DECLA)");
    while (sqlite3_step(s.get()) == SQLITE_ROW)
      columnas480.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
  }
  // Fifty-seven columns means the key plus the 56 values held in the array below.
  if (columnas480.size() != 57) throw std::runtime_error("T04_480DECLA does not have 57 columns");
  std::map<std::string, size_t> posicion;
  // The map from column name to position skips the key, so each position indexes the value array
  // directly.
  for (size_t k = 1; k < columnas480.size(); ++k) posicion[columnas480[k]] = k - 1;
  // This produces "INSERT INTO T04_480DECLA (c0,c1,...) VALUES (?1,?2,...)" in schema column
  // order.
  std::string sql480 = "INSERT INTO T04_480DECLA (", valores = ") VALUES (";
  for (size_t k = 0; k < columnas480.size(); ++k) {
    sql480 += (k ? "," : "") + columnas480[k];
    valores += (k ? ",?" : "?") + std::to_string(k + 1);
  }
  sql480 += valores + ")";

  // IMMEDIATE takes the write lock at once, so the bulk load cannot fail midway waiting to upgrade
  // a read lock.
  Exec(db.get(), "BEGIN IMMEDIATE");
  Insert t01(db.get(),
             "INSERT INTO T01_DECLARANTES (T01_CSCO,T01_DNI,T01_NOMBRE,T01_VIA,T01_DOMICILIO,T01_NUMERO,"
             "T01_LETRA,T01_ESCALERA,T01_PISO,T01_MANO,T01_CODPROV,T01_CODPOS,T01_CODMUN,T01_NOMMUN,"
             "T01_TELEFONO,T01_NUM430,T01_NUM480) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,"
             "?16,?17)");
  Insert t02(db.get(),
             "INSERT INTO T02_COMUNDECLA (T02_CSDE,T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,"
             "T02_MODELO,T02_TIPOLOGIA) VALUES (?1,?2,?3,?4,?5,?6,?7)");
  Insert t03(db.get(),
             "INSERT INTO T03_430DECLA (T03_CSDE,T03_RECTIFICA,T03_BASELIQ,T03_TIPOLIQ,T03_CUOTALIQ,"
             "T03_BASEREC,T03_CUOTAREC,T03_BASETOT,T03_TIPOTOT,T03_CUOTATOT) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,"
             "?9,?10)");
  Insert t04(db.get(), sql480);

  // The counts are bound as reals, matching the column types the model rows use for amounts.
  for (const Declarante& d : p.declarantes)
    t01.Int(d.csco)
        .Text(d.dni)
        .Text(d.nombre)
        .Text(d.via)
        .Text(d.domicilio)
        .Int(d.numero)
        .Text(d.letra)
        .Text(d.escalera)
        .Text(d.piso)
        .Text(d.mano)
        .Int(d.codprov)
        .Int(d.codpos)
        .Int(d.codmun)
        .Text(d.nommun)
        .Int(d.telefono)
        .Real(d.num430)
        .Real(d.num480)
        .Run();

  // Returns declarant by declarant, in filing order: each year the twelve
  // monthly returns, then the annual summary of those months.
  int64_t csde = 0;
  for (const Declarante& d : p.declarantes) {
    const int32_t n = d.num430 + d.num480;
    if (n == 0) continue;
    // Rounding up gives the number of years, counted back from 2025: for n = 30 that is three
    // years from 2023, with 13, 13 and 4 returns.
    const int anios = (n + kDeclaracionesAnio - 1) / kDeclaracionesAnio;
    const int primero = kUltimoEjercicio - anios + 1;
    // The declarant's monthly premiums, in hundredths: from a few hundred
    // euros to a few million.
    const double escala = std::pow(10.0, 4.5 + static_cast<double>(rng() % 4000) / 1000.0);
    int32_t hechas = 0;
    for (int ejercicio = primero; hechas < n; ++ejercicio) {
      const int tasa = TasaDe(ejercicio);
      int64_t sumaBases = 0, sumaCuotas = 0;
      for (int mes = 1; mes <= 12 && hechas < n; ++mes, ++hechas) {
        ++csde;
        t02.Int(csde).Int(d.csco).Int(ejercicio).Int(1).Int(mes).Text("430").Int(1).Run();
        // Each month is 80% to 119.9% of the declarant's scale. Like every amount, it is a whole
        // number of hundredths.
        const int64_t base = static_cast<int64_t>(escala * (0.8 + static_cast<double>(rng() % 400) / 1000.0));
        // About one month in 33 is a rectification. It adds 5% of the base, taxed at the same
        // rate, to the totals.
        const bool rectifica = rng() % 33 == 0;
        const int64_t baseRec = rectifica ? base / 20 : 0;
        // The rounding in Cuota, traced: a base of 12345 at rate 8 gives 987.6, stored as 988.
        const int64_t cuota = Cuota(base, tasa), cuotaRec = Cuota(baseRec, tasa);
        t03.Int(csde)
            .Text(rectifica ? "X" : "")
            .Real(static_cast<double>(base))
            .Real(tasa)
            .Real(static_cast<double>(cuota))
            .Real(static_cast<double>(baseRec))
            .Real(static_cast<double>(cuotaRec))
            .Real(static_cast<double>(base + baseRec))
            .Real(tasa)
            .Real(static_cast<double>(cuota + cuotaRec))
            .Run();
        sumaBases += base;
        sumaCuotas += cuota;
      }
      // A partial final year ends after its months, with no annual summary. This keeps num480
      // equal to n/13.
      if (hechas == n) break;
      // The annual summary: the year's premiums spread over a few lines of
      // insurance, taxed at the year's rate, less what the months paid.
      ++csde;
      ++hechas;
      t02.Int(csde).Int(d.csco).Int(ejercicio).Int(2).Int(12).Text("480").Int(2).Run();
      // Value-initialization zeroes every box that is not set below.
      std::array<double, 56> v{};
      int64_t resto = sumaBases;
      // Each of the five classes takes 0% to 39% of what remains, and the remainder goes to index
      // 10. The parts therefore add up exactly to sumaBases.
      for (size_t clase : {0u, 1u, 2u, 3u, 8u}) {
        const int64_t parte = resto * static_cast<int64_t>(rng() % 40) / 100;
        v[clase] = static_cast<double>(parte);
        resto -= parte;
      }
      v[10] += static_cast<double>(resto);  // other damage to property
      // Exempt life insurance, a whole amount as every other.
      v[23] = static_cast<double>(sumaBases / 50);  // NOLINT(bugprone-integer-division)
      // The same rate as the months means the result box only holds the rounding difference
      // against the monthly quotas, which exclude the rectification quotas.
      const int64_t cuotaAnual = Cuota(sumaBases, tasa);
      v[posicion.at("T04_70_TOT")] = static_cast<double>(sumaBases);
      v[posicion.at("T04_73_BA1")] = static_cast<double>(sumaBases);
      v[posicion.at("T04_74_TI1")] = tasa;
      v[posicion.at("T04_75_CU1")] = static_cast<double>(cuotaAnual);
      v[posicion.at("T04_81_RES")] = static_cast<double>(cuotaAnual - sumaCuotas);
      t04.Int(csde);
      for (double x : v) t04.Real(x);
      t04.Run();
    }
  }
  Exec(db.get(), "COMMIT");
  // The count is checked after COMMIT, so on a mismatch the rows are already stored when this
  // throws.
  if (csde != declaraciones) throw std::logic_error("the returns made do not add up");

  // The busiest declarant and one of the median: the worst and the usual list.
  std::vector<int32_t> orden;
  for (const Declarante& d : p.declarantes)
    if (d.num430 + d.num480 > 0) orden.push_back(d.csco);
  // declaracionesDe indexes by csco-1, which relies on declarants being stored with keys 1..n in
  // order.
  std::sort(orden.begin(), orden.end(),
            [&](int32_t a, int32_t b) { return p.declaracionesDe(a) < p.declaracionesDe(b); });
  // Only declarants with at least one return are ranked. The median is the element at size/2.
  p.cscoMasDeclaraciones = orden.back();
  p.cscoMediano = orden[orden.size() / 2];
  return p;
}

// Text fields are space-padded and numeric fields zero-padded to their widths. Relleno throws if a
// value does not fit.
LineaImportacion Linea(const Declarante& d) {
  LineaImportacion l;
  l.dni = Relleno(d.dni, 9);
  l.nombre = Relleno(d.nombre, 40);
  l.siglas = Relleno(d.via, 2);
  l.domicilio = Relleno(d.domicilio, 30);
  l.numero = Ceros(d.numero, 5);
  l.letra = Relleno(d.letra, 2);
  l.escalera = Relleno(d.escalera, 2);
  l.piso = Relleno(d.piso, 2);
  l.mano = Relleno(d.mano, 3);
  l.codprov = Ceros(d.codprov, 2);
  l.codpos = Ceros(d.codpos, 5);
  l.codmun = Ceros(d.codmun, 3);
  l.nommun = Relleno(d.nommun, 25);
  // A missing phone (0) becomes nine spaces rather than "0".
  l.telefono = Relleno(d.telefono == 0 ? std::string() : std::to_string(d.telefono), 9);
  l.num430 = Ceros(d.num430, 7);
  l.num480 = Ceros(d.num480, 7);
  return l;
}

}  // namespace bench
