// One frame of the whole station with a crowd of passengers walking to their
// places: the scene, physics, the crowd and every station's tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "passengers/AI.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "scene/GameSession.h"
#include "scene/TemplateBank.h"

namespace {

// The station's walkable inside: passengers are spread over it and sent across it.
constexpr float kMinX = 2.f, kMaxX = 34.f, kMinZ = 2.f, kMaxZ = 38.f;
constexpr int kWarmFrames = 30;  // let the crowd start walking before the frames are timed

struct StationSession {
  std::string dir;
  std::unique_ptr<ws::GameSession> session;

  explicit StationSession(int passengers) {
    ws::Log::SetQuiet(true);
    dir = (std::filesystem::temp_directory_path() / "ws-bench-station").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ws::SessionOptions o;
    o.data_dir = dir;
    o.memory_preferences = true;
    o.seed = 7;
    session = std::make_unique<ws::GameSession>(o);
    session->Load();
    ws::Scene& scene = session->scene();
    auto passenger = ws::TemplateBank::Find("passenger");
    if (!passenger) return;
    std::vector<AI*> made_ais;
    for (int i = 0; i < passengers; ++i) {
      ws::Vec3 from{ws::Random::Range(kMinX, kMaxX), 0.f, ws::Random::Range(kMinZ, kMaxZ)};
      ws::GameObject* made = scene.Instantiate(*passenger, from, ws::QuatIdentity());
      if (!made) continue;
      made->name = "Bench_" + std::to_string(i);
      if (AI* ai = made->GetComponent<AI>()) made_ais.push_back(ai);
    }
    session->StepFrames(1);  // their agents join the crowd on their start step
    for (AI* ai : made_ais) {
      ws::GameObject* to = scene.CreateObject("BenchTarget");
      to->transform().SetPosition({ws::Random::Range(kMinX, kMaxX), 0.f, ws::Random::Range(kMinZ, kMaxZ)});
      ai->GotoEntryPoint(&to->transform());
    }
    session->StepFrames(kWarmFrames);
  }
  ~StationSession() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_StationFrame(benchmark::State& state) {
  StationSession s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.session->Frame(ws::kHeadlessFrame);
  state.counters["us_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["us_per_passenger"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StationFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
