#include "dao/database.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>

#include "automation/object.h"
#include "dao/collation.h"
#include "dao/connectioncache.h"
#include "dao/errors.h"

namespace dao {

namespace {

using automation::Error;
using detail::kSource;

constexpr int BusyTimeoutMs = 5000;

int FlagsOf(Database::Mode mode) {
  switch (mode) {
    case Database::Mode::ReadWrite:
      return SQLITE_OPEN_READWRITE;
    case Database::Mode::ReadOnly:
      return SQLITE_OPEN_READONLY;
    case Database::Mode::Reference:
      return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  }
  return SQLITE_OPEN_READONLY;
}

// The file as a URI that declares it unchanging: "%", "?" and "#", which a
// URI gives meanings of their own, escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// The number of a failure to open the file: another connection holding it
// is the engine's busy error, as a write would find it, never a file that
// cannot be opened.
int32_t OpenFailure(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? detail::ErrorNumber(rc) : ErrCannotOpen;
}

}  // namespace

Database::Database(const std::string& path, Mode mode) : path_(path), flags_(FlagsOf(mode)) {
  // `systemError`: the system's reason, when the system refused the file.
  auto fail = [&](const std::string& reason, int32_t number = ErrCannotOpen, int systemError = 0) {
    std::string description = "Cannot open the database file '" + path + "': " + reason;
    db_ = nullptr;
    conn_.reset();
    throw Error(number, kSource, std::move(description), systemError);
  };
  bool unchanged = false;
  conn_ = detail::TakeIdleConnection(path, flags_, file_, unchanged);
  if (conn_) {
    db_ = conn_->db();
    keepable_ = true;
    changesAtOpen_ = sqlite3_total_changes64(db_);
    // As after a fresh open: no key inserted yet through this handle.
    sqlite3_set_last_insert_rowid(db_, 0);
    // The database it last read, in rollback-journal mode: the checks below
    // would find it so.
    if (unchanged) return;
  } else {
    // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new database.
    // A connection serves one thread at a time (the data server's are per
    // thread), so the engine need not lock it on every call.
    const std::string name = mode == Mode::Reference ? ImmutableUri(path) : path;
    const detail::KeptErrnos before = detail::BeforeCall(nullptr);
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags_ | SQLITE_OPEN_NOMUTEX, nullptr);
    const int systemError = detail::SystemErrorOf(db_, rc, before);
    conn_ = std::make_shared<detail::Connection>(db_);
    if (rc != SQLITE_OK)
      fail(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), OpenFailure(rc), systemError);
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    detail::RegisterSpanishCollation(db_);
    if (mode == Mode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1)
      fail("the file can only be read (it or its folder is write-protected)");
    // The file the connection has open, told apart from a later file of the
    // same name.
    keepable_ = detail::ReadFileState(path, file_);
  }

  // A cheap read of the header: a file that is not a database fails here,
  // not at the first query. An empty file holds no database either.
  auto pragma = [&](const char* sql, bool rowExpected) -> int64_t {
    int rc = SQLITE_OK;
    int systemError = 0;
    int64_t value = 0;
    try {
      detail::StatementLease stmt(*conn_, sql);
      const detail::KeptErrnos before = detail::BeforeCall(db_);
      rc = sqlite3_step(stmt.get());
      systemError = detail::SystemErrorOf(db_, rc, before);
      if (rc == SQLITE_ROW) value = sqlite3_column_int64(stmt.get(), 0);
    } catch (const Error& e) {
      // The statement could not be prepared: the engine's result of that,
      // which may be a lock met while it read the schema.
      rc = sqlite3_errcode(db_);
      if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_ERROR;
      systemError = e.systemError();
    }
    if (rc != SQLITE_ROW && (rowExpected || rc != SQLITE_DONE))
      fail(sqlite3_errmsg(db_), OpenFailure(rc), systemError);
    return value;
  };
  if (pragma("PRAGMA schema_version", true) == 0) fail("the file holds no database");
  // Rollback journal, so that a closed file is a whole copy.
  if (mode == Mode::ReadWrite) pragma("PRAGMA journal_mode=DELETE", false);
  if (mode == Mode::Reference) {
    // The file as this connection knows it, for the next open to compare.
    uint32_t counter = 0;
    if (!detail::ReadChangeCounter(db_, counter)) keepable_ = false;
    conn_->markImmutable(counter);
  }
}

Database::~Database() {
  // A connection that is not kept closes as its last owner goes; a recordset
  // still open keeps it alive until it is finalized, so neither side is left
  // dangling.
  if (!conn_ || !keepable_) return;
  try {
    const bool wrote = sqlite3_total_changes64(db_) != changesAtOpen_;
    detail::KeepIdleConnection(std::move(conn_), path_, flags_, file_, wrote);
  } catch (...) {
    // The checks of a connection to keep could not run: it closes.
  }
}

int Database::execute(std::string_view sql, const std::vector<Variant>& params) {
  detail::StatementLease stmt(*conn_, sql);
  // The statement runs to its end before the values go: it reads the texts
  // where they are.
  detail::Bind(db_, stmt.get(), sql, params, detail::TextBinding::WhileRunning);
  const detail::KeptErrnos before = detail::BeforeCall(db_);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw detail::EngineError(db_, rc, sql, before);
  return sqlite3_changes(db_);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Recordset Database::openRecordset(std::string_view sql, const std::vector<Variant>& params) {
  sqlite3_stmt** slot = nullptr;
  sqlite3_stmt* stmt = conn_->take(sql, slot);
  try {
    detail::Bind(db_, stmt, sql, params);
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

}  // namespace dao
