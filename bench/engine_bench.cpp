// The engine's frame with many timed components, the empty station's frame and physics
// step, the station before it is bought (every pad shown, one being paid), and the save
// record's save and load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BuyStation.h"
#include "core/TimingClass.h"
#include "persistence/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "scene/GameSession.h"

namespace {

class Ticking : public BaseTimingClass {
 public:
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};

void BM_FrameWithTimedComponents(benchmark::State& state) {
  TimingClass::OnUpdate.Clear();
  ws::Scene scene;
  scene.CreateObject("TimingClass")->AddComponent<TimingClass>();
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("t")->AddComponent<Ticking>();
  scene.StepFrames(2);
  for (auto _ : state) scene.Frame(ws::kHeadlessFrame);
  state.counters["us_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  TimingClass::OnUpdate.Clear();
}
BENCHMARK(BM_FrameWithTimedComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The loaded station with nobody in it, every pad bought: what every frame costs before the
// crowd. (Left unbought, it is the station of a new game, behind its pads.)
constexpr int kEmptyStationWarmFrames = 60;  // a second of play: starts run, zones settle

struct EmptyStation {
  std::string dir;
  std::unique_ptr<ws::GameSession> session;
  explicit EmptyStation(bool bought = true) {
    ws::Log::SetQuiet(true);
    dir = (std::filesystem::temp_directory_path() / "ws-bench-empty-station").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ws::SessionOptions o;
    o.data_dir = dir;
    o.memory_preferences = true;
    o.seed = 7;
    session = std::make_unique<ws::GameSession>(o);
    session->Load();
    session->StepFrames(1);
    if (bought) bench::BuyEveryPad(session->scene());
    session->StepFrames(kEmptyStationWarmFrames);
  }
  ~EmptyStation() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_EmptyStationFrame(benchmark::State& state) {
  EmptyStation s;
  for (auto _ : state) s.session->Frame(ws::kHeadlessFrame);
  state.counters["colliders"] = s.session->scene().physics().colliderCount();
}
BENCHMARK(BM_EmptyStationFrame)->Unit(benchmark::kMicrosecond);

// A new station with every pad shown (the later ones woken early) and the player standing on
// one, paying it a coin a physics step for the whole run: the pads' share of a frame.
void BM_PadsShownOnePaying(benchmark::State& state) {
  constexpr int kPlenty = 100000000;  // coins and price: the payment never ends
  constexpr int kWaitFrames = 90;     // the pad's wait before it draws coins, and a little more
  EmptyStation s(false);
  ws::Scene& scene = s.session->scene();
  UnlockCollecter* paying = nullptr;
  int shown = 0;
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) {
    pad->gameObject().SetActive(true);
    ++shown;
    if (!paying && pad->gameObject().name == "UnlockDesk1") paying = pad;
  }
  PlayerController* player = PlayerController::Instance();
  if (!paying || !player) {
    state.SkipWithError("no desk pad or no player in the station");
    return;
  }
  s.session->StepFrames(1);
  paying->Count(kPlenty);
  player->coin(kPlenty);
  player->transform().SetPosition(paying->transform().position());
  s.session->StepFrames(kWaitFrames);
  const int spent_before = player->coinsSpent();
  for (auto _ : state) s.session->Frame(ws::kHeadlessFrame);
  state.counters["pads_shown"] = shown;
  state.counters["coins_per_frame"] =
      static_cast<double>(player->coinsSpent() - spent_before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PadsShownOnePaying)->Unit(benchmark::kMicrosecond);

void BM_EmptyStationPhysicsStep(benchmark::State& state) {
  EmptyStation s;
  ws::PhysicsWorld& physics = s.session->scene().physics();
  for (auto _ : state) physics.Step();
  state.counters["pairs"] = physics.pairCount();
}
BENCHMARK(BM_EmptyStationPhysicsStep)->Unit(benchmark::kMicrosecond);

struct Session {
  std::string dir;
  std::unique_ptr<ws::GameSession> session;
  Session() {
    ws::Log::SetQuiet(true);
    dir = (std::filesystem::temp_directory_path() / "ws-bench-save").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ws::SessionOptions o;
    o.data_dir = dir;
    o.memory_preferences = true;
    session = std::make_unique<ws::GameSession>(o);
    session->Load();
    GameData& d = DataManager::Instance()->data;
    for (int i = 0; i < 5; ++i) {
      d._trainVOs.push_back(std::make_shared<TrainVO>(TrainVO{.id = i}));
      d._TMVOs.push_back(std::make_shared<TMUpgradeVO>(TMUpgradeVO{.id = i}));
      d._ticketChekerVo.push_back(std::make_shared<TicketCheckerVO>(TicketCheckerVO{.id = i}));
    }
  }
  ~Session() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_SaveGame(benchmark::State& state) {
  Session s;
  for (auto _ : state) benchmark::DoNotOptimize(DataManager::Instance()->SaveData());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  Session s;
  DataManager::Instance()->SaveData();
  for (auto _ : state) {
    DataManager::Instance()->CancelInvoke("SetData");
    DataManager::Instance()->LoadData();
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

}  // namespace
