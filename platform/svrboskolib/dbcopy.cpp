#include "dbcopy.h"

#include <errno.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/paths.h"
#include "forms/savefile.h"
#include "forms/temporaries.h"
#include "texts.h"

namespace bosko {

// The SQL of the user database, built into the library.
std::string_view UserSchemaSql();

namespace {

// How long a connection waits for another program's lock, and how often a
// copy that met a lock is tried again.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kCopyAttempts = 3;
constexpr int kCopyPauseMs = 200;

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

QByteArray FileName(const QString& path) { return QFile::encodeName(path); }

// Opens without ever creating the file; `rc` is the engine's result.
Connection Open(const QString& path, int flags, int& rc) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(FileName(path).constData(), &db, flags, nullptr);
  Connection connection(db);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return connection;
}

QString Message(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The system's reason behind the engine's result `rc` on `db`: the engine
// keeps the number of the system's last failed call for a read or write the
// system refused, or a file it would not open; a full disk it tells by its
// own result. 0 for any other result.
int SystemErrorOf(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return ENOSPC;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return db != nullptr ? sqlite3_system_errno(db) : 0;
    default:
      return 0;
  }
}

// The copy of `target` could not be written, for the system's reason `number`.
Outcome Unwritten(const QString& target, int number) {
  return {Fault::CannotWrite, target, QString(), number};
}

Fault FaultOf(int rc, Fault otherwise) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return Fault::NotADatabase;
    case SQLITE_CORRUPT:
      return Fault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Fault::InUse;
    default:
      return otherwise;
  }
}

// The first column of the first row of `sql` with `params` bound as texts;
// `rc` is SQLITE_ROW when there was a row.
QString FirstValue(sqlite3* db, const char* sql, std::initializer_list<const char*> params, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement st(raw);
  if (rc != SQLITE_OK) return QString();
  int index = 1;
  for (const char* p : params) sqlite3_bind_text(st.get(), index++, p, -1, SQLITE_STATIC);
  rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
}

// A table and one of its columns.
struct UserColumn {
  QString table;
  QString column;
};

// The tables of the user database that the program ships, each with its
// columns in order, as the SQL the build makes the file with creates them in
// a database in memory. Empty when that SQL could not be run, which leaves
// nothing to restore.
std::vector<UserColumn> ReadUserSchema() {
  int rc = SQLITE_OK;
  Connection db = Open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, rc);
  if (rc != SQLITE_OK) return {};
  const std::string sql(UserSchemaSql());
  if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return {};
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db.get(),
                     "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                     "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.rowid, c.cid",
                     -1, &raw, nullptr);
  Statement st(raw);
  std::vector<UserColumn> columns;
  while (st && sqlite3_step(st.get()) == SQLITE_ROW)
    columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))),
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)))});
  return columns;
}

const std::vector<UserColumn>& UserSchema() {
  static const std::vector<UserColumn> schema = ReadUserSchema();
  return schema;
}

// An empty file named after `target` in its folder, removed with the journal
// the engine may leave beside it, unless kept. While it lives it is marked
// and locked as a temporary being written (forms/temporaries.h), so that the
// next copy into the folder removes it only if this process is gone.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(const QString& target)
      : file_(QFileInfo(target).absoluteFilePath() + QStringLiteral(".XXXXXX")) {
    errno = 0;
    created_ = file_.open();
    if (!created_) {
      systemError_ = errno;
      return;
    }
    // Named now (Qt may make it nameless at first), for the engine to open.
    file_.fileName();
    // Kept open to hold the lock until the file is in place or gone: it is
    // closed only once the engine's connections to it are, as closing a
    // descriptor of a file drops the engine's locks on it.
    forms::MarkTemporary(static_cast<int>(file_.handle()), forms::kDatabaseCopyTemporary,
                         FileName(QFileInfo(target).fileName()).constData());
  }
  ~TemporaryCopy() {
    if (!kept_ && created_) QFile::remove(path() + QStringLiteral("-journal"));
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool created() const { return created_; }
  // Why the file could not be made: the system's reason (errno).
  int systemError() const { return systemError_; }
  QString path() const { return file_.fileName(); }
  // The file has been renamed into place: no longer a temporary. The mark
  // comes off only now, so that a copy ended at any step before (while it
  // waits for another program's lock on the target) leaves a temporary the
  // next copy removes.
  void keep() {
    forms::UnmarkTemporary(static_cast<int>(file_.handle()));
    kept_ = true;
    file_.setAutoRemove(false);
  }

 private:
  QTemporaryFile file_;
  bool created_ = false;
  bool kept_ = false;
  int systemError_ = 0;
};

