#include "platform/storage/PreferenceDatabase.h"

#include <algorithm>
#include <limits>

#include "platform/services/Log.h"

namespace ws {
namespace {

// How long opening waits for another copy of the game that holds the file for a moment.
constexpr int kOpenBusyTimeoutMs = 250;

// The value column has no declared type, so SQLite keeps ints as ints and text as text, even
// text made of digits.
constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
// Reading a file without locks or its WAL: for a folder that is read-only or a file locked by
// another program. What was last folded into the file is what it gives.
constexpr const char* kNoLockUriPrefix = "file:";
constexpr const char* kNoLockUriSuffix = "?immutable=1";

DatabaseOpen Failed(sqlite3* db, int rc) {
  DatabaseOpen result;
  result.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  result.corrupt = IsCorruption(rc);
  return result;
}

// Runs a statement that answers with one text row, such as a PRAGMA; gives its first column.
int QueryText(sqlite3* db, const char* sql, std::string* answer) {
  SqliteStatement statement = Prepare(db, sql);
  if (statement == nullptr) return sqlite3_errcode(db);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  *answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  return SQLITE_OK;
}

// Escapes what a URI path cannot hold as it is.
std::string UriPath(const std::string& path) {
  std::string uri;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(c >> 4) & 0xf];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

bool ReadWith(const std::string& name, int flags, PreferenceValues* values, int* skipped,
              std::string* error) {
  sqlite3* raw = nullptr;
  const int open_rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteDb db(raw);
  if (open_rc != SQLITE_OK) {
    *error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(open_rc);
    return false;
  }
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
  PreferenceValues read;
  int read_skipped = 0;
  if (LoadAll(raw, &read, &read_skipped) != SQLITE_OK) {
    *error = sqlite3_errmsg(raw);
    return false;
  }
  *values = std::move(read);
  *skipped = read_skipped;
  return true;
}

}  // namespace

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

DatabaseOpen OpenForWriting(const std::string& path, bool create, bool check) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  const int open_rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  SqliteDb db(raw);
  if (open_rc != SQLITE_OK) return Failed(raw, open_rc);
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return {nullptr, "the file is read-only", false};
  }

  std::string answer;
  if (check) {
    if (int rc = QueryText(raw, "PRAGMA quick_check", &answer); rc != SQLITE_OK) {
      return Failed(raw, rc);
    }
    if (answer != "ok") {
      // The report has one line per problem; the log wants one line in all.
      std::replace(answer.begin(), answer.end(), '\n', ' ');
      return {nullptr, "integrity check failed: " + answer, true};
    }
  }
  if (int rc = QueryText(raw, "PRAGMA journal_mode=WAL", &answer); rc != SQLITE_OK) {
    return Failed(raw, rc);
  }
  if (answer != "wal") Log::Info("Preference store " + path + " runs in " + answer + " mode");
  // Commits in WAL mode survive the game crashing without waiting for the disk; Flush()'s
  // checkpoint is what reaches the disk. Checkpoints run only on the writer thread.
  sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_wal_autocheckpoint(raw, 0);
  if (int rc = sqlite3_exec(raw, kCreateTableSql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return Failed(raw, rc);
  }
  return {std::move(db), "", false};
}

int LoadAll(sqlite3* db, PreferenceValues* values, int* skipped) {
  SqliteStatement statement = Prepare(db, kSelectAllSql);
  if (statement == nullptr) return sqlite3_errcode(db);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* key_text = sqlite3_column_text(statement.get(), 0);
    if (key_text == nullptr) {
      ++*skipped;
      continue;
    }
    const std::string key(reinterpret_cast<const char*>(key_text),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
    switch (sqlite3_column_type(statement.get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement.get(), 1);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
          ++*skipped;
        } else {
          values->Set(key, static_cast<int>(number));
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = sqlite3_column_text(statement.get(), 1);
        values->Set(key, std::string(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(
                                         sqlite3_column_bytes(statement.get(), 1))));
        break;
      }
      default:
        ++*skipped;
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool ReadWithoutWriting(const std::string& path, PreferenceValues* values, int* skipped,
                        std::string* error) {
  if (ReadWith(path, SQLITE_OPEN_READONLY, values, skipped, error)) return true;
  const std::string uri = kNoLockUriPrefix + UriPath(path) + kNoLockUriSuffix;
  return ReadWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values, skipped, error);
}

}  // namespace ws
