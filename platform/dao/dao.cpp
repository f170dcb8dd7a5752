#include "dao/dao.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <utility>

#include "automation/object.h"

namespace dao {

namespace {

using automation::Error;
using automation::VarType;

constexpr const char* Source = "DAO";
constexpr int BusyTimeoutMs = 5000;

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

int32_t ErrorNumber(int rc) { return ErrorBase + (rc & 0xff); }

std::string FileOf(sqlite3* db) {
  const char* f = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
  return f != nullptr ? f : "";
}

// "<engine message> in: <statement> (<file>)"
Error EngineError(sqlite3* db, int rc, std::string_view what) {
  std::string description = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (!what.empty()) description.append(" in: ").append(what);
  std::string file = FileOf(db);
  if (!file.empty()) description.append(" (").append(file).append(")");
  return Error(ErrorNumber(rc), Source, std::move(description));
}

Error MisuseError(std::string description) {
  return Error(ErrorNumber(SQLITE_MISUSE), Source, std::move(description));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int CollateSpanish(void*, int na, const void* a, int nb, const void* b) {
  return CompareSpanish(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                        std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// Prepares exactly one statement; a second statement in the text is refused,
// so a text can never smuggle in another command.
StmtPtr Prepare(sqlite3* db, std::string_view sql) {
  if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw MisuseError("Statement too long");
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) throw EngineError(db, rc, sql);
  if (!stmt) throw MisuseError("No statement in: " + std::string(sql));
  const char* end = sql.data() + sql.size();
  while (tail != nullptr && tail < end) {
    sqlite3_stmt* extra = nullptr;
    const char* next = nullptr;
    rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &extra, &next);
    StmtPtr guard(extra);
    if (rc != SQLITE_OK) throw EngineError(db, rc, sql);
    if (extra != nullptr) throw MisuseError("More than one statement in: " + std::string(sql));
    if (next == tail) break;
    tail = next;
  }
  return stmt;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, std::string_view sql, const std::vector<Variant>& params) {
  int expected = sqlite3_bind_parameter_count(stmt);
  if (static_cast<size_t>(expected) != params.size())
    throw Error(ErrorNumber(SQLITE_RANGE), Source,
                std::to_string(expected) + " parameters expected, " + std::to_string(params.size()) +
                    " given in: " + std::string(sql));
  for (size_t i = 0; i < params.size(); ++i) {
    const Variant& v = params[i];
    int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    switch (v.type()) {
      case VarType::Empty:
      case VarType::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
      case VarType::Boolean:  // stored as the platform stores True: -1
        rc = sqlite3_bind_int64(stmt, index, v.toBool() ? -1 : 0);
        break;
      case VarType::Byte:
      case VarType::Integer:
      case VarType::Long:
        rc = sqlite3_bind_int64(stmt, index, v.toLong());
        break;
      case VarType::Single:
        rc = sqlite3_bind_double(stmt, index, static_cast<double>(v.toSingle()));
        break;
      case VarType::Double:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
      case VarType::String: {
        std::string s = v.toString();
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case VarType::Array:
      case VarType::Object:
        throw Error(automation::err::TypeMismatch, Source,
                    "Type mismatch: parameter " + std::to_string(index) + " in: " + std::string(sql));
    }
    if (rc != SQLITE_OK) throw EngineError(db, rc, sql);
  }
}

}  // namespace

// ---------------------------------------------------------------- Database

Database::Database(const std::string& path, Mode mode) : path_(path) {
  int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new database.
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  auto fail = [&](const std::string& reason) {
    std::string description = "Cannot open the database file '" + path + "': " + reason;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw Error(ErrCannotOpen, Source, std::move(description));
  };
  if (rc != SQLITE_OK) fail(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, BusyTimeoutMs);
  sqlite3_create_collation_v2(db_, SpanishCollation, SQLITE_UTF8, nullptr, CollateSpanish, nullptr);
  if (mode == Mode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1)
    fail("the file can only be read (it or its folder is write-protected)");

  // A cheap read of the header: a file that is not a database fails here,
  // not at the first query. An empty file holds no database either.
  {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) fail(sqlite3_errmsg(db_));
    if (sqlite3_column_int64(stmt.get(), 0) == 0) fail("the file holds no database");
  }
  if (mode == Mode::ReadWrite) {
    // Rollback journal, so that a closed file is a whole copy.
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=DELETE", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
  }
}

Database::~Database() {
  // close_v2: a recordset still open keeps the connection alive until it is
  // finalized, so neither side is left dangling.
  sqlite3_close_v2(db_);
}

void Database::raise(int rc, std::string_view what) const { throw EngineError(db_, rc, what); }

int Database::execute(std::string_view sql, const std::vector<Variant>& params) {
  StmtPtr stmt = Prepare(db_, sql);
  Bind(db_, stmt.get(), sql, params);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) raise(rc, sql);
  return sqlite3_changes(db_);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Recordset Database::openRecordset(std::string_view sql, const std::vector<Variant>& params) {
  StmtPtr stmt = Prepare(db_, sql);
  Bind(db_, stmt.get(), sql, params);
  return Recordset(stmt.release());
}

void Database::begin() {
  // IMMEDIATE takes the write lock at once, so a second writer waits on the
  // busy timeout instead of failing halfway through.
  execute("BEGIN IMMEDIATE");
}

void Database::commit() { execute("COMMIT"); }

void Database::rollback() {
  // The engine may already have rolled back by itself after some failures.
  if (sqlite3_get_autocommit(db_) != 0) return;
  execute("ROLLBACK");
}

// --------------------------------------------------------------- Recordset

Recordset::Recordset(sqlite3_stmt* stmt) : stmt_(stmt) { step(); }

Recordset::Recordset(Recordset&& o) noexcept
    : stmt_(std::exchange(o.stmt_, nullptr)), eof_(std::exchange(o.eof_, true)) {}

Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    close();
    stmt_ = std::exchange(o.stmt_, nullptr);
    eof_ = std::exchange(o.eof_, true);
  }
  return *this;
}

