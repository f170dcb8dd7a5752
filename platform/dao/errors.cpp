#include "dao/errors.h"

#include <errno.h>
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

KeptErrnos BeforeCall(sqlite3* db) {
  KeptErrnos kept;
  if (db != nullptr) {
    kept.engine = sqlite3_system_errno(db);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &kept.file);
  }
  errno = 0;
  return kept;
}

int SystemErrorOf(sqlite3* db, int rc, const KeptErrnos& before) {
  // Cleared before the call: the number of the call's last failed system call.
  const int last = errno;
  // The engine keeps a number of the system's only for these two results;
  // after any other it is an older failure's.
  const int primary = rc & 0xff;
  if (db == nullptr || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)) return 0;
  KeptErrnos now;
  now.engine = sqlite3_system_errno(db);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &now.file);
  // A number the call changed is its own: the engine's, set where the call
  // failed inside its statement, else the file's, set by a write of the
  // database file refused as the call committed.
  if (now.engine != 0 && now.engine != before.engine) return now.engine;
  if (now.file != 0 && now.file != before.file) return now.file;
  // A refusal met again leaves the number as it was: it is the call's own
  // when the call's last failed system call gave it too. A write of the
  // journal refused as the call committed leaves its number with the
  // journal only, which the engine has closed by now: no number is known.
  if (last != 0 && (now.engine == last || now.file == last)) return last;
  return 0;
}

automation::Error EngineError(sqlite3* db, int rc, std::string_view what, const KeptErrnos& before) {
  // The system's reason first, before anything else can change errno.
  const int systemError = SystemErrorOf(db, rc, before);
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
                           replaced ? 0 : systemError);
}

automation::Error MisuseError(std::string description) {
  return automation::Error(ErrorNumber(SQLITE_MISUSE), kSource, std::move(description));
}

}  // namespace dao::detail
