#pragma once
// SaveWriter: puts encoded save records on disk from its own thread, so an autosave never
// waits for the disk inside a frame. Only the newest record matters: one handed over while an
// older one still waits replaces it, and a record written while the game waits (pause, quit)
// goes after everything handed over before it, so the last save always wins.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class SaveWriter {
 public:
  // How a record reaches the disk; tests put a failing one in its place.
  using WriteFn = std::function<bool(const std::string& path, std::span<const std::uint8_t> bytes,
                                     std::string* error)>;

  explicit SaveWriter(WriteFn write = {});
  // Writes what is still waiting, then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `bytes` for `path` and returns at once.
  void Submit(std::string path, std::vector<std::uint8_t> bytes);
  // Queues `bytes` and waits until they are written; false when the write failed.
  bool Write(std::string path, std::vector<std::uint8_t> bytes);
  // Waits until nothing handed over is still unwritten.
  void WaitIdle();

  // Writes that have reached the disk, failures not counted.
  std::uint64_t Written() const;

 private:
  struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };

  std::uint64_t Queue(std::string path, std::vector<std::uint8_t> bytes);
  void Run();

  WriteFn write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Job pending_;
  bool has_pending_ = false;
  bool stopping_ = false;
  std::uint64_t queued_seq_ = 0;  // the newest record handed over
  std::uint64_t done_seq_ = 0;    // the newest record whose write has ended
  bool last_ok_ = true;           // how the write of done_seq_ ended
  std::uint64_t written_ = 0;
  bool failing_ = false;          // writer thread: the last write failed (logged once)
  std::thread thread_;
};
