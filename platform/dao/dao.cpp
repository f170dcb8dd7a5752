#include "dao/dao.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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

// ------------------------------------------------------------- connection

namespace detail {

// A connection with the prepared statements it keeps for the next use of the
// same text: preparing a statement costs more than running most of the data
// server's statements. A statement handed out is bound to nothing; one given
// back is reset and kept, one per text. Closing the connection finalizes the
// kept statements; a statement still handed out keeps the connection alive
// until it is finalized (close_v2).
class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() {
    for (auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* db() const { return db_; }

  // A statement for the text; `slot` receives where to give it back, or
  // nullptr when it is not to be kept.
  sqlite3_stmt* take(std::string_view sql, sqlite3_stmt**& slot) {
    auto it = kept_.find(sql);
    if (it == kept_.end() && kept_.size() < kMaximum) it = kept_.emplace(std::string(sql), nullptr).first;
    slot = it != kept_.end() ? &it->second : nullptr;
    sqlite3_stmt* stmt =
        slot != nullptr && *slot != nullptr ? std::exchange(*slot, nullptr) : Prepare(db_, sql).release();
    ++handedOut_;
    return stmt;
  }

  void giveBack(sqlite3_stmt* stmt, sqlite3_stmt** slot) {
    --handedOut_;
    if (slot != nullptr && *slot == nullptr) {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      *slot = stmt;
    } else {
      sqlite3_finalize(stmt);
    }
  }

  // Nothing running: no statement handed out, none busy, no transaction.
  bool quiet() const {
    if (handedOut_ != 0 || sqlite3_get_autocommit(db_) == 0) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s != nullptr; s = sqlite3_next_stmt(db_, s))
      if (sqlite3_stmt_busy(s) != 0) return false;
    return true;
  }

 private:
  // Enough for every statement text of the data server.
  static constexpr size_t kMaximum = 128;
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>> kept_;
  int handedOut_ = 0;
};

}  // namespace detail

namespace {

using detail::Connection;

// A statement taken from a connection for one use, given back at the end.
class Lease {
 public:
  Lease(Connection& c, std::string_view sql) : c_(c), stmt_(c.take(sql, slot_)) {}
  ~Lease() { c_.giveBack(stmt_, slot_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  Connection& c_;
  sqlite3_stmt** slot_ = nullptr;
  sqlite3_stmt* stmt_;
};

// The file a path names now (device and inode); false when there is none.
bool FileIdentity(const std::string& path, uint64_t& dev, uint64_t& ino) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  dev = static_cast<uint64_t>(st.st_dev);
  ino = static_cast<uint64_t>(st.st_ino);
  return true;
}

// Connections that a Database of this thread has closed, kept open for the
// next Database of the same file. Opening a file costs far more than the work
// of most members of the data server, which opens and closes its files on
// every call: the engine reads and parses the whole schema anew each time.
// A kept connection holds no lock, no transaction and no running statement;
// it is handed out again only for the same path and mode while the path still
// names the very file it has open (which cannot be reused while it is held),
// and a Database made from it goes through the same checks as a fresh one.
// The engine itself notices changes made to the file meanwhile by anyone
// else.
class IdleConnections {
 public:
  IdleConnections() = default;
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  ~IdleConnections();

  // A kept connection to this file, or nothing; dev and ino receive the
  // identity of the file it has open.
  std::shared_ptr<Connection> take(const std::string& path, int flags, uint64_t& dev, uint64_t& ino) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].path != path || entries_[i].flags != flags) continue;
      Entry e = std::move(entries_[i]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      bool same = FileIdentity(path, dev, ino) && dev == e.dev && ino == e.ino;
      // A file that has become write-protected gets a fresh open, which refuses it.
      if (same && (flags & SQLITE_OPEN_READWRITE) != 0 && ::access(path.c_str(), W_OK) != 0) same = false;
      if (same) return std::move(e.connection);
    }
    return nullptr;
  }

  // Keeps the connection when it is as a fresh one would be; else it closes.
  void keep(std::shared_ptr<Connection> c, const std::string& path, int flags, uint64_t dev, uint64_t ino) {
    if (!Reusable(*c, path)) return;
    if (entries_.size() == kMaximum) entries_.erase(entries_.begin());
    entries_.push_back(Entry{path, flags, dev, ino, std::move(c)});
  }

 private:
  struct Entry {
    std::string path;
    int flags;
    uint64_t dev;
    uint64_t ino;
    std::shared_ptr<Connection> connection;
  };
  static constexpr size_t kMaximum = 4;

  // Nothing running, no temporary or attached database, and no write-ahead
  // log beside the file (a connection turned to one keeps it while open). The
  // journal mode is set again when the connection is reused for writing.
  static bool Reusable(Connection& c, const std::string& path) {
    if (!c.quiet()) return false;
    if (sqlite3_db_name(c.db(), 2) != nullptr) return false;
    sqlite3_file* temp = nullptr;
    if (sqlite3_file_control(c.db(), "temp", SQLITE_FCNTL_FILE_POINTER, &temp) == SQLITE_OK) return false;
    struct stat st;
    return ::stat((path + "-wal").c_str(), &st) != 0;
  }

  std::vector<Entry> entries_;  // the most recently kept last
};

// Set once the thread's idle connections are gone: a Database closed later in
// the thread's end (by another thread-local object) simply closes. A plain
// flag, so that it can still be read then.
thread_local bool idleGone = false;

IdleConnections::~IdleConnections() { idleGone = true; }

