// Cost of one physics step (overlap search, diff, trigger calls) against the
// number of moving colliders, with a station's worth of trigger zones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kStationWidth = 48.f;  // metres, x
constexpr float kStationDepth = 56.f;  // metres, z
constexpr int kZones = 100;            // pads, desks' spots, seats' zones, doors

// Counts the calls so the work cannot be optimised away.
class Counter : public ws::Component {
 public:
  long calls = 0;
  void OnTriggerEnter(ws::Collider&) override { ++calls; }
  void OnTriggerStay(ws::Collider&) override { ++calls; }
  void OnTriggerExit(ws::Collider&) override { ++calls; }
};

struct Station {
  ws::Scene scene;
  std::vector<ws::Transform*> walkers;
  std::vector<float> phase;

  explicit Station(int moving) {
    for (int i = 0; i < kZones; ++i) {
      ws::GameObject* o = scene.CreateObject("zone");
      o->transform().SetPosition(ws::Vec3(kStationWidth * ((i % 10) + 0.5f) / 10.f, 0.f,
                                          kStationDepth * ((i / 10) + 0.5f) / 10.f));
      auto* box = o->AddComponent<ws::BoxCollider>();
      box->isTrigger = true;
      box->size = ws::Vec3(2.5f, 1.f, 2.5f);
      o->AddComponent<Counter>();
    }
    for (int i = 0; i < moving; ++i) {
      ws::GameObject* o = scene.CreateObject("walker");
      auto* cap = o->AddComponent<ws::CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 1.8f;
      o->AddComponent<Counter>();
      walkers.push_back(&o->transform());
      phase.push_back(static_cast<float>(i) * 0.618f);
    }
  }

  // Everyone walks a slow loop, so pairs begin and end all the time.
  void Move(float t) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      float p = phase[i] + t * 0.4f;
      float x = kStationWidth * (0.5f + 0.45f * std::sin(p * 1.3f + static_cast<float>(i)));
      float z = kStationDepth * (0.5f + 0.45f * std::cos(p + static_cast<float>(i) * 0.7f));
      walkers[i]->SetPosition(ws::Vec3(x, 0.9f, z));
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Station station(static_cast<int>(state.range(0)));
  float t = 0.f;
  for (auto _ : state) {
    station.Move(t);
    t += ws::kFixedDeltaTime;
    station.scene.physics().Step();
  }
  state.counters["pairs"] = station.scene.physics().pairCount();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_RaycastAllThroughStation(benchmark::State& state) {
  Station station(static_cast<int>(state.range(0)));
  station.Move(0.f);
  for (auto _ : state) {
    auto hits = station.scene.physics().RaycastAll(ws::Vec3(24.f, 0.9f, -5.f),
                                                   ws::Vec3(0.f, 0.f, 1.f), 70.f);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAllThroughStation)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
