// The Spanish collation: blind to case and accents, Ñ after N. Registered
// on every connection under its name and named in statements ("ORDER BY x
// COLLATE ES"), never in the schema, so the files stay readable by other
// SQLite tools.
#pragma once

#include <string_view>

struct sqlite3;

namespace dao {

// Name of the Spanish collation registered on every connection.
inline constexpr const char* SpanishCollation = "ES";

// Compares two UTF-8 texts by the Spanish collation: <0, 0 or >0.
int CompareSpanish(std::string_view a, std::string_view b);

namespace detail {

// Registers the collation on a connection; the engine's result code.
int RegisterSpanishCollation(sqlite3* db);

}  // namespace detail

}  // namespace dao