IdleConnections* Idle() {
  if (idleGone) return nullptr;
  thread_local IdleConnections idle;
  return &idle;
}

}  // namespace

// ---------------------------------------------------------------- Database

Database::Database(const std::string& path, Mode mode)
    : path_(path), flags_(mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) {
  auto fail = [&](const std::string& reason) {
    std::string description = "Cannot open the database file '" + path + "': " + reason;
    db_ = nullptr;
    conn_.reset();
    throw Error(ErrCannotOpen, Source, std::move(description));
  };
  if (IdleConnections* idle = Idle()) conn_ = idle->take(path, flags_, dev_, ino_);
  if (conn_) {
    db_ = conn_->db();
    keepable_ = true;
    // As after a fresh open: no key inserted yet through this handle.
    sqlite3_set_last_insert_rowid(db_, 0);
  } else {
    // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new database.
    // A connection serves one thread at a time (the data server's are per
    // thread), so the engine need not lock it on every call.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags_ | SQLITE_OPEN_NOMUTEX, nullptr);
    conn_ = std::make_shared<Connection>(db_);
    if (rc != SQLITE_OK) fail(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    sqlite3_create_collation_v2(db_, SpanishCollation, SQLITE_UTF8, nullptr, CollateSpanish, nullptr);
    if (mode == Mode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1)
      fail("the file can only be read (it or its folder is write-protected)");
    // The file the connection has open, told apart from a later file of the
    // same name.
    keepable_ = FileIdentity(path, dev_, ino_);
  }

  // A cheap read of the header: a file that is not a database fails here,
  // not at the first query. An empty file holds no database either.
  auto pragma = [&](const char* sql, bool rowExpected) -> int64_t {
    int rc = SQLITE_OK;
    int64_t value = 0;
    try {
      Lease stmt(*conn_, sql);
      rc = sqlite3_step(stmt.get());
      if (rc == SQLITE_ROW) value = sqlite3_column_int64(stmt.get(), 0);
    } catch (const Error&) {
      rc = SQLITE_ERROR;  // the statement could not be prepared
    }
    if (rc != SQLITE_ROW && (rowExpected || rc != SQLITE_DONE)) fail(sqlite3_errmsg(db_));
    return value;
  };
  if (pragma("PRAGMA schema_version", true) == 0) fail("the file holds no database");
  // Rollback journal, so that a closed file is a whole copy.
  if (mode == Mode::ReadWrite) pragma("PRAGMA journal_mode=DELETE", false);
}

Database::~Database() {
  // A connection that is not kept closes as its last owner goes; a recordset
  // still open keeps it alive until it is finalized, so neither side is left
  // dangling.
  if (!conn_ || !keepable_) return;
  try {
    if (IdleConnections* idle = Idle()) idle->keep(std::move(conn_), path_, flags_, dev_, ino_);
  } catch (...) {
    // The checks of a connection to keep could not run: it closes.
  }
}

void Database::raise(int rc, std::string_view what) const { throw EngineError(db_, rc, what); }

int Database::execute(std::string_view sql, const std::vector<Variant>& params) {
  Lease stmt(*conn_, sql);
  Bind(db_, stmt.get(), sql, params);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) raise(rc, sql);
  return sqlite3_changes(db_);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Recordset Database::openRecordset(std::string_view sql, const std::vector<Variant>& params) {
  sqlite3_stmt** slot = nullptr;
  sqlite3_stmt* stmt = conn_->take(sql, slot);
  try {
    Bind(db_, stmt, sql, params);
  } catch (...) {
    conn_->giveBack(stmt, slot);
    throw;
  }
  return Recordset(stmt, conn_, slot);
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

Recordset::Recordset(sqlite3_stmt* stmt, std::weak_ptr<detail::Connection> owner, sqlite3_stmt** slot)
    : stmt_(stmt), owner_(std::move(owner)), slot_(slot) {
  step();
}

Recordset::Recordset(Recordset&& o) noexcept
    : stmt_(std::exchange(o.stmt_, nullptr)),
      owner_(std::move(o.owner_)),
      slot_(std::exchange(o.slot_, nullptr)),
      eof_(std::exchange(o.eof_, true)) {}

Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    close();
    stmt_ = std::exchange(o.stmt_, nullptr);
    owner_ = std::move(o.owner_);
    slot_ = std::exchange(o.slot_, nullptr);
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
  if (stmt_ != nullptr) {
    // Back to its connection for the next use, or finalized when the
    // connection has been closed meanwhile.
    if (std::shared_ptr<detail::Connection> owner = owner_.lock())
      owner->giveBack(stmt_, slot_);
    else
      sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  slot_ = nullptr;
  owner_.reset();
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
    if (col != nullptr && automation::EqualsIgnoringCase(col, name)) return field(i);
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
        char c = static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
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
  // Texts of one list often share a long beginning, which weighs the same in
  // both. Weighing starts at the last ASCII character of the identical
  // beginning: an ASCII byte is always a character of its own, so both texts
  // are read from a character boundary, and that character is weighed again
  // with what follows it (N followed by a combining tilde is Ñ).
  const size_t shorter = std::min(a.size(), b.size());
  size_t same = 0;
  while (same < shorter && a[same] == b[same]) ++same;
  while (same > 0 && static_cast<unsigned char>(a[same - 1]) >= 0x80) --same;
  const size_t start = same > 0 ? same - 1 : 0;
  Weights wa(a.substr(start)), wb(b.substr(start));
  for (;;) {
    uint32_t x = wa.next();
    uint32_t y = wb.next();
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

}  // namespace dao
