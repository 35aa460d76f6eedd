#pragma once
// Owning handles for SQLite connections and statements, so no path out of a function leaks one.
#include <sqlite3.h>

#include <memory>

namespace ws {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// A prepared statement, or an empty handle when SQLite refuses the text.
inline SqliteStatement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return SqliteStatement(statement);
}

}  // namespace ws
