/*
 * Carries preference changes to SQLite on one background thread. Submit merges changes into
 * queued_ and wakes Run, which takes the queue, applies it to mirror_, folds it into retry_ and
 * commits retry_ as one transaction, emptying it only on success. When the file is missing or was
 * replaced, retry_ is refilled from mirror_. A flush is a numbered request that Run answers after
 * its commit attempt and checkpoint. The mutex covers only the hand-over state; once the thread
 * runs, the connection, statements, mirror_ and retry_ belong to Run and the methods it calls.
 */
#include "platform/storage/PreferenceWriter.h"

#include <sys/stat.h>

#include <chrono>
#include <utility>

#include "platform/services/Log.h"
#include "platform/storage/PreferenceDatabase.h"

namespace ws {
namespace {

// Folding the WAL back into the database file costs milliseconds, so it is done here, on the
// writer thread: every so many commits, and once writes have paused for a moment.
constexpr int kCommitsPerCheckpoint = 200;
constexpr auto kIdleBeforeCheckpoint = std::chrono::seconds(2);
// How soon a commit that failed (disk full, file locked by another copy) is tried again.
constexpr auto kRetryDelay = std::chrono::seconds(1);

constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// The result is taken first, then the statement is reset, because SQLite refuses new bindings on a
// statement that has been stepped and not reset. Clearing also drops the pointers bound by BindKey
// and BindValue.
bool Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the key must outlive
// the following Step. WriteChanges binds straight from the batch's own entries, which do.
bool BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

bool BindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    return sqlite3_bind_int(statement, 2, *number) == SQLITE_OK;
  }
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

// The inode and device of `path`, or false when nothing is there.
bool FileIdentity(const std::string& path, std::uint64_t* id, std::uint64_t* device) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  *id = static_cast<std::uint64_t>(info.st_ino);
  *device = static_cast<std::uint64_t>(info.st_dev);
  return true;
}

PreferenceWriter::PreferenceWriter(SqliteDb db, std::string path, PreferenceValues values,
                                   bool failing)
    : db_(std::move(db)), path_(std::move(path)), failing_(failing), mirror_(std::move(values)) {
  if (db_ != nullptr) {
    upsert_ = Prepare(db_.get(), kUpsertSql);
    delete_ = Prepare(db_.get(), kDeleteSql);
    delete_all_ = Prepare(db_.get(), kDeleteAllSql);
    FileIdentity(path_, &file_id_, &file_device_);
  }
  // Started last, since Run uses the members set up above without a lock.
  thread_ = std::thread([this] { Run(); });
}

void PreferenceWriter::Close() {
  // sqlite3_close refuses to close a connection that still has unfinalized statements, so db_ goes
  // last.
  upsert_.reset();
  delete_.reset();
  delete_all_.reset();
  db_.reset();
}

void PreferenceWriter::Remember(const PreferenceChanges& changes) {
  // The clear comes before the entries, the same order WriteChanges uses, so mirror_ and the table
  // end up alike.
  if (changes.clear_all) mirror_.Clear();
  for (const auto& [key, value] : changes.entries) {
    if (value.has_value()) {
      mirror_.Set(key, *value);
    } else {
      mirror_.Erase(key);
    }
  }
}

bool PreferenceWriter::EnsureOpen() {
  std::uint64_t id = 0;
  std::uint64_t device = 0;
  const bool present = FileIdentity(path_, &id, &device);
  // Inode numbers are unique only within one device, so both are compared. With no open connection
  // there is nothing to replace, and the method goes straight on to opening.
  const bool replaced = db_ != nullptr && (!present || id != file_id_ || device != file_device_);
  if (replaced) {
    Log::Error("Preference store " + path_ +
               " was deleted or replaced while the game ran; writing it again from memory");
    Close();
  }
  if (db_ != nullptr) return true;
  // A file made anew, or one put in place of ours, gets every value; the one that was read at
  // the start gets only what changed since.
  DatabaseOpen attempt = OpenForWriting(path_, /*create=*/!present, /*check=*/false);
  if (attempt.db == nullptr) {
    if (!failing_) {
      Log::Error("Could not open preference store " + path_ + " for writing (" + attempt.error +
                 "); keeping preferences in memory and trying again");
    }
    failing_ = true;
    return false;
  }
  db_ = std::move(attempt.db);
  upsert_ = Prepare(db_.get(), kUpsertSql);
  delete_ = Prepare(db_.get(), kDeleteSql);
  delete_all_ = Prepare(db_.get(), kDeleteAllSql);
  FileIdentity(path_, &file_id_, &file_device_);
  if (!present || replaced) {
    PreferenceChanges everything;
    // The leading clear removes rows that a replacement file brought along. Overwriting retry_
    // loses no change, because Run calls Remember before it gets here and mirror_ already holds
    // the newest values.
    everything.DeleteAll();
    for (const auto& [key, value] : mirror_.All()) everything.Set(key, value);
    retry_ = std::move(everything);
  }
  return true;
}

