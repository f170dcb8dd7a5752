// Errors of the database engine: automation::Error with source "DAO", a
// number of the engine's own (3000 + SQLite's primary result code, or one of
// the numbers below) and a description naming the file or the statement.
// A failure the system caused (a read or write the system refused, a file it
// would not open) carries the system's reason, errno, as the error's
// systemError, for the caller's own words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/object.h"

struct sqlite3;

namespace dao {

inline constexpr int32_t ErrorBase = 3000;
inline constexpr int32_t ErrCannotOpen = 3044;  // the file cannot be opened
// The file at the path was replaced (another file renamed over it, as a
// restore does) or removed while the connection had it open: the engine
// refuses to write the old file, which nobody would read again.
inline constexpr int32_t ErrReplaced = 3045;

namespace detail {

inline constexpr const char* kSource = "DAO";

// The number of an engine result code.
int32_t ErrorNumber(int rc);

// The system's numbers the engine keeps on a connection: its record of the
// last failed call (sqlite3_system_errno) and the database file's last failed
// read or write (SQLITE_FCNTL_LAST_ERRNO). The engine sets its record only
// for a failure inside a statement, never for a write refused as a
// transaction commits, and keeps either number until another failure sets
// it again.
struct KeptErrnos {
  int engine = 0;
  int file = 0;
};

// Read right before a call of the engine on `db` that may fail (a connection
// not open yet keeps none); errno is cleared, so that after the call it
// holds the number of the call's last failed system call, if any.
KeptErrnos BeforeCall(sqlite3* db);

// The system's reason (errno) behind the engine's result `rc` on `db`, for a
// read or write the system refused (SQLITE_IOERR) or a file it would not
// open (SQLITE_CANTOPEN): a number the call set, never one an older failure
// left (`before`, read by BeforeCall); 0 when the call set none, and for any
// other result. Called first thing after the call, before errno can change.
int SystemErrorOf(sqlite3* db, int rc, const KeptErrnos& before);

// "<engine message> in: <statement> (<file>)"; the statement and the file
// only when known. For a failed read or write, or a file that could not be
// opened, the system's reason (SystemErrorOf, with the numbers kept before
// the call).
automation::Error EngineError(sqlite3* db, int rc, std::string_view what, const KeptErrnos& before);

// A call the engine refuses as misuse.
automation::Error MisuseError(std::string description);

}  // namespace detail

}  // namespace dao
