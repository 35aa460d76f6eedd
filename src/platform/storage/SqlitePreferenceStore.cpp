#include "platform/storage/SqlitePreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/services/Log.h"
#include "platform/storage/PreferenceWriter.h"
#include "platform/storage/SqliteHandles.h"

namespace ws {
namespace {

// How long opening waits for another copy of the game that holds the file for a moment.
constexpr int kOpenBusyTimeoutMs = 250;
// SQLite's own names for the files beside a WAL database.
constexpr const char* kWalSuffix = "-wal";
constexpr const char* kShmSuffix = "-shm";

// The value column has no declared type, so SQLite keeps ints as ints and text as text, even
// text made of digits.
constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";

struct OpenAttempt {
  SqliteDb db;
  std::string error;
  // Another program holds the file: it is not damaged, so it must not be moved aside.
  bool busy = false;
};

OpenAttempt Failed(sqlite3* db, int rc) {
  OpenAttempt attempt;
  attempt.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  attempt.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  return attempt;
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

// Reads every row into `values`; rows without a key or whose value is neither a 32-bit int nor
// text are counted in `skipped` and left out.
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

OpenAttempt TryOpen(const std::string& path, PreferenceValues* values, int* skipped) {
  sqlite3* raw = nullptr;
  const int open_rc = sqlite3_open_v2(
      path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
      nullptr);
  SqliteDb db(raw);
  if (open_rc != SQLITE_OK) return Failed(raw, open_rc);
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

  std::string answer;
  if (int rc = QueryText(raw, "PRAGMA quick_check", &answer); rc != SQLITE_OK) {
    return Failed(raw, rc);
  }
  if (answer != "ok") {
    // The report has one line per problem; the log wants one line in all.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    return {nullptr, "integrity check failed: " + answer, false};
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
  if (int rc = LoadAll(raw, values, skipped); rc != SQLITE_OK) return Failed(raw, rc);
  return {std::move(db), "", false};
}

// Moves `path` (and its WAL, which belongs to it) out of the way; true when the name is free.
bool MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const std::string bad_path = path + kDamagedFileSuffix;
  fs::rename(path, bad_path, ignored);
  // "<name>.bad-wal" is where SQLite looks for the WAL of "<name>.bad", should anyone open it.
  if (fs::exists(path + kWalSuffix, ignored)) {
    fs::rename(path + kWalSuffix, bad_path + kWalSuffix, ignored);
  }
  fs::remove(path + kWalSuffix, ignored);
  fs::remove(path + kShmSuffix, ignored);
  return !fs::exists(path, ignored);
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
  Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  EndFrame();
  writer_.reset();
}

void SqlitePreferenceStore::Open() {
  // Only a file that was there can be damaged; a missing folder is a different failure.
  std::error_code ignored;
  const bool file_exists = std::filesystem::exists(path_, ignored);
  int skipped = 0;
  OpenAttempt attempt = TryOpen(path_, &values_, &skipped);
  if (attempt.db == nullptr && !attempt.busy && file_exists) {
    values_.Clear();
    skipped = 0;
    if (MoveAside(path_)) {
      Log::Error("Preference store " + path_ + " is damaged or unreadable (" + attempt.error +
                 "); moved it to " + path_ + kDamagedFileSuffix +
                 " and starting with empty preferences");
      attempt = TryOpen(path_, &values_, &skipped);
    } else {
      Log::Error("Preference store " + path_ + " is damaged or unreadable (" + attempt.error +
                 ") and could not be moved aside");
    }
  }
  if (skipped > 0) {
    Log::Error("Ignored " + std::to_string(skipped) + " preference entries in " + path_ +
               " whose values are neither a whole number nor text");
  }
  if (attempt.db == nullptr) {
    Log::Error("Could not open preference store " + path_ + " (" + attempt.error +
               "); preferences are kept in memory only this run");
    return;
  }
  writer_ = std::make_unique<PreferenceWriter>(std::move(attempt.db), path_);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int fallback) const {
  return values_.GetInt(key, fallback);
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& fallback) const {
  return values_.GetString(key, fallback);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.Has(key); }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  values_.Set(key, value);
  if (writer_ != nullptr) pending_.Set(key, value);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_.Set(key, value);
  if (writer_ != nullptr) pending_.Set(key, value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  values_.Erase(key);
  if (writer_ != nullptr) pending_.Delete(key);
}

void SqlitePreferenceStore::DeleteAll() {
  values_.Clear();
  if (writer_ != nullptr) pending_.DeleteAll();
}

void SqlitePreferenceStore::EndFrame() {
  if (writer_ == nullptr || pending_.Empty()) return;
  writer_->Submit(std::exchange(pending_, {}));
}

void SqlitePreferenceStore::Flush() {
  if (writer_ == nullptr) return;
  EndFrame();
  writer_->WaitUntilOnDisk();
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& data_dir) {
  return std::make_unique<SqlitePreferenceStore>(
      (std::filesystem::path(data_dir) / kPreferenceFileName).string());
}

}  // namespace ws
