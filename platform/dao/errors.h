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

// "<engine message> in: <statement> (<file>)"; the statement and the file
// only when known. For a failed read or write, or a file that could not be
// opened, the system's reason (SystemErrorOf).
automation::Error EngineError(sqlite3* db, int rc, std::string_view what);

// The system's reason (errno) behind the engine's result `rc` on `db`: the
// number of the last system call that failed, for a read or write the system
// refused (SQLITE_IOERR) or a file it would not open (SQLITE_CANTOPEN); 0 for
// any other result, for which the engine keeps no number of the system's.
int SystemErrorOf(sqlite3* db, int rc);

// A call the engine refuses as misuse.
automation::Error MisuseError(std::string description);

}  // namespace detail

}  // namespace dao
