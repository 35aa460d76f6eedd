// One frame of the whole station with a crowd of passengers walking across it (the scene,
// physics, the crowd and every station's tick), beside a bare DetourCrowd of as many walkers on a
// flat floor of the station's size: the gap between the two is what the game adds to the crowd.
// Walkers that arrive head somewhere new in both, so every one of them keeps walking.
// BM_StationFrame's `x_bare` counter is its frame over the bare crowd's at the same count (the
// bare crowd runs first; a filter must keep both: --benchmark_filter='BareCrowd|StationFrame'),
// and `crowd_threads` the threads the station's crowd step ran on (WS_CROWD_THREADS sets them;
// the bare crowd is Detour's own, on one thread).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BuyStation.h"
#include "passengers/AI.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "scene/GameSession.h"
#include "scene/TemplateBank.h"

namespace {

// The station's walkable inside: passengers are spread over it and sent across it.
constexpr float kMinX = 2.f, kMaxX = 34.f, kMinZ = 2.f, kMaxZ = 38.f;
constexpr int kWarmFrames = 30;         // let the crowd start walking before the frames are timed
constexpr int kRetargetEvery = 30;      // frames between looks for walkers that got there
constexpr float kRetargetDistance = 0.5f;  // a walker this near its goal picks another
constexpr unsigned kSeed = 7;
constexpr float kWalkingSpeed = 0.1f;  // metres per second: faster than this counts as walking

using Clock = std::chrono::steady_clock;

// Per-frame cost of the last run of each benchmark, by walker count, for the ratio.
std::map<int, double>& BareFrameUs() {
  static std::map<int, double> figures;
  return figures;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// ---- The bare crowd: Detour alone, on a flat 48 x 56 m floor.

constexpr float kFloorWidth = 48.f, kFloorDepth = 56.f;
constexpr float kFloorMargin = 1.f;  // targets stay this far inside the floor's edge
// The passengers' agent, as their template and the navigation world set it up.
constexpr float kAgentRadius = 0.35f, kAgentHeight = 1.8f, kAgentSpeed = 3.5f, kAgentAcceleration = 12.f;
constexpr float kCollisionQueryRadii = 5.f, kPathOptimizationRadii = 30.f, kSeparationWeight = 2.f;
constexpr unsigned char kAgentFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO |
                                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
constexpr float kAvoidVelocityBias = 0.5f;
constexpr unsigned char kAvoidDivisions = 5, kAvoidRings = 2, kAvoidDepth = 1;
const float kReach[3] = {2.f, 2.f, 2.f};
// The navigation world's crowd starts with this many slots and doubles as it fills: the bare
// crowd is given as many slots as the game's would have for the same walkers.
constexpr int kFirstCrowdCapacity = 256;

struct BareCrowd {
  ws::Scene scene;  // only to bake the floor's mesh
  std::shared_ptr<ws::NavMesh> mesh;
  dtCrowd* crowd = nullptr;
  std::vector<std::array<float, 3>> targets;
  std::mt19937 random{kSeed};

  explicit BareCrowd(int count) {
    ws::Log::SetQuiet(true);
    ws::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition(ws::Vec3(kFloorWidth / 2, 0.f, kFloorDepth / 2));
    floor->transform().SetLocalScale(ws::Vec3(kFloorWidth, 1.f, kFloorDepth));
    floor->AddComponent<ws::Walkable>();
    ws::NavigationWorld* world = ws::BakeNavigation(scene);
    if (!world) return;
    mesh = world->mesh();
    const ws::NavBakeSettings settings;
    crowd = dtAllocCrowd();
    int capacity = kFirstCrowdCapacity;
    while (capacity < count) capacity *= 2;
    crowd->init(std::min(capacity, settings.max_crowd_agents), settings.crowd_max_agent_radius,
                mesh->detour());
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = kAvoidVelocityBias;
    avoid.adaptiveDivs = kAvoidDivisions;
    avoid.adaptiveRings = kAvoidRings;
    avoid.adaptiveDepth = kAvoidDepth;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd->getEditableFilter(0)->setIncludeFlags(ws::NavMesh::kWalkFlag);
    dtCrowdAgentParams params{};
    params.radius = kAgentRadius;
    params.height = kAgentHeight;
    params.maxAcceleration = kAgentAcceleration;
    params.maxSpeed = kAgentSpeed;
    params.collisionQueryRange = kAgentRadius * kCollisionQueryRadii;
    params.pathOptimizationRange = kAgentRadius * kPathOptimizationRadii;
    params.separationWeight = kSeparationWeight;
    params.updateFlags = kAgentFlags;
    targets.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      float at[3];
      dtPolyRef ref = 0;
      Snap(&ref, at);
      crowd->addAgent(at, &params);
      Retarget(i);
    }
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }

  void Snap(dtPolyRef* ref, float* out) {
    std::uniform_real_distribution<float> x(kFloorMargin, kFloorWidth - kFloorMargin);
    std::uniform_real_distribution<float> z(kFloorMargin, kFloorDepth - kFloorMargin);
    const float point[3] = {x(random), 0.f, z(random)};
    mesh->query().findNearestPoly(point, kReach, &mesh->filter(), ref, out);
  }

  void Retarget(int i) {
    dtPolyRef ref = 0;
    float* target = targets[static_cast<size_t>(i)].data();
    Snap(&ref, target);
    crowd->requestMoveTarget(i, ref, target);
  }

  void RetargetArrived() {
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
      const float* at = crowd->getAgent(i)->npos;
      const float* to = targets[static_cast<size_t>(i)].data();
      if (std::hypot(at[0] - to[0], at[2] - to[2]) < kRetargetDistance) Retarget(i);
    }
  }
};

