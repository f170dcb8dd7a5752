#include "dao/errors.h"

#include <sqlite3.h>

#include <utility>

namespace dao::detail {

namespace {

std::string FileOf(sqlite3* db) {
  const char* f = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
  return f != nullptr ? f : "";
}

}  // namespace

int32_t ErrorNumber(int rc) { return ErrorBase + (rc & 0xff); }

int SystemErrorOf(sqlite3* db, int rc) {
  // The engine sets its record of the system's number only for these two
  // results; after any other it is an older failure's.
  const int primary = rc & 0xff;
  if (db == nullptr || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)) return 0;
  return sqlite3_system_errno(db);
}

automation::Error EngineError(sqlite3* db, int rc, std::string_view what) {
  // A write to a file replaced meanwhile fails as "read-only"; only the
  // extended code tells it apart.
  const bool replaced = db != nullptr && (rc & 0xff) == SQLITE_READONLY &&
                        sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED;
  std::string description = replaced        ? "the database file was replaced while it was open"
                            : db != nullptr ? sqlite3_errmsg(db)
                                            : sqlite3_errstr(rc);
  if (!what.empty()) {
    description += " in: ";
    description += what;
  }
  if (const std::string file = FileOf(db); !file.empty()) description += " (" + file + ")";
  return automation::Error(replaced ? ErrReplaced : ErrorNumber(rc), kSource, std::move(description),
                           replaced ? 0 : SystemErrorOf(db, rc));
}

automation::Error MisuseError(std::string description) {
  return automation::Error(ErrorNumber(SQLITE_MISUSE), kSource, std::move(description));
}

}  // namespace dao::detail
