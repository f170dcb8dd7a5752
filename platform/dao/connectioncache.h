// The connections of a thread and what they keep between uses: each
// connection its prepared statements, and the thread the connections that a
// Database has closed, for the next open of the same file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace dao::detail {

// A connection with the prepared statements it keeps for the next use of the
// same text: preparing a statement costs more than running most of the data
// server's statements. A statement handed out is bound to nothing; one given
// back is reset and kept, one per text. Closing the connection finalizes the
// kept statements; a statement still handed out keeps the connection alive
// until it is finalized (close_v2).
class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* db() const { return db_; }

  // A statement for the text; `slot` receives where to give it back, or
  // nullptr when it is not to be kept.
  sqlite3_stmt* take(std::string_view sql, sqlite3_stmt**& slot);
  void giveBack(sqlite3_stmt* stmt, sqlite3_stmt** slot);

  // Nothing running: no statement handed out, none busy, no transaction.
  bool quiet() const;

  // A connection to reference data reads its file without locks and never
  // looks for changes of it itself (SQLite's "immutable"): it serves again
  // only while the file is as it was when the connection opened it, down to
  // the change counter in its header, which every write of the engine moves.
  void markImmutable(uint32_t changeCounter) {
    immutable_ = true;
    counter_ = changeCounter;
  }
  bool immutable() const { return immutable_; }
  uint32_t changeCounter() const { return counter_; }

 private:
  // Enough for every statement text of the data server.
  static constexpr size_t kMaximum = 128;
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>> kept_;
  int handedOut_ = 0;
  bool immutable_ = false;
  uint32_t counter_ = 0;
};

// The change counter in the header of the connection's database file (bytes
// 24 to 27), read from the file past the engine's cache; false when it cannot
// be read.
bool ReadChangeCounter(sqlite3* db, uint32_t& counter);

// A statement taken from a connection for one use, given back at the end.
class StatementLease {
 public:
  StatementLease(Connection& c, std::string_view sql) : c_(c), stmt_(c.take(sql, slot_)) {}
  ~StatementLease() { c_.giveBack(stmt_, slot_); }
  StatementLease(const StatementLease&) = delete;
  StatementLease& operator=(const StatementLease&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  Connection& c_;
  sqlite3_stmt** slot_ = nullptr;
  sqlite3_stmt* stmt_;
};

// The file a path names and the marks that any change of it moves: its size
// and its times of last change of content and of status (a write, a
// truncation, a change of its permissions).
struct FileState {
  uint64_t dev = 0;
  uint64_t ino = 0;
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds
  int64_t changed = 0;   // nanoseconds
  bool sameFile(const FileState& o) const { return dev == o.dev && ino == o.ino; }
  bool operator==(const FileState&) const = default;
};

// What the path names now; false when it names nothing.
bool ReadFileState(const std::string& path, FileState& state);

// A connection of this thread kept idle for this file, opened with these
// flags, or nothing; `file` receives the state of the file now, and
// `unchanged` whether nothing has changed the file since the connection was
// kept: then it is still the database the connection last read, in the
// journal mode it had. An immutable connection is handed out only unchanged.
std::shared_ptr<Connection> TakeIdleConnection(const std::string& path, int flags, FileState& file,
                                               bool& unchanged);

// Keeps a closed Database's connection for the next open of the same file
// when it is as a fresh one would be; else, or once the thread is ending, it
// closes. `opened` is the state of the file when the Database opened; when
// the connection wrote nothing it stands for the file as the connection
// leaves it (a change by anyone else since makes the next open check the
// file again).
void KeepIdleConnection(std::shared_ptr<Connection> c, const std::string& path, int flags,
                        const FileState& opened, bool wrote);

}  // namespace dao::detail