// Copies the database `from` into the existing empty file `to`, the
// temporary copy of `final`: a failure to write it names `final`, the file
// the user knows.
Outcome Copy(const QString& from, const QString& to, const QString& final) {
  int rc = SQLITE_OK;
  Connection source = Open(from, SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return {FaultOf(rc, Fault::CannotOpen), from, Message(source.get())};
  Connection target = Open(to, SQLITE_OPEN_READWRITE, rc);
  if (rc != SQLITE_OK) return Unwritten(final, SystemErrorOf(target.get(), rc));

  sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
  if (backup == nullptr) return {Fault::CopyFailed, from, Message(target.get())};
  // All pages in one step, so the copy is one read transaction of the source.
  int attempts = 0;
  int systemError = 0;
  do {
    errno = 0;
    rc = sqlite3_backup_step(backup, -1);
    // The reason of a read or write the system refused, before any other call.
    systemError = errno;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
      if (++attempts >= kCopyAttempts) break;
      sqlite3_sleep(kCopyPauseMs);
    }
  } while (rc != SQLITE_DONE &&
           ((rc & 0xff) == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED));
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    // A full disk, or a write the system refused (the size it allows a file,
    // a disk error): the copy could not be written. A refused read is the
    // source's.
    if ((rc & 0xff) == SQLITE_FULL) return Unwritten(final, ENOSPC);
    if ((rc & 0xff) == SQLITE_IOERR) {
      const bool read = rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
      if (!read) return Unwritten(final, systemError);
      return {Fault::CopyFailed, from, QString::fromUtf8(sqlite3_errstr(rc)), systemError};
    }
    return {FaultOf(rc, Fault::CopyFailed), from, QString::fromUtf8(sqlite3_errstr(rc))};
  }
  if (finished != SQLITE_OK) return Unwritten(final, SystemErrorOf(target.get(), finished));

  // The program's files keep a rollback journal, whatever the source used.
  rc = sqlite3_exec(target.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Unwritten(final, SystemErrorOf(target.get(), rc));
  return {};
}

// Renames `replacement` over `target`. While the target is a readable
// database its write lock is held across the rename: no other program is then
// half-way through a write, and a journal left by a crash has been played back
// into the old file, so none is left to be played into the new one.
Outcome Replace(const QString& replacement, const QString& target) {
  const QFileInfo info(target);
  Connection guard;
  bool locked = false;
  if (info.exists()) {
    int rc = SQLITE_OK;
    guard = Open(target, SQLITE_OPEN_READWRITE, rc);
    if (rc == SQLITE_OK) rc = sqlite3_exec(guard.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY) return {Fault::InUse, target, Message(guard.get())};
    locked = rc == SQLITE_OK;
    if (!locked) guard.reset();
    QFile::setPermissions(replacement, QFile::permissions(target));
  }
  std::error_code ec;
  std::filesystem::rename(FileName(replacement).toStdString(), FileName(target).toStdString(), ec);
  if (ec) return Unwritten(target, ec.value());
  // The old file could not be read as a database: a journal beside it is a
  // leftover that must not be played into the new file.
  if (!locked) QFile::remove(target + QStringLiteral("-journal"));
  // The rename is durable once the folder's entry is on the disk too.
  forms::SyncFolder(info.absolutePath());
  return {};
}

// A column of a user table that the program does not know and that needs a
// value (NOT NULL without a default): every row the program stores in that
// table would be refused. Columns that take NULL or have a default are left
// alone.
Outcome ExtraColumnNeedingAValue(sqlite3* db, const QString& path, const std::vector<UserColumn>& schema) {
  QSet<QString> known;
  for (const UserColumn& c : schema) known.insert(c.table.toLower() + u'.' + c.column.toLower());
  QString table;
  for (const UserColumn& c : schema) {
    if (c.table == table) continue;
    table = c.table;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT name FROM pragma_table_info(?1) WHERE \"notnull\" <> 0 AND dflt_value IS NULL", -1, &raw,
        nullptr);
    Statement st(raw);
    if (rc != SQLITE_OK) return {FaultOf(rc, Fault::CannotOpen), path, Message(db)};
    const QByteArray tableName = table.toUtf8();
    sqlite3_bind_text(st.get(), 1, tableName.constData(), -1, SQLITE_STATIC);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      const QString column =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
      if (!known.contains(table.toLower() + u'.' + column.toLower()))
        return {Fault::ExtraColumn, path, QStringLiteral("%1.%2").arg(table, column)};
    }
    if (rc != SQLITE_DONE) return {FaultOf(rc, Fault::CannotOpen), path, Message(db)};
  }
  return {};
}

}  // namespace

