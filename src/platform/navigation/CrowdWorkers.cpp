#include "platform/navigation/CrowdWorkers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace ws {

namespace {

using Clock = std::chrono::steady_clock;

// A crowd step hands out its phases a few microseconds apart, and steps come one frame apart.
// A worker that finds nothing to do spins this long for the next job before it sleeps (waking a
// sleeping thread costs more than a short phase), and through the whole gap to the next step
// while steps come this close together (a headless run stepping frame after frame), but no
// longer: between the frames of a window it sleeps.
constexpr auto kWorkerSpin = std::chrono::microseconds(50);
constexpr auto kCloseSteps = std::chrono::microseconds(1000);
// While a step holds the pool a worker spins this long at the most: through the step's own
// bookkeeping between phases, but not through a step stuck on something else.
constexpr auto kHeldSpin = std::chrono::microseconds(2000);
// The caller waiting for a phase's last runs has nothing else to do: it spins this long first.
constexpr auto kCallerSpin = std::chrono::microseconds(500);
constexpr int kStepGapSmoothing = 4;  // the gap between steps is followed over about this many
constexpr int kSpinsPerClockLook = 32;

// A share's word: the job's number (24 bits: it only has to differ from the last few), the next
// run and the end of the share (20 bits each).
constexpr int kRunBits = 20;
constexpr uint64_t kRunMask = (uint64_t{1} << kRunBits) - 1;
constexpr uint64_t kJobMask = (uint64_t{1} << 24) - 1;
constexpr uint64_t ShareWord(uint64_t job, uint64_t next, uint64_t end) {
  return ((job & kJobMask) << (2 * kRunBits)) | (next << kRunBits) | end;
}

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Spins until `done()` or the time is up; true when done.
template <typename Done>
bool SpinUntil(Clock::duration budget, const Done& done) {
  const Clock::time_point until = Clock::now() + budget;
  for (int i = 1;; ++i) {
    if (done()) return true;
    Relax();
    if (i % kSpinsPerClockLook == 0 && Clock::now() >= until) return done();
  }
}

// The caller is one of the crowd's threads; one core is left for the rest of the game and the
// machine (so a two-core machine steps its crowd on one thread).
int ThreadsWanted() {
  if (const char* asked = std::getenv("WS_CROWD_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(asked, &end, 10);
    if (end != asked && *end == '\0') return static_cast<int>(std::clamp(n, 1L, long{CrowdWorkers::kMostThreads}));
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, CrowdWorkers::kDefaultMostThreads);
}

}  // namespace

CrowdWorkers::CrowdWorkers(int threads) : threads_(std::clamp(threads, 1, kMostThreads)) {
  const int workers = threads_ - 1;
  shares_ = std::make_unique<Share[]>(static_cast<size_t>(threads_));
  workers_.reserve(static_cast<size_t>(workers));
  for (int i = 1; i <= workers; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
}

CrowdWorkers::~CrowdWorkers() {
  stopping_.store(true);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_all();
  }
  for (std::thread& t : workers_) t.join();
}

CrowdWorkers& CrowdWorkers::Shared() {
  static CrowdWorkers pool(ThreadsWanted());
  return pool;
}

bool CrowdWorkers::TryHold() {
  if (held_.exchange(true, std::memory_order_acquire)) return false;
  const Clock::time_point now = Clock::now();
  if (released_at_ != Clock::time_point{}) {
    const int64_t gap = std::chrono::duration_cast<std::chrono::nanoseconds>(now - released_at_).count();
    const int64_t was = step_gap_ns_.load(std::memory_order_relaxed);
    step_gap_ns_.store(was + (gap - was) / kStepGapSmoothing, std::memory_order_relaxed);
  }
  wakes_.fetch_add(1);
  if (sleepers_.load() > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_all();
  }
  return true;
}

void CrowdWorkers::Start(int count, int run, Body body, const void* task) {
  if (count <= 0) return;
  run = std::max({run, 1, static_cast<int>((static_cast<uint64_t>(count) + kRunMask - 1) / kRunMask)});
  if (threads_ == 1 || count <= run) {
    for (int first = 0; first < count; first += run) body(task, first, std::min(count, first + run), 0);
    return;
  }
  body_ = body;
  task_ = task;
  count_ = count;
  run_ = run;
  const uint64_t runs = static_cast<uint64_t>((count + run - 1) / run);
  unfinished_.store(static_cast<uint32_t>(runs), std::memory_order_relaxed);
  const uint64_t job = job_.load(std::memory_order_relaxed) + 1;
  const uint64_t threads = static_cast<uint64_t>(this->threads());
  // Each share's word published carries the job above to whoever takes a run of it.
  for (uint64_t t = 0; t < threads; ++t)
    shares_[t].claim.store(ShareWord(job, t * runs / threads, (t + 1) * runs / threads), std::memory_order_release);
  job_.store(static_cast<uint32_t>(job));
  if (sleepers_.load() > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_all();
  }
  int done = 0;
  while (TakeRun(0)) ++done;
  Finished(done);
  WaitForRunsDone();
}

// A thread's runs of a job are counted off together once it finds none left to take, so the
// threads do not queue on the count run after run. The next job cannot begin before they are.
void CrowdWorkers::Finished(int runs) {
  if (runs == 0) return;
  if (unfinished_.fetch_sub(static_cast<uint32_t>(runs)) == static_cast<uint32_t>(runs) && caller_asleep_.load()) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.notify_one();
  }
}