PreferenceWriter::~PreferenceWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so Run cannot miss it between testing has_work and going to sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PreferenceWriter::Submit(PreferenceChanges&& changes) {
  {
    std::lock_guard lock(mutex_);
    queued_.Merge(std::move(changes));
  }
  wake_.notify_one();
}

void PreferenceWriter::WaitUntilOnDisk() {
  std::unique_lock lock(mutex_);
  // Tickets let one round answer several waiters: if requests 1 and 2 are both in when Run takes
  // its batch, flush_done_ jumps to 2 and both return.
  const std::uint64_t ticket = ++flush_requested_;
  wake_.notify_one();
  flushed_.wait(lock, [&] { return flush_done_ >= ticket; });
}

void PreferenceWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    const auto has_work = [&] {
      return stopping_ || !queued_.Empty() || flush_requested_ > flush_done_;
    };
    // The wait depends on what is left over: a failed batch is retried after kRetryDelay, commits
    // not yet checkpointed allow kIdleBeforeCheckpoint of quiet, and otherwise the thread sleeps
    // until woken. New work ends each of these waits early. Only a timeout in the second case sets
    // idle.
    bool idle = false;
    if (!retry_.Empty()) {
      wake_.wait_for(lock, kRetryDelay, has_work);
    } else if (commits_since_checkpoint_ > 0) {
      idle = !wake_.wait_for(lock, kIdleBeforeCheckpoint, has_work);
    } else {
      wake_.wait(lock, has_work);
    }
    // The batch and the flush number are read under one lock, so whatever was submitted before
    // that flush request is in this batch or already in retry_. The disk work then runs unlocked
    // and does not hold up Submit.
    PreferenceChanges batch = std::exchange(queued_, {});
    const std::uint64_t flush_ticket = flush_requested_;
    const bool stop = stopping_;
    lock.unlock();

    Remember(batch);
    retry_.Merge(std::move(batch));
    // The order matters: EnsureOpen may swap the contents of retry_ for a full copy, and Commit,
    // taking it by reference, writes that copy.
    if (!retry_.Empty() && EnsureOpen() && Commit(retry_)) {
      retry_ = {};
      ++commits_since_checkpoint_;
    }
    if (stop || flush_ticket > flush_done_) {
      Checkpoint(CheckpointKind::kTruncate);
    } else if (commits_since_checkpoint_ >= kCommitsPerCheckpoint ||
               (idle && commits_since_checkpoint_ > 0)) {
      Checkpoint(CheckpointKind::kPassive);
    }

    lock.lock();
    // Answered even when the commit failed, so a full disk cannot block a waiting caller forever.
    if (flush_ticket > flush_done_) {
      flush_done_ = flush_ticket;
      flushed_.notify_all();
    }
    // Changes queued while the last batch was being written get another round. A batch that still
    // fails does not hold up the exit.
    if (stop && queued_.Empty()) break;
  }
  lock.unlock();
  // Statements go before the connection; closing folds in what is left of the WAL.
  Close();
}

bool PreferenceWriter::Commit(const PreferenceChanges& changes) {
  const bool began = sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  const bool written = began && WriteChanges(changes);
  const bool committed =
      written && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (committed) {
    if (failing_) Log::Info("Preferences are being saved to " + path_ + " again");
    failing_ = false;
    return true;
  }
  // Copied before ROLLBACK, which would overwrite the connection's error message. The rollback
  // ends the open transaction; otherwise the next BEGIN would fail.
  const std::string reason = sqlite3_errmsg(db_.get());
  if (began) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  // One line when saving starts failing, not one every frame.
  if (!failing_) {
    Log::Error("Could not save preferences to " + path_ + " (" + reason +
               "); keeping them in memory and trying again");
  }
  failing_ = true;
  return false;
}

bool PreferenceWriter::WriteChanges(const PreferenceChanges& changes) {
  // Prepare gives an empty handle when SQLite rejects the SQL. Any false from here on makes Commit
  // roll back, so a batch is never left half written.
  if (upsert_ == nullptr || delete_ == nullptr || delete_all_ == nullptr) return false;
  if (changes.clear_all && !Step(delete_all_.get())) return false;
  for (const auto& [key, value] : changes.entries) {
    sqlite3_stmt* statement = value.has_value() ? upsert_.get() : delete_.get();
    if (!BindKey(statement, key)) return false;
    if (value.has_value() && !BindValue(statement, *value)) return false;
    if (!Step(statement)) return false;
  }
  return true;
}

void PreferenceWriter::Checkpoint(CheckpointKind kind) {
  if (db_ == nullptr) return;
  const int mode =
      kind == CheckpointKind::kTruncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
  // A busy result only means another copy of the game holds the file; the next one catches up.
  sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, nullptr, nullptr);
  commits_since_checkpoint_ = 0;
}

}  // namespace ws