void BM_BareCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BareCrowd bare(count);
  if (!bare.crowd) {
    state.SkipWithError("the floor did not bake");
    return;
  }
  const auto dt = static_cast<float>(ws::kHeadlessFrame);
  for (int i = 0; i < kWarmFrames; ++i) bare.crowd->update(dt, nullptr);
  Clock::duration stepping{};
  int64_t frame = 0;
  for (auto _ : state) {
    if (++frame % kRetargetEvery == 0) {
      state.PauseTiming();
      bare.RetargetArrived();
      state.ResumeTiming();
    }
    const Clock::time_point start = Clock::now();
    bare.crowd->update(dt, nullptr);
    stepping += Clock::now() - start;
  }
  const double us = Micros(stepping) / static_cast<double>(std::max<int64_t>(frame, 1));
  BareFrameUs()[count] = us;
  state.counters["us_per_frame"] = us;
  int walking = 0;
  for (int i = 0; i < count; ++i) {
    const float* v = bare.crowd->getAgent(i)->vel;
    if (std::hypot(v[0], v[2]) > kWalkingSpeed) ++walking;
  }
  state.counters["walking"] = walking;
}
BENCHMARK(BM_BareCrowd)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---- The whole station.

struct StationSession {
  std::string dir;
  std::unique_ptr<ws::GameSession> session;
  std::vector<ws::Ref<AI>> ais;
  std::vector<ws::Ref<ws::GameObject>> targets;  // by passenger
  int hired = 0;                                  // staff hired for the frame

  explicit StationSession(int passengers, bool staffed = false) {
    ws::Log::SetQuiet(true);
    dir = (std::filesystem::temp_directory_path() / "ws-bench-station").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ws::SessionOptions o;
    o.data_dir = dir;
    o.memory_preferences = true;
    o.seed = kSeed;
    session = std::make_unique<ws::GameSession>(o);
    session->Load();
    session->StepFrames(1);
    bench::BuyEveryPad(session->scene());
    if (staffed) {
      session->StepFrames(1);  // the bought stations wake, and their hire pads with them
      hired = bench::HireEveryRole(session->scene());
    }
    ws::Scene& scene = session->scene();
    for (int i = 0; i < passengers; ++i)
      if (AI* ai = Spawn(i)) ais.push_back(ai->ref<AI>());
    session->StepFrames(1);  // their agents join the crowd on their start step
    for (const ws::Ref<AI>& ai : ais) {
      ws::GameObject* to = scene.CreateObject("BenchTarget");
      to->transform().SetPosition(RandomPoint());
      targets.push_back(to->ref());
      ai->GotoEntryPoint(&to->transform());
    }
    session->StepFrames(kWarmFrames);
  }
  ~StationSession() {
    session.reset();
    std::filesystem::remove_all(dir);
  }

  static ws::Vec3 RandomPoint() {
    return {ws::Random::Range(kMinX, kMaxX), 0.f, ws::Random::Range(kMinZ, kMaxZ)};
  }

