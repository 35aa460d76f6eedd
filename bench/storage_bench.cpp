// What storage costs a frame. A frame that writes preferences pays for SetInt and EndFrame
// only; the commit and the WAL checkpoints happen on the writer thread. An autosave pays for
// encoding the record and handing it to the save thread; the atomic write and its fsync happen
// there. Goal: a preference write under 20 us at the median, an autosave under 100 us, and no
// frame spending more than 0.2 ms in storage, shown by the max_frame_us and
// frames_over_budget counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/GameData.h"
#include "persistence/GameDataFile.h"
#include "persistence/SaveWriter.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace ws {
namespace {

// The most a frame may spend in storage.
constexpr double kFrameBudgetUs = 200.0;
// About the size of a save record.
constexpr std::size_t kSaveBytes = 2048;
// Distinct keys written in a row, like the piles of coins that each keep their own key.
constexpr int kKeyCount = 64;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<std::string> MoneyKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("Money" + std::to_string(i));
  return keys;
}

// Times each frame on its own and reports the median, the 99.9th percentile and the worst.
class FrameTimes {
 public:
  template <typename Fn>
  void Time(Fn&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    times_us_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }

  void Report(benchmark::State& state) {
    if (times_us_.empty()) return;
    std::sort(times_us_.begin(), times_us_.end());
    state.counters["median_frame_us"] = times_us_[times_us_.size() / 2];
    // The worst frames are mostly the machine's own noise (a preempted thread); p999 shows
    // whether storage itself has a slow path.
    state.counters["p999_frame_us"] = times_us_[times_us_.size() * 999 / 1000];
    state.counters["max_frame_us"] = times_us_.back();
    state.counters["frames_over_budget"] = static_cast<double>(
        times_us_.end() -
        std::upper_bound(times_us_.begin(), times_us_.end(), kFrameBudgetUs));
  }

 private:
  std::vector<double> times_us_;
};

void WriteFrames(benchmark::State& state, int writes_per_frame) {
  BenchDir dir;
  SqlitePreferenceStore store(dir.File(kPreferenceFileName));
  const std::vector<std::string> keys = MoneyKeys();
  FrameTimes frames;
  int value = 0;
  for (auto _ : state) {
    frames.Time([&] {
      for (int i = 0; i < writes_per_frame; ++i) {
        store.SetInt(keys[static_cast<std::size_t>(value % kKeyCount)], value);
        ++value;
      }
      store.EndFrame();
    });
  }
  // After the loop, so the wait for the disk is not counted as a frame.
  store.Flush();
  frames.Report(state);
}

void BM_PreferenceWriteOneKeyPerFrame(benchmark::State& state) { WriteFrames(state, 1); }
BENCHMARK(BM_PreferenceWriteOneKeyPerFrame);

void BM_PreferenceWriteTenKeysPerFrame(benchmark::State& state) { WriteFrames(state, 10); }
BENCHMARK(BM_PreferenceWriteTenKeysPerFrame);

void BM_PreferenceRead(benchmark::State& state) {
  BenchDir dir;
  SqlitePreferenceStore store(dir.File(kPreferenceFileName));
  const std::vector<std::string> keys = MoneyKeys();
  for (int i = 0; i < kKeyCount; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], i);
  store.EndFrame();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[next]));
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PreferenceRead);

// What a pause or quit waits for: the last commit and a checkpoint that reaches the disk.
void BM_PreferenceFlushAfterOneWrite(benchmark::State& state) {
  BenchDir dir;
  SqlitePreferenceStore store(dir.File(kPreferenceFileName));
  int value = 0;
  for (auto _ : state) {
    store.SetInt("Money0", ++value);
    store.Flush();
  }
}
BENCHMARK(BM_PreferenceFlushAfterOneWrite)->Unit(benchmark::kMillisecond);

void BM_AtomicWriteOfASave(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.File("save.dat");
  std::vector<std::uint8_t> bytes(kSaveBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
  for (auto _ : state) {
    if (!WriteFileAtomically(path, bytes)) state.SkipWithError("atomic write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_AtomicWriteOfASave)->Unit(benchmark::kMicrosecond);

// A record the size of the station's own (about 4.4 KB encoded): every list holds a few entries.
GameData StationSizedRecord() {
  constexpr int kEntriesPerList = 6;
  GameData d;
  d.Money = 123456;
  for (int i = 0; i < kEntriesPerList; ++i) {
    d._ticketFillerVos.push_back(std::make_shared<TicketFillerVO>(TicketFillerVO{.id = i}));
    d._securityCheckersVos.push_back(std::make_shared<SecurityChekerVO>(SecurityChekerVO{.id = i}));
    d._ticketChekerVo.push_back(std::make_shared<TicketCheckerVO>(TicketCheckerVO{.id = i}));
    d._traincleanerVos.push_back(std::make_shared<TrainCleanerVO>(TrainCleanerVO{.id = i}));
    d._gateTicketChekersVos.push_back(
        std::make_shared<GateTicketCheckerVO>(GateTicketCheckerVO{.id = i}));
    d._trainVOs.push_back(std::make_shared<TrainVO>(TrainVO{.id = i}));
    d._TMVOs.push_back(std::make_shared<TMUpgradeVO>(TMUpgradeVO{.id = i}));
    d._SMUVOS.push_back(std::make_shared<SMUpgradeVO>(SMUpgradeVO{.id = i}));
    d._TicketGVos.push_back(std::make_shared<TicketGUpgradeVO>(TicketGUpgradeVO{.id = i}));
    d._TGUVos.push_back(std::make_shared<TGUpgradeVO>(TGUpgradeVO{.id = i}));
  }
  return d;
}

// The frame that autosaves: encode the record, hand it over. Every frame autosaves here, far
// more often than the game does (once per couple of seconds at most), so the save thread is
// always busy and the hand-over meets it at its worst.
void BM_AutosaveOnTheFrame(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.File("GameData.Rk");
  GameData record = StationSizedRecord();
  SaveWriter writer;
  FrameTimes frames;
  std::size_t bytes = 0;
  for (auto _ : state) {
    frames.Time([&] {
      ++record.Money;
      std::vector<std::uint8_t> encoded = EncodeGameData(record);
      bytes = encoded.size();
      writer.Submit(path, std::move(encoded));
    });
  }
  writer.WaitIdle();
  frames.Report(state);
  state.counters["save_bytes"] = static_cast<double>(bytes);
  state.counters["disk_writes"] = static_cast<double>(writer.Written());
}
BENCHMARK(BM_AutosaveOnTheFrame)->Unit(benchmark::kMicrosecond);

// What a pause or quit waits for: the last record written, fsync and all.
void BM_SaveWaitedFor(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.File("GameData.Rk");
  GameData record = StationSizedRecord();
  SaveWriter writer;
  for (auto _ : state) {
    ++record.Money;
    if (!writer.Write(path, EncodeGameData(record))) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveWaitedFor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws
