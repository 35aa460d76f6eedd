// Saving and loading a typical record: every list holds five entries, as a station with a few
// of each pad has. A save blocks the frame it happens in; the goal is under 50 µs to encode.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "persistence/GameDataFile.h"

namespace {

// Entries per list in a typical station.
constexpr int kTypicalEntries = 5;

template <typename Entry>
void Fill(std::vector<std::shared_ptr<Entry>>& list) {
  for (int i = 0; i < kTypicalEntries; ++i) {
    auto entry = std::make_shared<Entry>();
    entry->id = i;
    list.push_back(std::move(entry));
  }
}

GameData TypicalRecord() {
  GameData data;
  data.isFirstLaunch = false;
  data.Money = 48250;
  Fill(data._ticketFillerVos);
  Fill(data._securityCheckersVos);
  Fill(data._ticketChekerVo);
  Fill(data._traincleanerVos);
  Fill(data._gateTicketChekersVos);
  Fill(data._trainVOs);
  Fill(data._TMVOs);
  Fill(data._SMUVOS);
  Fill(data._TicketGVos);
  Fill(data._TGUVos);
  return data;
}

void BM_EncodeGameData(benchmark::State& state) {
  const GameData data = TypicalRecord();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = EncodeGameData(data);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeGameData)->Unit(benchmark::kMicrosecond);

void BM_DecodeGameData(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = EncodeGameData(TypicalRecord());
  std::string error;
  for (auto _ : state) {
    std::optional<GameData> data = DecodeGameData(bytes, error);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
