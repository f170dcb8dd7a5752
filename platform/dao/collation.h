// The Spanish collation: blind to case and accents, Ñ after N. Registered
// on every connection under its name and named in statements ("ORDER BY x
// COLLATE ES"), never in the schema, so the files stay readable by other
// SQLite tools.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace dao {

// Name of the Spanish collation registered on every connection.
inline constexpr const char* SpanishCollation = "ES";

// Compares two UTF-8 texts by the Spanish collation: <0, 0 or >0.
int CompareSpanish(std::string_view a, std::string_view b);

// Appends to `key` the sort key of a text: bytes whose plain order (the
// shorter first when one begins the other) is the order of CompareSpanish,
// equal keys for texts it holds equal. Sorting many texts by their keys,
// made once each, spares weighing the texts again at every comparison.
void AppendSpanishSortKey(std::string& key, std::string_view text);

namespace detail {

// Registers the collation on a connection; the engine's result code.
int RegisterSpanishCollation(sqlite3* db);

}  // namespace detail

}  // namespace dao
