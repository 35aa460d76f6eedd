/*
 * Keeps preferences in values_, which answers reads, and passes changes on to a PreferenceWriter.
 * Open loads the file and decides whether there will be a writer; a null writer_ is how the rest
 * of the class knows that this run is memory only. A setter updates values_ at once and records
 * the same change in pending_, which EndFrame hands over as one batch. Flush and the destructor
 * call EndFrame first, so the current frame's changes are included in what they wait for.
 */
#include "platform/storage/SqlitePreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/services/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/PreferenceDatabase.h"
#include "platform/storage/PreferenceWriter.h"
#include "platform/storage/SqliteHandles.h"

namespace ws {
namespace {

// SQLite's own names for the files beside a WAL database.
constexpr const char* kWalSuffix = "-wal";
constexpr const char* kShmSuffix = "-shm";

// Moves `path` (and its WAL, which belongs to it) to a free "<name>.bad[.n]"; gives that name.
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  // The main file moves first; if that fails, its WAL and shared-memory file stay where they are,
  // still matching it.
  std::optional<std::string> bad_path = MoveAsideToFreeName(path, kDamagedFileSuffix, error);
  if (!bad_path) return std::nullopt;
  std::error_code ignored;
  // "<name>.bad-wal" is where SQLite looks for the WAL of "<name>.bad", should anyone open it.
  if (fs::exists(path + kWalSuffix, ignored)) {
    fs::rename(path + kWalSuffix, *bad_path + kWalSuffix, ignored);
  }
  // After a successful rename the WAL is already gone and this does nothing. If the rename failed,
  // a WAL left under the old name would sit beside the new database, where SQLite looks for that
  // database's own WAL. The -shm file is only an index that SQLite rebuilds.
  fs::remove(path + kWalSuffix, ignored);
  fs::remove(path + kShmSuffix, ignored);
  return bad_path;
}

}  // namespace

// A failure in Open does not stop construction; the store then works from memory with writer_ left
// null.
SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
  Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // Hands over the last changes before the writer goes; its destructor joins the thread after a
  // final commit attempt.
  EndFrame();
  writer_.reset();
}

void SqlitePreferenceStore::Open() {
  // Only a file that was there can be damaged; a missing folder is a different failure.
  std::error_code ignored;
  // Looked up before OpenForWriting, which is told to create the file and would make a missing one
  // seem to have been there.
  const bool file_exists = std::filesystem::exists(path_, ignored);
  int skipped = 0;
  DatabaseOpen attempt = OpenForWriting(path_, /*create=*/true, /*check=*/true);
  if (attempt.db != nullptr) {
    if (const int rc = LoadAll(attempt.db.get(), &values_, &skipped); rc != SQLITE_OK) {
      // The message is read while the connection is still open, since assigning to attempt closes
      // it. From here a failed load is handled just like a failed open.
      attempt = {nullptr, sqlite3_errmsg(attempt.db.get()), IsCorruption(rc)};
    }
  }
  if (attempt.db == nullptr && attempt.corrupt && file_exists) {
    // LoadAll may have stopped partway, so the values and the count it gathered are dropped.
    values_.Clear();
    skipped = 0;
    std::string move_error;
    if (std::optional<std::string> moved = MoveAside(path_, &move_error)) {
      Log::Error("Preference store " + path_ + " is damaged (" + attempt.error + "); moved it to " +
                 *moved + " and starting with empty preferences");
      // Opens a fresh file under the original name. If this fails too, the null check further down
      // logs it and leaves the store in memory.
      attempt = OpenForWriting(path_, /*create=*/true, /*check=*/false);
    } else {
      Log::Error("Preference store " + path_ + " is damaged (" + attempt.error +
                 ") and could not be moved aside (" + move_error +
                 "); preferences are kept in memory only this run");
      // With no writer, this run's changes never reach the damaged file.
      return;
    }
  } else if (attempt.db == nullptr && file_exists) {
    // Read-only, locked, full or failing: the file is sound, so it stays. What can be read is
    // loaded; the writer keeps trying to open it for writing and writes the run's changes then.
    values_.Clear();
    skipped = 0;
    std::string read_error;
    if (!ReadWithoutWriting(path_, &values_, &skipped, &read_error)) {
      Log::Error("Could not open preference store " + path_ + " (" + attempt.error + "; " +
                 read_error + "); the file is left as it is and preferences are kept in memory "
                 "only this run");
      return;
    }
    Log::Error("Preference store " + path_ + " cannot be written (" + attempt.error +
               "); loaded its values, keeping changes in memory and trying again");
    if (skipped > 0) LogSkipped(skipped);
    // The writer starts without a connection and opens one at its first commit. It gets its own
    // copy of values_, and failing is true because the trouble was logged just above.
    writer_ = std::make_unique<PreferenceWriter>(nullptr, path_, values_, /*failing=*/true);
    return;
  }
  if (skipped > 0) LogSkipped(skipped);
  if (attempt.db == nullptr) {
    Log::Error("Could not open preference store " + path_ + " (" + attempt.error +
               "); preferences are kept in memory only this run");
    return;
  }
  writer_ = std::make_unique<PreferenceWriter>(std::move(attempt.db), path_, values_,
                                               /*failing=*/false);
}

void SqlitePreferenceStore::LogSkipped(int skipped) const {
  Log::Error("Ignored " + std::to_string(skipped) + " preference entries in " + path_ +
             " whose values are neither a whole number nor text");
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
  // Visible to reads at once, while the disk copy waits for EndFrame. Without a writer nothing
  // would ever empty pending_, so it is left alone; the other setters follow the same rule.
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
  // The exchange leaves pending_ empty for the next frame. Frames without changes return above and
  // do not wake the writer.
  writer_->Submit(std::exchange(pending_, {}));
}

void SqlitePreferenceStore::Flush() {
  if (writer_ == nullptr) return;
  // Must come before the wait, which covers only what has been submitted already.
  EndFrame();
  writer_->WaitUntilOnDisk();
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& data_dir) {
  return std::make_unique<SqlitePreferenceStore>(
      (std::filesystem::path(data_dir) / kPreferenceFileName).string());
}

}  // namespace ws
