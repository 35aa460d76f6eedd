#pragma once
// The thread that puts preference writes on disk, so that neither a commit nor a WAL checkpoint
// ever runs inside a frame. Each hand-over becomes one transaction; when the disk falls behind,
// the frames that piled up go in together, each still whole. A failed commit is logged once and
// kept for the next try, so a full disk loses nothing that is still in memory. The writer keeps
// its own copy of every value, so a file that cannot be opened yet (read-only, locked) is
// written once it can be, and a file deleted while the game runs is noticed at the next commit
// and made again from memory.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/storage/PreferenceChanges.h"
#include "platform/storage/PreferenceValues.h"
#include "platform/storage/SqliteHandles.h"

namespace ws {

class PreferenceWriter {
 public:
  // Takes over `db`, an open connection in WAL mode with the prefs table, from here on used only
  // by the writer thread; an empty `db` is opened at the first commit. `path` is the file,
  // `values` what it holds now. `failing` says the trouble was already logged.
  PreferenceWriter(SqliteDb db, std::string path, PreferenceValues values, bool failing);
  // Writes what is still queued, checkpoints and closes the database.
  ~PreferenceWriter();
  PreferenceWriter(const PreferenceWriter&) = delete;
  PreferenceWriter& operator=(const PreferenceWriter&) = delete;

  // Queues a frame's writes; returns at once.
  void Submit(PreferenceChanges&& changes);
  // Returns once everything submitted before the call is committed and checkpointed into the
  // database file (or its commit has failed and been logged).
  void WaitUntilOnDisk();

 private:
  enum class CheckpointKind { kPassive, kTruncate };

  void Run();
  // Opens the file when it is not open, and makes it again when it was deleted; true when
  // there is a connection to commit to.
  bool EnsureOpen();
  void Close();
  void Remember(const PreferenceChanges& changes);
  bool Commit(const PreferenceChanges& changes);
  bool WriteChanges(const PreferenceChanges& changes);
  void Checkpoint(CheckpointKind kind);

  SqliteDb db_;
  const std::string path_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement delete_all_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable flushed_;
  PreferenceChanges queued_;
  std::uint64_t flush_requested_ = 0;
  std::uint64_t flush_done_ = 0;
  bool stopping_ = false;

  // Writer thread only.
  PreferenceChanges retry_;
  int commits_since_checkpoint_ = 0;
  bool failing_ = false;
  PreferenceValues mirror_;  // every value as the game holds it
  std::uint64_t file_id_ = 0;  // the open file's inode, to notice it being replaced
  std::uint64_t file_device_ = 0;

  std::thread thread_;
};

}  // namespace ws
