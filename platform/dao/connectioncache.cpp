#include "dao/connectioncache.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "dao/recordset.h"

namespace dao::detail {

// ------------------------------------------------------------- connection

Connection::~Connection() {
  for (auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

sqlite3_stmt* Connection::take(std::string_view sql, sqlite3_stmt**& slot) {
  auto it = kept_.find(sql);
  if (it == kept_.end() && kept_.size() < kMaximum) it = kept_.emplace(std::string(sql), nullptr).first;
  slot = it != kept_.end() ? &it->second : nullptr;
  sqlite3_stmt* stmt =
      slot != nullptr && *slot != nullptr ? std::exchange(*slot, nullptr) : Prepare(db_, sql).release();
  ++handedOut_;
  return stmt;
}

void Connection::giveBack(sqlite3_stmt* stmt, sqlite3_stmt** slot) {
  --handedOut_;
  if (slot != nullptr && *slot == nullptr) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    *slot = stmt;
  } else {
    sqlite3_finalize(stmt);
  }
}

bool Connection::quiet() const {
  if (handedOut_ != 0 || sqlite3_get_autocommit(db_) == 0) return false;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s != nullptr; s = sqlite3_next_stmt(db_, s))
    if (sqlite3_stmt_busy(s) != 0) return false;
  return true;
}

bool ReadChangeCounter(sqlite3* db, uint32_t& counter) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
      file->pMethods == nullptr)
    return false;
  unsigned char b[4];
  if (file->pMethods->xRead(file, b, sizeof b, 24) != SQLITE_OK) return false;
  counter = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
            static_cast<uint32_t>(b[2]) << 8 | static_cast<uint32_t>(b[3]);
  return true;
}

bool ReadFileState(const std::string& path, FileState& state) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  state.dev = static_cast<uint64_t>(st.st_dev);
  state.ino = static_cast<uint64_t>(st.st_ino);
  state.size = static_cast<int64_t>(st.st_size);
  state.modified = ns(st.st_mtim);
  state.changed = ns(st.st_ctim);
  return true;
}

// ------------------------------------------------------ idle connections

namespace {

// Connections that a Database of this thread has closed, kept open for the
// next Database of the same file. Opening a file costs far more than the work
// of most members of the data server, which opens and closes its files on
// every call: the engine reads and parses the whole schema anew each time.
// A kept connection holds no lock, no transaction and no running statement;
// it is handed out again only for the same path and mode while the path still
// names the very file it has open (which cannot be reused while it is held);
// an immutable one only while the file is unchanged since it opened it.
// A Database made from it goes through the same checks as a fresh one,
// unless the file is unchanged since the connection was kept (same size and
// times of change): then it is the database the connection last read, in
// the journal mode it had, and taking and releasing a read lock to check its
// header again would only cost a round of calls to the system. The engine
// itself notices changes made to the file meanwhile by anyone else.
class IdleConnections {
 public:
  IdleConnections() = default;
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  ~IdleConnections();

  // A kept connection to this file, or nothing; `file` receives the state of
  // the file now, `unchanged` whether it is the state the connection was
  // kept with.
  std::shared_ptr<Connection> take(const std::string& path, int flags, FileState& file, bool& unchanged) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].path != path || entries_[i].flags != flags) continue;
      Entry e = std::move(entries_[i]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!ReadFileState(path, file) || !file.sameFile(e.file)) continue;
      unchanged = file == e.file;
      if (e.connection->immutable()) {
        uint32_t counter = 0;
        if (!unchanged || !ReadChangeCounter(e.connection->db(), counter) ||
            counter != e.connection->changeCounter())
          continue;
      }
      // A file that has become write-protected gets a fresh open, which
      // refuses it; a change of its permissions changes its status time.
      if (!unchanged && (flags & SQLITE_OPEN_READWRITE) != 0 && ::access(path.c_str(), W_OK) != 0) continue;
      return std::move(e.connection);
    }
    return nullptr;
  }

  // Keeps the connection when it is as a fresh one would be; else it closes.
  void keep(std::shared_ptr<Connection> c, const std::string& path, int flags, const FileState& opened,
            bool wrote) {
    if (!Reusable(*c)) return;
    FileState file = opened;
    // The file as the connection's writes leave it; a path that names
    // another file by now leaves the connection nothing to serve.
    if (wrote && (!ReadFileState(path, file) || !file.sameFile(opened))) return;
    if (entries_.size() == kMaximum) entries_.erase(entries_.begin());
    entries_.push_back(Entry{path, flags, file, std::move(c)});
  }

 private:
  struct Entry {
    std::string path;
    int flags;
    FileState file;
    std::shared_ptr<Connection> connection;
  };
  static constexpr size_t kMaximum = 4;

  // Nothing running, no temporary or attached database, and no write-ahead
  // log (a connection turned to one keeps it while open, and the file would
  // stay in that mode). The journal mode is set again when the connection is
  // reused for writing a file changed meanwhile.
  static bool Reusable(Connection& c) {
    if (!c.quiet()) return false;
    if (sqlite3_db_name(c.db(), 2) != nullptr) return false;
    sqlite3_file* temp = nullptr;
    if (sqlite3_file_control(c.db(), "temp", SQLITE_FCNTL_FILE_POINTER, &temp) == SQLITE_OK) return false;
    return !InWalMode(c.db());
  }

  // A checkpoint tells -1 frames of log for a database that has none; it
  // asks nothing of the system then, where a look for the log file would.
  static bool InWalMode(sqlite3* db) {
    int frames = -1;
    int copied = -1;
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) != SQLITE_OK)
      return true;
    return frames != -1;
  }

  std::vector<Entry> entries_;  // the most recently kept last
};

// Set once the thread's idle connections are gone: a Database closed later in
// the thread's end (by another thread-local object) simply closes. A plain
// flag, so that it can still be read then.
thread_local bool idleGone = false;

IdleConnections::~IdleConnections() { idleGone = true; }

IdleConnections* Idle() {
  if (idleGone) return nullptr;
  thread_local IdleConnections idle;
  return &idle;
}

}  // namespace

std::shared_ptr<Connection> TakeIdleConnection(const std::string& path, int flags, FileState& file,
                                               bool& unchanged) {
  unchanged = false;
  IdleConnections* idle = Idle();
  return idle != nullptr ? idle->take(path, flags, file, unchanged) : nullptr;
}

void KeepIdleConnection(std::shared_ptr<Connection> c, const std::string& path, int flags,
                        const FileState& opened, bool wrote) {
  if (IdleConnections* idle = Idle()) idle->keep(std::move(c), path, flags, opened, wrote);
}

}  // namespace dao::detail