QString Describe(const Outcome& outcome, int16_t idioma) {
  const QString file = QDir::toNativeSeparators(outcome.file);
  switch (outcome.fault) {
    case Fault::None:
      return QString();
    case Fault::CannotOpen:
      return TextOf(Text::CannotOpen, idioma).arg(file);
    case Fault::NotADatabase:
      return TextOf(Text::NotADatabase, idioma).arg(file);
    case Fault::Damaged:
      return TextOf(Text::Damaged, idioma).arg(file);
    case Fault::MissingTable:
      return TextOf(Text::MissingTable, idioma).arg(file, outcome.detail);
    case Fault::MissingColumn:
      return TextOf(Text::MissingColumn, idioma).arg(file, outcome.detail);
    case Fault::ExtraColumn:
      return TextOf(Text::ExtraColumn, idioma).arg(file, outcome.detail);
    case Fault::InUse:
      return TextOf(Text::InUse, idioma).arg(file);
    case Fault::CopyFailed:
      return TextOf(Text::CopyFailed, idioma).arg(file, SystemReason(outcome.systemError, idioma));
    case Fault::CannotWrite:
      return TextOf(Text::CannotWrite, idioma).arg(file, SystemReason(outcome.systemError, idioma));
    case Fault::UnreadableName:
      return TextOf(Text::UnreadableName, idioma).arg(file, outcome.detail);
  }
  return QString();
}

Outcome CheckUserDatabase(const QString& path) {
  if (!QFileInfo(path).isFile()) return {Fault::CannotOpen, path, QString()};
  int rc = SQLITE_OK;
  Connection db = Open(path, SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return {FaultOf(rc, Fault::CannotOpen), path, Message(db.get())};

  const QString integrity = FirstValue(db.get(), "PRAGMA integrity_check", {}, rc);
  if (rc != SQLITE_ROW) return {FaultOf(rc, Fault::CannotOpen), path, Message(db.get())};
  if (integrity != u"ok") return {Fault::Damaged, path, integrity};

  const std::vector<UserColumn>& schema = UserSchema();
  if (schema.empty()) return {Fault::CopyFailed, path, QStringLiteral("no schema to check against")};
  QString table;
  for (const UserColumn& c : schema) {
    const QByteArray tableName = c.table.toUtf8();
    const QByteArray columnName = c.column.toUtf8();
    if (c.table != table) {
      table = c.table;
      FirstValue(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                 {tableName.constData()}, rc);
      if (rc == SQLITE_DONE) return {Fault::MissingTable, path, c.table};
      if (rc != SQLITE_ROW) return {FaultOf(rc, Fault::CannotOpen), path, Message(db.get())};
    }
    FirstValue(db.get(), "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
               {tableName.constData(), columnName.constData()}, rc);
    if (rc == SQLITE_DONE)
      return {Fault::MissingColumn, path, QStringLiteral("%1.%2").arg(c.table, c.column)};
    if (rc != SQLITE_ROW) return {FaultOf(rc, Fault::CannotOpen), path, Message(db.get())};
  }
  return ExtraColumnNeedingAValue(db.get(), path, schema);
}

Outcome CopyUserDatabase(const QString& from, const QString& to) {
  if (const QString unreadable = forms::UnreadableNamePart(to); !unreadable.isEmpty())
    return {Fault::UnreadableName, to, unreadable};
  // The copies a backup or a restore killed midway left in the folder.
  forms::RemoveStaleTemporaries(QFileInfo(to).absolutePath(), forms::kDatabaseCopyTemporary);
  TemporaryCopy copy(to);
  if (!copy.created()) return Unwritten(to, copy.systemError());
  Outcome outcome = Copy(from, copy.path(), to);
  if (!outcome.ok()) return outcome;
  outcome = CheckUserDatabase(copy.path());
  if (!outcome.ok()) {
    // What is wrong with the copy is wrong with its source.
    outcome.file = from;
    return outcome;
  }
  outcome = Replace(copy.path(), to);
  if (outcome.ok()) copy.keep();
  return outcome;
}

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo fa(a);
  const QFileInfo fb(b);
  return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

}  // namespace bosko