bool CrowdWorkers::TakeRun(int thread) {
  const int threads = this->threads();
  for (int k = 0; k < threads; ++k)
    if (TakeRunFrom((thread + k) % threads, thread)) return true;
  return false;
}

bool CrowdWorkers::TakeRunFrom(int share, int thread) {
  std::atomic<uint64_t>& claim = shares_[static_cast<size_t>(share)].claim;
  uint64_t word = claim.load(std::memory_order_acquire);
  for (;;) {
    const uint64_t next = (word >> kRunBits) & kRunMask;
    if (next >= (word & kRunMask)) return false;
    // A job replaced since `word` was read fails here, and the loop looks again.
    if (claim.compare_exchange_weak(word, word + (uint64_t{1} << kRunBits), std::memory_order_acq_rel,
                                    std::memory_order_acquire)) {
      const int first = static_cast<int>(next) * run_;
      body_(task_, first, std::min(count_, first + run_), thread);
      return true;
    }
  }
}

void CrowdWorkers::Release() {
  released_at_ = Clock::now();
  held_.store(false, std::memory_order_release);
}

void CrowdWorkers::WaitForRunsDone() {
  auto done = [this] { return unfinished_.load() == 0; };
  if (SpinUntil(kCallerSpin, done)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  caller_asleep_.store(true);
  done_.wait(lock, done);
  caller_asleep_.store(false);
}

void CrowdWorkers::WaitForJobAfter(uint32_t job, uint32_t* wakes_seen) {
  auto new_job = [this, job] { return stopping_.load() || job_.load() != job; };
  const bool close_steps = step_gap_ns_.load(std::memory_order_relaxed) <
                           std::chrono::duration_cast<std::chrono::nanoseconds>(kCloseSteps).count();
  Clock::time_point until = Clock::now() + (close_steps ? kCloseSteps : kWorkerSpin);
  bool was_held = false;
  for (int i = 1;; ++i) {
    if (new_job()) return;
    Relax();
    if (i % kSpinsPerClockLook != 0) continue;
    const Clock::time_point now = Clock::now();
    const bool held = held_.load(std::memory_order_relaxed);
    if (held && !was_held) until = std::max(until, now + kHeldSpin);  // a step began: its job is near
    was_held = held;
    if (now >= until) break;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  sleepers_.fetch_add(1);
  wake_.wait(lock, [&] { return new_job() || wakes_.load() != *wakes_seen; });
  sleepers_.fetch_sub(1);
  *wakes_seen = wakes_.load();
}

void CrowdWorkers::WorkerLoop(int thread) {
  uint32_t wakes_seen = wakes_.load();
  while (!stopping_.load()) {
    const uint32_t job = job_.load();
    int done = 0;
    while (TakeRun(thread)) ++done;
    if (done > 0) {
      Finished(done);
    } else {
      WaitForJobAfter(job, &wakes_seen);
    }
  }
}

}  // namespace ws