  // A passenger that got there (its agent switched off on arrival, or nearly there) is sent on
  // to a new place straight away; one the station took away (into a train, out of a door) is
  // replaced by a new one, so the count holds.
  void RetargetArrived() {
    for (size_t i = 0; i < ais.size(); ++i) {
      ws::GameObject* to = targets[i].get();
      if (!ais[i]) {
        if (AI* fresh = Spawn(static_cast<int>(i))) {
          ais[i] = fresh->ref<AI>();
          to->transform().SetPosition(RandomPoint());
          fresh->GotoEntryPoint(&to->transform());
        }
        continue;
      }
      AI* ai = ais[i].get();
      ws::NavAgent* agent = ai->agent.get();
      if (!agent || !agent->hasDestination()) continue;
      if (!ai->isReched && agent->remainingDistance() >= kRetargetDistance) continue;
      to->transform().SetPosition(RandomPoint());
      ai->isReched = false;
      agent->SetEnabled(true);
      agent->SetDestination(to->transform().position());
    }
  }

  AI* Spawn(int i) {
    auto passenger = ws::TemplateBank::Find("passenger");
    ws::GameObject* made =
        passenger ? session->scene().Instantiate(*passenger, RandomPoint(), ws::QuatIdentity()) : nullptr;
    if (!made) return nullptr;
    made->name = "Bench_" + std::to_string(i);
    return made->GetComponent<AI>();
  }

  int walking() const {
    int n = 0;
    for (const ws::Ref<AI>& ai : ais)
      if (ws::NavAgent* a = ai ? ai->agent.get() : nullptr; a && glm::length(a->velocity()) > kWalkingSpeed)
        ++n;
    return n;
  }
};

void StationFrame(benchmark::State& state, bool staffed) {
  const int count = static_cast<int>(state.range(0));
  StationSession s(count, staffed);
  Clock::duration framing{};
  int64_t frame = 0;
  for (auto _ : state) {
    if (++frame % kRetargetEvery == 0) {
      state.PauseTiming();
      s.RetargetArrived();
      state.ResumeTiming();
    }
    const Clock::time_point start = Clock::now();
    s.session->Frame(ws::kHeadlessFrame);
    framing += Clock::now() - start;
  }
  const double us = Micros(framing) / static_cast<double>(std::max<int64_t>(frame, 1));
  state.counters["us_per_frame"] = us;
  state.counters["us_per_passenger"] = us / count;
  state.counters["walking"] = s.walking();
  if (const ws::NavigationWorld* world = ws::NavigationWorld::Find(s.session->scene()))
    state.counters["crowd_threads"] = world->crowdThreads();
  if (staffed) state.counters["hired"] = s.hired;
  if (auto bare = BareFrameUs().find(count); bare != BareFrameUs().end() && bare->second > 0.0)
    state.counters["x_bare"] = us / bare->second;
}
void BM_StationFrame(benchmark::State& state) { StationFrame(state, false); }
BENCHMARK(BM_StationFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The two side by side in one run: turn about, a few bare-crowd frames, then as many station
// frames, each timed on its own. Both meet the same machine (another program busy on its cores,
// a clock that steps down), so their ratio holds even where the two runs above, a second apart,
// saw different loads. `x_bare` is the station's frame over the bare crowd's.
void BM_StationBesideBare(benchmark::State& state) {
  constexpr int kFramesPerTurn = 10;
  const int count = static_cast<int>(state.range(0));
  BareCrowd bare(count);
  if (!bare.crowd) {
    state.SkipWithError("the floor did not bake");
    return;
  }
  StationSession s(count);
  const auto dt = static_cast<float>(ws::kHeadlessFrame);
  for (int i = 0; i < kWarmFrames; ++i) bare.crowd->update(dt, nullptr);
  Clock::duration bare_time{}, station_time{};
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerTurn; ++i) {
      if (++frames % kRetargetEvery == 0) {
        bare.RetargetArrived();
        s.RetargetArrived();
      }
      const Clock::time_point start = Clock::now();
      bare.crowd->update(dt, nullptr);
      bare_time += Clock::now() - start;
    }
    for (int i = 0; i < kFramesPerTurn; ++i) {
      const Clock::time_point start = Clock::now();
      s.session->Frame(ws::kHeadlessFrame);
      station_time += Clock::now() - start;
    }
  }
  const double n = static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["bare_us"] = Micros(bare_time) / n;
  state.counters["station_us"] = Micros(station_time) / n;
  state.counters["x_bare"] = Micros(station_time) / std::max(Micros(bare_time), 1e-9);
  if (const ws::NavigationWorld* world = ws::NavigationWorld::Find(s.session->scene()))
    state.counters["crowd_threads"] = world->crowdThreads();
}
BENCHMARK(BM_StationBesideBare)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame with every role hired: the staff serve the desks, security and the trains.
void BM_StationFrameStaffed(benchmark::State& state) { StationFrame(state, true); }
BENCHMARK(BM_StationFrameStaffed)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
