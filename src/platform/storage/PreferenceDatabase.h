#pragma once
// Opening the preference database file, shared by the store (at start) and its writer thread
// (when it tries again, or makes a deleted file anew). Failures are sorted by what they mean:
// only real damage may move a player's file aside; a read-only, locked, full or failing disk
// keeps it.
#include <string>

#include "platform/storage/PreferenceValues.h"
#include "platform/storage/SqliteHandles.h"

namespace ws {

struct DatabaseOpen {
  SqliteDb db;  // empty when the open failed
  std::string error;
  // The file is not a database or its pages are damaged; anything else leaves it alone.
  bool corrupt = false;
};

// True for SQLite's codes for a damaged file.
bool IsCorruption(int rc);

// A connection for writing, in WAL mode with the prefs table. `create` lets it make a missing
// file; `check` runs the quick integrity check first. A file that opens but only for reading
// is refused (its writes would all fail).
DatabaseOpen OpenForWriting(const std::string& path, bool create, bool check);

// Reads every row into `values`; rows without a key or whose value is neither a 32-bit int nor
// text are counted in `skipped` and left out. SQLITE_OK when the whole table was read.
int LoadAll(sqlite3* db, PreferenceValues* values, int* skipped);

// Reads the values of a file that cannot be opened for writing: first as a plain reader, then,
// when even that is refused (a read-only folder, a lock held by another program), without
// taking locks. True when the table was read.
bool ReadWithoutWriting(const std::string& path, PreferenceValues* values, int* skipped,
                        std::string* error);

}  // namespace ws
