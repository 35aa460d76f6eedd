// What the tween step costs a frame with a busy station: hundreds of notes, tickets and rolls
// jumping, punching and sliding at once. Goal: 500 live tweens in well under 0.1 ms a frame,
// with tweens made and finished all the time (the reused slots keep that allocation-free).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/tween/Tweens.h"

namespace ws {
namespace {

// About as many items as fly around a full station.
constexpr int kObjects = 200;
// Short flights, like a note's jump, so tweens keep ending and being made again.
constexpr float kFlightSeconds = 0.3f;

void MakeFlights(const std::vector<GameObject*>& objects, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = objects[static_cast<size_t>(i) % objects.size()];
    switch (i % 4) {
      case 0: tw::Jump(o, Vec3(1.f, 0.f, 1.f), 1.f, 1, kFlightSeconds); break;
      case 1: tw::PunchScale(o, Vec3(0.1f), kFlightSeconds, 10, 1.f); break;
      case 2: tw::LocalRotate(o, Vec3(0.f, 90.f, 0.f), kFlightSeconds); break;
      default: tw::Move(o, Vec3(2.f, 0.f, 0.f), kFlightSeconds).Ease(Ease::OutBounce); break;
    }
  }
}

void BM_TweenStep(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  Scene scene;
  std::vector<GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(scene.CreateObject("item"));
  MakeFlights(objects, live);
  // Every frame a share of the tweens ends; make as many again to keep the count steady.
  const int per_frame = static_cast<int>(live * kHeadlessFrame / kFlightSeconds) + 1;
  for (auto _ : state) {
    scene.tweens().Update(kHeadlessFrame, kHeadlessFrame);
    state.PauseTiming();
    int missing = live - scene.tweens().activeCount();
    if (missing > 0) MakeFlights(objects, std::min(missing, per_frame * 2));
    state.ResumeTiming();
  }
  state.counters["live"] = static_cast<double>(scene.tweens().activeCount());
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws
