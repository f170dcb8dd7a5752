// A database file: SQLite 3 with the vocabulary the data server needs. Values
// travel as Variants; every value reaches a statement as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"
#include "dao/connectioncache.h"
#include "dao/recordset.h"

struct sqlite3;

namespace dao {

using automation::Variant;

// A database file. Opening never creates a file; a failed open raises at once
// (ErrCannotOpen, naming the file): a missing file, one that is not a
// database (or is empty), or, for ReadWrite, one the engine could only read;
// a file another connection holds locked raises the engine's busy error after
// the wait, as a statement would.
// Each connection waits up to 5 seconds for another writer, keeps a rollback
// journal and has the Spanish collation registered. A connection keeps its
// prepared statements for the next use of the same text, and closing keeps
// the thread's last few connections open, idle and unlocked, for the next
// open of the same file, which then skips reading the schema again, and the
// checks of the file too while nothing has changed it since.
//
// Parameters bind as: Empty and Null to NULL; Boolean to -1 or 0; Byte,
// Integer and Long to integers; Single to the double of its value; Double;
// String to UTF-8 text. An Array or Object raises a type mismatch, and so
// does a text holding more than one statement (misuse); a number of values
// other than the statement's parameters raises as well.
class Database {
 public:
  // Reference: read-only, for reference data that no program writes while
  // it is open. Its reads take no file locks and never look for changes of
  // the file (each lock and each look a call to the system); a change made
  // between two opens is seen by the second, which then opens the file
  // afresh.
  enum class Mode { ReadWrite, ReadOnly, Reference };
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

  Recordset openRecordset(std::string_view sql, const std::vector<Variant>& params = {});

  // begin() takes the write lock at once (BEGIN IMMEDIATE); rollback() with no
  // transaction open does nothing.
  void begin();
  void commit();
  void rollback();

  sqlite3* handle() const { return db_; }

 private:
  std::string path_;
  int flags_;
  sqlite3* db_ = nullptr;
  // The connection with its prepared statements; shared with the idle
  // connections of the thread once this Database is closed.
  std::shared_ptr<detail::Connection> conn_;
  // The file the connection has open, as it was when this Database opened,
  // so that closing can keep the connection for the next open of the same
  // file; and the rows the connection had changed by then.
  bool keepable_ = false;
  detail::FileState file_;
  int64_t changesAtOpen_ = 0;
};

}  // namespace dao
