// The copying of the program's database files: SQLite's online backup into a
// temporary file beside the target, a check that the copy is a user database
// of this program, and one rename over the target, so that a failure at any
// step leaves the target as it was.
#pragma once

#include <QString>
#include <cstdint>

namespace bosko {

enum class Fault {
  None,
  CannotOpen,      // the file is missing or cannot be read
  NotADatabase,    // not an SQLite file
  Damaged,         // fails the engine's integrity check, or is cut short
  MissingTable,    // an SQLite file, but not one of this program's user databases
  MissingColumn,   // likewise: a user table without one of its columns
  ExtraColumn,     // a user table with a column the program does not know that needs a value: no row
                   // the program writes could be stored
  InUse,           // another program holds the write lock for too long
  CopyFailed,      // the engine could not read the source: the system's reason in systemError
  CannotWrite,     // the copy could not be written, or put in place of the target: the system's
                   // reason in systemError; the file named is the target
  UnreadableName,  // a name in the target's path is not UTF-8: refused before anything is written
};

struct Outcome {
  Fault fault = Fault::None;
  QString file;    // the file concerned
  QString detail;  // the missing or extra table or column, the name that cannot be read, or the engine's text
  int systemError = 0;  // CopyFailed, CannotWrite: the system's reason (errno), 0 when none is known
  bool ok() const { return fault == Fault::None; }
};

// One line for the user, in the language `idioma` (0 Spanish, else Basque).
QString Describe(const Outcome& outcome, int16_t idioma);

// Whether `path` is a user database of this program: it opens as SQLite,
// passes PRAGMA integrity_check, and holds every table and every column of
// the user database that the program ships (the schema is built into the
// library from the SQL the build makes that file with; the first table or
// column missing is named), and no column besides that needs a value (NOT
// NULL without a default): the program could store no row in that table. The
// file is only read.
Outcome CheckUserDatabase(const QString& path);

// Makes `to` a copy of the user database `from`: copied with the online
// backup interface (a consistent copy even while other connections read or
// write `from`) into a temporary file in the folder of `to`, checked with
// CheckUserDatabase, then renamed over `to`. On failure `to` is untouched and
// the temporary file is gone. A target whose path holds a name the program
// could not read (forms::UnreadableNamePart) is refused first: the copy would
// be a new file under another name beside the one meant.
Outcome CopyUserDatabase(const QString& from, const QString& to);

// True when the two paths name the same existing file.
bool SameFile(const QString& a, const QString& b);

}  // namespace bosko
