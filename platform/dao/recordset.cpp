/*
 * Prepare turns a statement text into one prepared statement and refuses any second statement in
 * it, and Bind puts a list of Variants on that statement's parameters. Recordset walks the rows of
 * a statement it borrows from a connection, holding it through a weak owner and a slot.
 * Construction steps once, so a new recordset already stands on its first row. close() hands the
 * statement back to a live connection, or finalizes it if that connection is gone. Every field
 * read first checks that there is a current row and that the index is in range.
 */
#include "dao/recordset.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "automation/object.h"
#include "dao/connectioncache.h"
#include "dao/errors.h"

namespace dao {

using automation::Error;
using automation::VarType;
using detail::BeforeCall;
using detail::EngineError;
using detail::ErrorNumber;
using detail::kSource;
using detail::MisuseError;

// ------------------------------------------------------------- statements

namespace detail {

void StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

StatementPtr Prepare(sqlite3* db, std::string_view sql) {
  // The engine takes the text's length as an int, so a longer text is refused before that length
  // could overflow.
  if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw MisuseError("Statement too long");
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  KeptErrnos before = BeforeCall(db);
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
  // The statement is owned at once, so any check below that raises finalizes it.
  StatementPtr stmt(raw);
  if (rc != SQLITE_OK) throw EngineError(db, rc, sql, before);
  if (!stmt) throw MisuseError("No statement in: " + std::string(sql));
  const char* end = sql.data() + sql.size();
  // Each remaining piece of the text is prepared in turn. Whitespace or a comment yields no
  // statement and moves on; for example, "SELECT 1; " leaves " ", which prepares to nothing and
  // ends the loop.
  while (tail != nullptr && tail < end) {
    sqlite3_stmt* extra = nullptr;
    const char* next = nullptr;
    before = BeforeCall(db);
    rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &extra, &next);
    StatementPtr guard(extra);
    if (rc != SQLITE_OK) throw EngineError(db, rc, sql, before);
    if (extra != nullptr) throw MisuseError("More than one statement in: " + std::string(sql));
    // A prepare that consumed none of the text would repeat forever.
    if (next == tail) break;
    tail = next;
  }
  return stmt;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, std::string_view sql, const std::vector<Variant>& params,
          TextBinding texts) {
  int expected = sqlite3_bind_parameter_count(stmt);
  // A wrong count raises before anything is bound. For example, two parameters given three values
  // gives number 3025 (3000 + SQLITE_RANGE).
  if (static_cast<size_t>(expected) != params.size())
    throw Error(ErrorNumber(SQLITE_RANGE), kSource,
                std::to_string(expected) + " parameters expected, " + std::to_string(params.size()) +
                    " given in: " + std::string(sql));
  for (size_t i = 0; i < params.size(); ++i) {
    const Variant& v = params[i];
    // Engine parameters count from 1.
    int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    switch (v.type()) {
      case VarType::Empty:
      case VarType::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
      case VarType::Boolean:  // stored as the platform stores True: -1
        rc = sqlite3_bind_int64(stmt, index, v.toBool() ? -1 : 0);
        break;
      case VarType::Byte:
      case VarType::Integer:
      case VarType::Long:
        rc = sqlite3_bind_int64(stmt, index, v.toLong());
        break;
      case VarType::Single:
        rc = sqlite3_bind_double(stmt, index, static_cast<double>(v.toSingle()));
        break;
      case VarType::Double:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
      case VarType::String: {
        const std::string& s = v.text();
        // SQLITE_STATIC makes the engine read the caller's bytes in place, so the texts must
        // outlive the run. SQLITE_TRANSIENT copies them first.
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(),
                                 texts == TextBinding::WhileRunning ? SQLITE_STATIC : SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
      }
      case VarType::Array:
      case VarType::Object:
        throw Error(automation::err::TypeMismatch, kSource,
                    "Type mismatch: parameter " + std::to_string(index) + " in: " + std::string(sql));
    }
    // Binding reads and writes no file.
    if (rc != SQLITE_OK) throw EngineError(db, rc, sql, {});
  }
}

}  // namespace detail