Recordset::~Recordset() { close(); }

void Recordset::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    eof_ = false;
    return;
  }
  eof_ = true;
  if (rc == SQLITE_DONE) return;
  Error e = EngineError(sqlite3_db_handle(stmt_), rc, sqlite3_sql(stmt_));
  close();
  throw e;
}

void Recordset::moveNext() {
  if (eof_) throw MisuseError("No current record");
  step();
}

void Recordset::close() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  eof_ = true;
}

int Recordset::fieldCount() const { return stmt_ != nullptr ? sqlite3_column_count(stmt_) : 0; }

Variant Recordset::field(int index) const {
  if (eof_) throw MisuseError("No current record");
  if (index < 0 || index >= fieldCount())
    throw Error(ErrorNumber(SQLITE_RANGE), Source,
                "Item not found in this collection: field " + std::to_string(index));
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL:
      return Variant(automation::Null);
    case SQLITE_INTEGER: {
      sqlite3_int64 i = sqlite3_column_int64(stmt_, index);
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(i));
      return Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt_, index));
    default: {  // text (and a blob, read as its bytes)
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
      int n = sqlite3_column_bytes(stmt_, index);
      return Variant(std::string(p != nullptr ? p : "", static_cast<size_t>(n)));
    }
  }
}

Variant Recordset::field(std::string_view name) const {
  int n = fieldCount();
  for (int i = 0; i < n; ++i) {
    const char* col = sqlite3_column_name(stmt_, i);
    if (col != nullptr && EqualsIgnoringCase(col, name)) return field(i);
  }
  throw Error(ErrorNumber(SQLITE_RANGE), Source, "Item not found in this collection: " + std::string(name));
}

// ------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) { db_.begin(); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.rollback();
  } catch (...) {
    // A destructor must not throw; the engine drops an unfinished
    // transaction when the connection closes anyway.
  }
}

void Transaction::commit() {
  db_.commit();
  done_ = true;
}

// ------------------------------------------------------- Spanish collation

namespace {

// Primary weights: letters fold to their lower-case base letter, Ñ sits
// between N and O, every other character weighs by its code point. Combining
// accents weigh nothing. Weight 0 marks the end of a text.
constexpr uint32_t WeightOf(uint32_t cp) { return 2u * cp + 2u; }
constexpr uint32_t W(char c) { return WeightOf(static_cast<unsigned char>(c)); }
constexpr uint32_t WeightEnye = W('n') + 1;

// Latin-1 letters U+00C0..U+00FF: the base letter (or two for ligatures),
// 0 for the two signs in that block (× and ÷), '~' for Ñ/ñ.
constexpr const char* Latin1Base[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // C0-CF
    "d", "~", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0-DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0-EF
    "d", "~", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0-FF
};

// Reads one code point; a byte that starts no valid UTF-8 sequence is taken
// as a Latin-1 character on its own.
uint32_t DecodeUtf8(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return c;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t i = 1; i < len; ++i) {
    unsigned char cc = byte(pos + i);
    if ((cc & 0xC0) != 0x80) {
      ++pos;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3Fu);
  }
  static constexpr uint32_t Min[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < Min[len] || cp > 0x10FFFF) {  // overlong or out of range
    ++pos;
    return c;
  }
  pos += len;
  return cp;
}

bool IsCombiningMark(uint32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

// Produces the weights of a text one at a time.
class Weights {
 public:
  explicit Weights(std::string_view s) : s_(s) {}

  // The next weight, or 0 at the end of the text.
  uint32_t next() {
    if (pending_ != 0) return std::exchange(pending_, 0);
    while (pos_ < s_.size()) {
      uint32_t cp = DecodeUtf8(s_, pos_);
      if (IsCombiningMark(cp)) continue;
      if (cp < 0x80) {
        char c = static_cast<char>(std::tolower(static_cast<int>(cp)));
        // N followed by a combining tilde is Ñ written in two characters.
        if (c == 'n' && nextIsCombiningTilde()) return WeightEnye;
        return W(c);
      }
      if (cp == 0xA0) return W(' ');
      if (cp >= 0xC0 && cp <= 0xFF) {
        const char* base = Latin1Base[cp - 0xC0];
        if (base[0] == '~') return WeightEnye;
        if (base[0] == '\0') return WeightOf(cp);
        if (base[1] != '\0') pending_ = W(base[1]);
        return W(base[0]);
      }
      return WeightOf(cp);
    }
    return 0;
  }

 private:
  bool nextIsCombiningTilde() {
    size_t p = pos_;
    if (p >= s_.size()) return false;
    if (DecodeUtf8(s_, p) != 0x303) return false;
    pos_ = p;
    return true;
  }
  std::string_view s_;
  size_t pos_ = 0;
  uint32_t pending_ = 0;
};

}  // namespace

int CompareSpanish(std::string_view a, std::string_view b) {
  Weights wa(a), wb(b);
  for (;;) {
    uint32_t x = wa.next();
    uint32_t y = wb.next();
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

}  // namespace dao
