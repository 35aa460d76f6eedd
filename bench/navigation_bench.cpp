// Cost of the navigation crowd step (frame step 7) against the number of
// walkers on a station-sized walk mesh, and of baking that mesh at load.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"

namespace {

constexpr float kStationWidth = 48.f;  // metres, x
constexpr float kStationDepth = 56.f;  // metres, z
constexpr float kWallHeight = 3.f;
constexpr float kDoorWidth = 4.f;
constexpr float kFrame = 1.f / 60.f;
constexpr float kRetargetDistance = 0.5f;  // a walker this near its goal picks another
constexpr unsigned kSeed = 7;

// The scene holds the objects, while `walkers` and `world` are plain pointers used alongside it.
// The fixed seed gives each run the same random sequence.
struct Station {
  ws::Scene scene;
  ws::NavigationWorld* world = nullptr;
  std::vector<ws::NavAgent*> walkers;
  std::mt19937 random{kSeed};

  Station() {
    ws::Log::SetQuiet(true);
    ws::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition(ws::Vec3(kStationWidth / 2, 0.f, kStationDepth / 2));
    floor->transform().SetLocalScale(ws::Vec3(kStationWidth, 1.f, kStationDepth));
    floor->AddComponent<ws::Walkable>();
    // The plan's cross walls (entrance, ticket hall, security) with two doors each,
    // the split walls between the halls, then desks, machines and benches.
    for (float z : {8.f, 24.f, 40.f}) {
      // Doors are centred at 14.4 and 33.6 m, so each wall's pieces cover x from 0 to 12.4, 16.4
      // to 31.6 and 35.6 to 48; `from` carries the far edge of the last door.
      float doors[2] = {kStationWidth * 0.3f, kStationWidth * 0.7f};
      float from = 0.f;
      for (float door : doors) {
        Block(ws::Vec3((from + door - kDoorWidth / 2) / 2, kWallHeight / 2, z),
              ws::Vec3(door - kDoorWidth / 2 - from, kWallHeight, 0.3f));
        from = door + kDoorWidth / 2;
      }
      Block(ws::Vec3((from + kStationWidth) / 2, kWallHeight / 2, z),
            ws::Vec3(kStationWidth - from, kWallHeight, 0.3f));
    }
    // These span z from 26 to 38, short of the cross walls at 24 and 40, so walkers can pass round
    // both ends.
    for (float x : {16.f, 32.f}) Block(ws::Vec3(x, kWallHeight / 2, 32.f), ws::Vec3(0.3f, kWallHeight, 12.f));
    for (int i = 0; i < 12; ++i)
      Block(ws::Vec3(4.f + 3.6f * float(i), 0.5f, 14.f + 4.f * float(i % 3)), ws::Vec3(2.f, 1.f, 0.8f));
    for (int i = 0; i < 16; ++i)
      Block(ws::Vec3(3.f + 2.8f * float(i), 0.5f, 46.f + 3.f * float(i % 3)), ws::Vec3(2.4f, 1.f, 0.7f));
    // Baked last, once the floor and all the blocks are in the scene; a null result is what
    // BM_CrowdStep checks for.
    world = ws::BakeNavigation(scene);
  }

  // `centre` is the middle of the box, so callers pass half the height as y to stand it on the
  // floor. The size is carried by the transform's scale.
  void Block(const ws::Vec3& centre, const ws::Vec3& size) {
    ws::GameObject* o = scene.CreateObject("Block");
    o->transform().SetPosition(centre);
    o->transform().SetLocalScale(size);
    o->AddComponent<ws::BoxCollider>();
  }

  // Stays a metre inside the floor's edges but may land in a wall or desk, which is why Retarget
  // tries more than once.
  ws::Vec3 RandomPoint() {
    std::uniform_real_distribution<float> x(1.f, kStationWidth - 1.f), z(1.f, kStationDepth - 1.f);
    return ws::Vec3(x(random), 0.f, z(random));
  }

  // The condition does the work: it stops at the first point SetDestination accepts, or gives up
  // after eight.
  void Retarget(ws::NavAgent* a) {
    for (int tries = 0; tries < 8 && !a->SetDestination(RandomPoint()); ++tries) {
    }
  }

  void AddWalkers(int count) {
    for (int i = 0; i < count; ++i) {
      ws::GameObject* o = scene.CreateObject("Walker");
      o->transform().SetPosition(RandomPoint());
      ws::NavAgent* a = o->AddComponent<ws::NavAgent>();
      walkers.push_back(a);
      Retarget(a);
    }
  }

  // Walkers that got there head somewhere new, as passengers move on through the station.
  void RetargetArrived() {
    for (ws::NavAgent* a : walkers)
      if (a->remainingDistance() < kRetargetDistance) Retarget(a);
  }
};

void BM_CrowdStep(benchmark::State& state) {
  Station station;
  if (!station.world) {
    state.SkipWithError("the station did not bake");
    return;
  }
  int count = static_cast<int>(state.range(0));
  station.AddWalkers(count);
  // 120 steps of 1/60 s are two simulated seconds, kept outside the timed loop.
  for (int i = 0; i < 120; ++i) station.world->Step(kFrame);  // paths found, everyone walking
  int frame = 0;
  for (auto _ : state) {
    // Every half simulated second, with the clock paused so that choosing new goals isn't charged
    // to the crowd step.
    if (++frame % 30 == 0) {
      state.PauseTiming();
      station.RetargetArrived();
      state.ResumeTiming();
    }
    station.world->Step(kFrame);
  }
  state.counters["on_crowd"] = station.world->crowdCount();
  // Inverted rate, so it reads as time per walker per step: a 100 µs step with 200 walkers gives
  // 0.5 µs.
  state.counters["per_agent"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(count);
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_BakeStation(benchmark::State& state) {
  Station station;
  // The constructor has already baked once, untimed; each pass bakes the same scene again, with no
  // walkers in it.
  for (auto _ : state) benchmark::DoNotOptimize(station.world->Bake());
  state.counters["polygons"] = station.world->lastBake().polygons;
}
BENCHMARK(BM_BakeStation)->Unit(benchmark::kMillisecond);

}  // namespace