// --------------------------------------------------------------- Recordset

Recordset::Recordset(sqlite3_stmt* stmt, std::weak_ptr<detail::Connection> owner, sqlite3_stmt** slot)
    : stmt_(stmt), owner_(std::move(owner)), slot_(slot) {
  // Stepping here means eof() is right before the first moveNext.
  step();
}

Recordset::Recordset(Recordset&& o) noexcept
    : stmt_(std::exchange(o.stmt_, nullptr)),
      owner_(std::move(o.owner_)),
      slot_(std::exchange(o.slot_, nullptr)),
      eof_(std::exchange(o.eof_, true)) {}

Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    // The statement held until now goes back first; otherwise it would be lost.
    close();
    stmt_ = std::exchange(o.stmt_, nullptr);
    owner_ = std::move(o.owner_);
    slot_ = std::exchange(o.slot_, nullptr);
    eof_ = std::exchange(o.eof_, true);
  }
  return *this;
}

Recordset::~Recordset() { close(); }

void Recordset::step() {
  sqlite3* db = sqlite3_db_handle(stmt_);
  const detail::KeptErrnos before = BeforeCall(db);
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    eof_ = false;
    return;
  }
  eof_ = true;
  if (rc == SQLITE_DONE) return;
  // The error is built before close(), while the statement's text and the connection's message
  // still describe the failure.
  Error e = EngineError(db, rc, sqlite3_sql(stmt_), before);
  close();
  throw e;
}

void Recordset::moveNext() {
  if (eof_) throw MisuseError("No current record");
  step();
}

void Recordset::close() {
  if (stmt_ != nullptr) {
    // Back to its connection for the next use, or finalized when the
    // connection has been closed meanwhile.
    if (std::shared_ptr<detail::Connection> owner = owner_.lock())
      owner->giveBack(stmt_, slot_);
    else
      sqlite3_finalize(stmt_);
  }
  // These are cleared in every case, so a second close() or the destructor does nothing.
  stmt_ = nullptr;
  slot_ = nullptr;
  owner_.reset();
  eof_ = true;
}

int Recordset::fieldCount() const { return stmt_ != nullptr ? sqlite3_column_count(stmt_) : 0; }

Variant Recordset::field(int index) const {
  checkField(index);
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL:
      return Variant(automation::Null);
    case SQLITE_INTEGER: {
      sqlite3_int64 i = sqlite3_column_int64(stmt_, index);
      // For example, 2147483648 is outside the 32-bit range and comes back as the Double
      // 2147483648.0.
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(i));
      return Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt_, index));
    default: {  // text (and a blob, read as its bytes)
      // The bytes are read as stored, with their length. A missing pointer, as for an empty value,
      // gives an empty String.
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
      int n = sqlite3_column_bytes(stmt_, index);
      return Variant(std::string(p != nullptr ? p : "", static_cast<size_t>(n)));
    }
  }
}

void Recordset::checkField(int index) const {
  if (eof_) throw MisuseError("No current record");
  // Field indexes count from 0, unlike parameters.
  if (index < 0 || index >= fieldCount())
    throw Error(ErrorNumber(SQLITE_RANGE), kSource,
                "Item not found in this collection: field " + std::to_string(index));
}

bool Recordset::isText(int index) const {
  checkField(index);
  return sqlite3_column_type(stmt_, index) == SQLITE_TEXT;
}

std::string_view Recordset::text(int index) const {
  checkField(index);
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  // The view points into the engine's memory for the current row.
  return p != nullptr ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)))
                      : std::string_view();
}

Variant Recordset::field(std::string_view name) const {
  int n = fieldCount();
  // The first matching column wins, so with duplicate names the lowest index is read.
  for (int i = 0; i < n; ++i) {
    const char* col = sqlite3_column_name(stmt_, i);
    if (col != nullptr && automation::EqualsIgnoringCase(col, name)) return field(i);
  }
  throw Error(ErrorNumber(SQLITE_RANGE), kSource, "Item not found in this collection: " + std::string(name));
}

}  // namespace dao
