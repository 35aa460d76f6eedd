/*
 * Writes saves on a thread of its own, so Submit returns without waiting for the disk. There is
 * one pending slot, guarded by the mutex together with the sequence numbers; Write and WaitIdle
 * block until the finished number reaches the one they need.
 */
#include "persistence/SaveWriter.h"

#include <utility>

#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)) {
  if (!write_) {
    write_ = [](const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
      return ws::WriteFileAtomically(path, bytes, error);
    };
  }
  // Started last, because Run calls `write_` and it must be set by then.
  thread_ = std::thread([this] { Run(); });
}

// A record still pending is written before the join returns, as Run leaves its loop just when the
// slot is empty.
SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::uint64_t SaveWriter::Queue(std::string path, std::vector<std::uint8_t> bytes) {
  std::uint64_t seq = 0;
  {
    std::lock_guard lock(mutex_);
    // Replaces a record not yet started, so the newest wins and the older one is never written.
    pending_ = Job{std::move(path), std::move(bytes)};
    has_pending_ = true;
    seq = ++queued_seq_;
  }
  wake_.notify_one();
  return seq;
}

void SaveWriter::Submit(std::string path, std::vector<std::uint8_t> bytes) {
  Queue(std::move(path), std::move(bytes));
}

bool SaveWriter::Write(std::string path, std::vector<std::uint8_t> bytes) {
  const std::uint64_t seq = Queue(std::move(path), std::move(bytes));
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return done_seq_ >= seq; });
  // Only the caller's thread hands records over, so nothing newer can have ended meanwhile.
  return last_ok_;
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return done_seq_ >= queued_seq_; });
}

std::uint64_t SaveWriter::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || has_pending_; });
    if (!has_pending_) break;  // stopping, nothing left
    Job job = std::move(pending_);
    has_pending_ = false;
    // Read under the same lock as the job, so it is that job's number. If 4 was replaced by 5,
    // finishing 5 also releases a waiter for 4.
    const std::uint64_t seq = queued_seq_;
    // Unlocked during the write, so new records can be queued meanwhile.
    lock.unlock();

    std::string error;
    const bool ok = write_(job.path, job.bytes, &error);
    // One line when saving starts failing and one when it works again, not one per autosave.
    if (!ok && !failing_) ws::Log::Error("could not save the game to " + job.path + ": " + error);
    if (ok && failing_) ws::Log::Info("the game is being saved to " + job.path + " again");
    failing_ = !ok;

    lock.lock();
    done_seq_ = seq;
    last_ok_ = ok;
    if (ok) ++written_;
    done_.notify_all();
  }
}
