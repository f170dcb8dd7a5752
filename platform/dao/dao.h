// The database engine: SQLite 3 with the vocabulary the data server needs
// (workspace, database, recordset, field). Values travel as Variants; every
// value reaches a statement as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

using automation::Variant;

namespace detail {
class Connection;
}

// Errors of the engine are raised as automation::Error with source "DAO",
// a number of the engine's own (3000 + SQLite's primary result code) and a
// description naming the file or the statement.
inline constexpr int32_t ErrorBase = 3000;
inline constexpr int32_t ErrCannotOpen = 3044;  // the file cannot be opened

// A database file. Opening never creates a file; a failed open raises at once
// (ErrCannotOpen, naming the file): a missing file, one that is not a
// database (or is empty), or, for ReadWrite, one the engine could only read.
// Each connection waits up to 5 seconds for another writer, keeps a rollback
// journal and has the Spanish collation registered. A connection keeps its
// prepared statements for the next use of the same text, and closing keeps
// the thread's last few connections open, idle and unlocked, for the next
// open of the same file, which then skips reading the schema again.
//
// Parameters bind as: Empty and Null to NULL; Boolean to -1 or 0; Byte,
// Integer and Long to integers; Single to the double of its value; Double;
// String to UTF-8 text. An Array or Object raises a type mismatch, and so
// does a text holding more than one statement (misuse); a number of values
// other than the statement's parameters raises as well.
class Database {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  Database(const std::string& path, Mode mode);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& path() const { return path_; }

  // Runs one action statement with its parameters bound in order (?1, ?2, ...);
  // returns the number of rows changed. Any failure of the engine raises.
  int execute(std::string_view sql, const std::vector<Variant>& params = {});
  // The key of the last row inserted through this handle.
  int64_t lastInsertId() const;

  class Recordset openRecordset(std::string_view sql, const std::vector<Variant>& params = {});

  // begin() takes the write lock at once (BEGIN IMMEDIATE); rollback() with no
  // transaction open does nothing.
  void begin();
  void commit();
  void rollback();

  sqlite3* handle() const { return db_; }

 private:
  friend class Recordset;
  [[noreturn]] void raise(int rc, std::string_view what) const;
  std::string path_;
  int flags_;
  sqlite3* db_ = nullptr;
  // The connection with its prepared statements; shared with the idle
  // connections of the thread once this Database is closed.
  std::shared_ptr<detail::Connection> conn_;
  // The file the connection has open (device and inode), so that closing
  // can keep the connection for the next open of the same file.
  bool keepable_ = false;
  uint64_t dev_ = 0;
  uint64_t ino_ = 0;
};

// A forward-only recordset. A fresh recordset stands on its first row (or at
// EOF when there is none). It may outlive its Database object: the connection
// is released when the last of the two goes.
class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  bool eof() const { return eof_; }
  void moveNext();
  void close();

  int fieldCount() const;
  // The value of a field of the current row: Null for SQL NULL, Long for an
  // integer that fits 32 bits (else Double), Double for a real, String for text.
  Variant field(int index) const;
  Variant field(std::string_view name) const;  // name ignoring case; raises when unknown

 private:
  friend class Database;
  Recordset(sqlite3_stmt* stmt, std::weak_ptr<detail::Connection> owner, sqlite3_stmt** slot);
  void step();
  sqlite3_stmt* stmt_ = nullptr;
  // Where the statement goes back when the recordset closes.
  std::weak_ptr<detail::Connection> owner_;
  sqlite3_stmt** slot_ = nullptr;
  bool eof_ = true;
};

// A transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

// Name of the Spanish collation registered on every connection: blind to case
// and accents, Ñ after N. Named in statements ("ORDER BY x COLLATE ES"), never
// in the schema, so the files stay readable by other SQLite tools.
inline constexpr const char* SpanishCollation = "ES";

// Compares two UTF-8 texts by the Spanish collation: <0, 0 or >0.
int CompareSpanish(std::string_view a, std::string_view b);

}  // namespace dao
