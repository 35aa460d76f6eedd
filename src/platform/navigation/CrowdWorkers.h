#pragma once
// CrowdWorkers: a few threads that take the crowd's per-walker work in runs beside the thread
// that steps the crowd, which works too. Each thread has its own share of a job's runs (the same
// walkers phase after phase, so their records stay in that core's cache) and takes over runs
// from the others' shares once its own is done. Idle threads spin a moment, then sleep until the
// next piece of work. One process-wide pool (Shared()) serves every crowd, one crowd at a time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ws {

class CrowdWorkers {
 public:
  // `threads` in all, the calling thread included: 1 starts none and runs everything in place.
  explicit CrowdWorkers(int threads);
  ~CrowdWorkers();
  CrowdWorkers(const CrowdWorkers&) = delete;
  CrowdWorkers& operator=(const CrowdWorkers&) = delete;

  int threads() const { return threads_; }

  // Calls task(first, last, thread) over consecutive runs [first, last) of [0, count), each at
  // most `run` long, and returns when every run is done. Thread 0 is the caller, 1.. the
  // workers; the runs go to whichever thread is free, so the task must give the same result
  // whichever thread does which run.
  template <typename Task>
  void ForEach(int count, int run, const Task& task) {
    Start(count, run, &CallTask<Task>, &task);
  }

  // The pool is one crowd step's at a time: false while another holds it (that one then steps
  // alone). Holding it wakes the workers, so that they are ready by the step's first phase, and
  // keeps them spinning between its phases.
  bool TryHold();
  void Release();

  // The process's pool, made at first use: WS_CROWD_THREADS threads when set (1 = no workers),
  // else one per core but one, up to kDefaultMostThreads.
  static CrowdWorkers& Shared();
  static constexpr int kDefaultMostThreads = 8;
  static constexpr int kMostThreads = 16;  // what WS_CROWD_THREADS may ask for at the most

 private:
  using Body = void (*)(const void* task, int first, int last, int thread);
  template <typename Task>
  static void CallTask(const void* task, int first, int last, int thread) {
    (*static_cast<const Task*>(task))(first, last, thread);
  }

  void Start(int count, int run, Body body, const void* task);
  // Runs one run of the current job, from `thread`'s own share first; false when none is left.
  bool TakeRun(int thread);
  bool TakeRunFrom(int share, int thread);
  void Finished(int runs);  // counts off `runs` runs of the current job, done
  void WaitForJobAfter(uint32_t job, uint32_t* wakes_seen);
  void WaitForRunsDone();
  void WorkerLoop(int thread);

  // The current job. Written by the caller only while no run of the previous one is left
  // unfinished, and read by a worker only after it has taken a run of it.
  Body body_ = nullptr;
  const void* task_ = nullptr;
  int count_ = 0;
  int run_ = 1;

  // One thread's share of the current job: the job's number, the share's next run to take and
  // the run it ends before, in one word, so that a run is taken of the job it belongs to.
  struct alignas(64) Share {
    std::atomic<uint64_t> claim{0};
  };
  std::unique_ptr<Share[]> shares_;
  std::atomic<uint32_t> job_{0};         // the current job's number
  std::atomic<uint32_t> unfinished_{0};  // runs of it not yet done
  std::atomic<int> sleepers_{0};         // workers asleep on wake_
  std::atomic<uint32_t> wakes_{0};       // holds so far: each wakes the sleepers
  // The time from one step's release of the pool to the next one's hold, smoothed: workers spin
  // through short gaps. Written by the holder only.
  std::atomic<int64_t> step_gap_ns_{INT64_MAX / 2};
  std::chrono::steady_clock::time_point released_at_{};
  std::atomic<bool> caller_asleep_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> held_{false};
  std::mutex mutex_;
  std::condition_variable wake_;  // a new job, or stopping
  std::condition_variable done_;  // the job's last run finished
  const int threads_;  // set before any worker starts: they read it
  std::vector<std::thread> workers_;
};

}  // namespace ws
