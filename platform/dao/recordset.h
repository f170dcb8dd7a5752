// Statements and the forward-only recordset that reads a query's rows. A
// statement text holds exactly one statement; every value reaches it as a
// bound parameter.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "automation/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

using automation::Variant;

class Database;

namespace detail {

class Connection;

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Prepares exactly one statement; a second statement in the text is refused
// (misuse), so a text can never smuggle in another command.
StatementPtr Prepare(sqlite3* db, std::string_view sql);

// Binds the values in order (?1, ?2, ...): Empty and Null to NULL; Boolean to
// -1 or 0; Byte, Integer and Long to integers; Single to the double of its
// value; Double; String to UTF-8 text. An Array or Object raises a type
// mismatch; a number of values other than the statement's parameters raises.
// Texts are copied into the statement unless `whileRunning`: then the
// statement reads them from `params`, which must outlive its run.
enum class TextBinding { Copied, WhileRunning };
void Bind(sqlite3* db, sqlite3_stmt* stmt, std::string_view sql, const std::vector<Variant>& params,
          TextBinding texts = TextBinding::Copied);

}  // namespace detail

// A forward-only recordset. A fresh recordset stands on its first row (or at
// EOF when there is none). It may outlive its Database object: the connection
// is released when the last of the two goes.
class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  bool eof() const { return eof_; }
  void moveNext();
  void close();

  int fieldCount() const;
  // The value of a field of the current row: Null for SQL NULL, Long for an
  // integer that fits 32 bits (else Double), Double for a real, String for text.
  Variant field(int index) const;
  Variant field(std::string_view name) const;  // name ignoring case; raises when unknown
  // The field of the current row holds a text, which field() gives as a
  // String as it gives bytes.
  bool isText(int index) const;
  // The bytes of a text field of the current row without a copy, valid until
  // the recordset moves or closes.
  std::string_view text(int index) const;

 private:
  friend class Database;
  Recordset(sqlite3_stmt* stmt, std::weak_ptr<detail::Connection> owner, sqlite3_stmt** slot);
  void step();
  // Raises unless the current row has a field `index`.
  void checkField(int index) const;
  sqlite3_stmt* stmt_ = nullptr;
  // Where the statement goes back when the recordset closes.
  std::weak_ptr<detail::Connection> owner_;
  sqlite3_stmt** slot_ = nullptr;
  bool eof_ = true;
};

}  // namespace dao
