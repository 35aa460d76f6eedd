// The game's crowd step against DetourCrowd's own, walker for walker and bit for bit, on a floor
// with walls, alone and shared over worker threads; and the worker pool itself.
#include <gtest/gtest.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/CrowdWorkers.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"

namespace {

using ws::Vec3;

constexpr float kFloor = 30.f;  // the floor runs from -15 to 15 both ways
constexpr int kCapacity = 512;
constexpr float kMaxRadius = 0.6f;
constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 300;
constexpr int kWalkers = 320;
const float kReach[3] = {2.f, 2.f, 2.f};

struct DtCrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Both crowds on one mesh, told the same things in the same order.
class SideBySide {
 public:
  explicit SideBySide(dtNavMesh* mesh) : detour_(dtAllocCrowd()) {
    detour_->init(kCapacity, kMaxRadius, mesh);
    ours_.Init(kCapacity, kMaxRadius, mesh);
    // The game's two patterns: cheap sampling, and cheaper for crowded walkers.
    dtObstacleAvoidanceParams avoid = *detour_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    Both([&](auto& c) { SetAvoidance(c, 0, avoid); });
    avoid.adaptiveRings = 1;
    Both([&](auto& c) { SetAvoidance(c, 1, avoid); });
    detour_->getEditableFilter(0)->setIncludeFlags(ws::NavMesh::kWalkFlag);
    ours_.filter(0).setIncludeFlags(ws::NavMesh::kWalkFlag);
  }

  // Adds a walker to both; its slot, or -1. The slots must agree.
  int Add(const float* at, const dtCrowdAgentParams& params) {
    const int theirs = detour_->addAgent(at, &params);
    const int ours = ours_.AddAgent(at, params);
    EXPECT_EQ(ours, theirs) << "the crowds put a new walker in different slots";
    return theirs;
  }
  void Remove(int i) {
    detour_->removeAgent(i);
    ours_.RemoveAgent(i);
  }
  void Target(int i, dtPolyRef ref, const float* at) {
    EXPECT_EQ(ours_.RequestMoveTarget(i, ref, at), detour_->requestMoveTarget(i, ref, at));
  }
  void Stop(int i) {
    detour_->resetMoveTarget(i);
    ours_.ResetMoveTarget(i);
  }
  void Params(int i, const dtCrowdAgentParams& p) {
    detour_->updateAgentParameters(i, &p);
    ours_.UpdateAgentParameters(i, p);
  }
  void Step(ws::CrowdWorkers* workers) {
    detour_->update(kFrame, nullptr);
    ours_.Update(kFrame, workers);
  }

  // The first field of the first walker that differs, or "".
  std::string Difference() {
    for (int i = 0; i < kCapacity; ++i) {
      const dtCrowdAgent* t = detour_->getAgent(i);
      const dtCrowdAgent* o = ours_.agent(i);
      const std::string who = "walker " + std::to_string(i) + ": ";
      if (t->active != o->active) return who + "active";
      if (!t->active) continue;
      if (t->state != o->state) return who + "state";
      if (t->targetState != o->targetState) return who + "target state";
      if (std::memcmp(t->npos, o->npos, sizeof t->npos)) return who + "position";
      if (std::memcmp(t->vel, o->vel, sizeof t->vel)) return who + "velocity";
      if (std::memcmp(t->dvel, o->dvel, sizeof t->dvel)) return who + "desired velocity";
      if (std::memcmp(t->nvel, o->nvel, sizeof t->nvel)) return who + "avoiding velocity";
      if (t->nneis != o->nneis) return who + "neighbour count";
      for (int j = 0; j < t->nneis; ++j)
        if (t->neis[j].idx != o->neis[j].idx) return who + "neighbours";
      if (t->corridor.getPathCount() != o->corridor.getPathCount() ||
          std::memcmp(t->corridor.getPath(), o->corridor.getPath(),
                      sizeof(dtPolyRef) * static_cast<size_t>(t->corridor.getPathCount())))
        return who + "path";
      if (t->boundary.getSegmentCount() != o->boundary.getSegmentCount()) return who + "walls seen";
    }
    return "";
  }

  const dtCrowdAgent* Walker(int i) { return detour_->getAgent(i); }
  const ws::NavCrowd& ours() const { return ours_; }

 private:
  template <typename F>
  void Both(const F& f) {
    f(*detour_);
    f(ours_);
  }
  static void SetAvoidance(dtCrowd& c, int type, const dtObstacleAvoidanceParams& p) {
    c.setObstacleAvoidanceParams(type, &p);
  }
  static void SetAvoidance(ws::NavCrowd& c, int type, const dtObstacleAvoidanceParams& p) {
    c.SetAvoidance(type, p);
  }

  std::unique_ptr<dtCrowd, DtCrowdFree> detour_;
  ws::NavCrowd ours_;
};

class NavCrowdTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ws::Log::SetQuiet(true);
    ws::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetLocalScale(Vec3(kFloor, 1.f, kFloor));
    floor->AddComponent<ws::Walkable>();
    // Two walls with gaps across the floor and a block in the middle: walkers queue through the
    // gaps, slide along the walls and come round the block.
    Block(Vec3(-8.f, 1.f, -4.f), Vec3(12.f, 2.f, 0.4f));
    Block(Vec3(8.f, 1.f, -4.f), Vec3(10.f, 2.f, 0.4f));
    Block(Vec3(-6.f, 1.f, 5.f), Vec3(16.f, 2.f, 0.4f));
    Block(Vec3(5.f, 1.f, 9.f), Vec3(3.f, 2.f, 3.f));
    world = ws::BakeNavigation(scene);
  }
  void TearDown() override { ws::Log::SetQuiet(false); }

  void Block(const Vec3& centre, const Vec3& size) {
    ws::GameObject* o = scene.CreateObject("Wall");
    o->transform().SetPosition(centre);
    o->transform().SetLocalScale(size);
    o->AddComponent<ws::BoxCollider>();
  }

  ws::Scene scene;
  ws::NavigationWorld* world = nullptr;
};

// Walkers of the game's kinds: most avoid and keep apart, some are calm (near their goal: no
// avoidance), some crowded (the cheaper pattern), and sizes and paces differ a little.
dtCrowdAgentParams WalkerParams(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<float> spread(-0.05f, 0.05f);
  dtCrowdAgentParams p{};
  p.radius = 0.35f + spread(random);
  p.height = 1.8f;
  p.maxAcceleration = 12.f;
  p.maxSpeed = 3.5f + 4.f * spread(random);
  p.collisionQueryRange = p.radius * 5.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.separationWeight = 2.f;
  const int k = kind(random);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (k != 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  if (k == 1) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  if (k == 2) p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_ANTICIPATE_TURNS);
  p.obstacleAvoidanceType = k >= 7 ? 1 : 0;
  return p;
}

TEST_P(NavCrowdTest, StepsExactlyAsDetoursCrowdDoes) {
  ASSERT_NE(world, nullptr);
  const int threads = GetParam();
  ws::CrowdWorkers workers(threads);  // its own pool: as many threads on any machine
  SideBySide crowds(world->mesh()->detour());
  std::mt19937 random(12);
  std::uniform_real_distribution<float> anywhere(-kFloor / 2 + 1.f, kFloor / 2 - 1.f);
  std::uniform_real_distribution<float> packed(-3.f, 3.f);
  auto point = [&](bool dense, float* out, dtPolyRef* ref) {
    const float wanted[3] = {dense ? packed(random) : anywhere(random), 0.f,
                             dense ? packed(random) : anywhere(random)};
    world->mesh()->query().findNearestPoly(wanted, kReach, &world->mesh()->filter(), ref, out);
  };
  auto send = [&](int i) {  // to the far side of the floor, through the gaps
    float to[3];
    dtPolyRef ref = 0;
    point(false, to, &ref);
    crowds.Target(i, ref, to);
  };
  auto add = [&](bool dense) {
    float at[3];
    dtPolyRef ref = 0;
    point(dense, at, &ref);
    const int i = crowds.Add(at, WalkerParams(random));
    if (i >= 0) send(i);
  };
  // Half packed into the middle, where they push through each other.
  for (int i = 0; i < kWalkers; ++i) add(i % 2 == 0);
  // Two asked to stand too high above the mesh, among the packed walkers: they stay lost, and
  // the others see them as neighbours.
  for (float x : {0.f, 1.f}) {
    const float lost[3] = {x, 1.4f, 0.5f};
    const int i = crowds.Add(lost, WalkerParams(random));
    ASSERT_EQ(crowds.Walker(i)->state, DT_CROWDAGENT_STATE_INVALID);
  }

  std::uniform_int_distribution<int> slot(0, kWalkers - 1);
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % 20 == 0) {
      for (int k = 0; k < 30; ++k) send(slot(random));  // new targets, some mid-search
    }
    if (frame % 37 == 0) {
      for (int k = 0; k < 10; ++k) crowds.Stop(slot(random));
    }
    if (frame % 25 == 5) {
      for (int k = 0; k < 12; ++k) crowds.Params(slot(random), WalkerParams(random));
    }
    if (frame % 50 == 10) {  // some leave and others come, into the freed slots
      for (int k = 0; k < 15; ++k) crowds.Remove(slot(random));
      for (int k = 0; k < 15; ++k) add(k % 3 == 0);
    }
    crowds.Step(&workers);
    const std::string difference = crowds.Difference();
    ASSERT_EQ(difference, "") << "frame " << frame << " with " << threads << " threads";
  }
  EXPECT_EQ(crowds.ours().lastThreads(), threads) << "the step was not shared out";
  // And the walk was a real one: walkers got to their targets and stood in each other's way.
  int walking = 0, crowded = 0;
  for (int i = 0; i < kCapacity; ++i) {
    const dtCrowdAgent* a = crowds.Walker(i);
    if (!a->active) continue;
    walking += dtVlen(a->vel) > 0.5f;
    crowded += a->nneis >= 3;
  }
  EXPECT_GT(walking, kWalkers / 3);
  EXPECT_GT(crowded, 10);
}

INSTANTIATE_TEST_SUITE_P(Threads, NavCrowdTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::to_string(param.param) + "Threads";
                         });

// Every item of a job is done once, by one of the pool's threads, job after job.
TEST(CrowdWorkersTest, EveryItemOnceOnSomeThread) {
  constexpr int kThreads = 3;
  ws::CrowdWorkers workers(kThreads);
  struct Case {
    int count, run;
  };
  const Case cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 8}, {250, 8}, {1000, 1}, {5, 0}};
  for (const Case& c : cases) {
    for (int job = 0; job < 50; ++job) {  // back to back, as the crowd's phases come
      std::vector<std::atomic<int>> done(static_cast<size_t>(c.count));
      std::atomic<bool> bad_thread{false};
      workers.ForEach(c.count, c.run, [&](int first, int last, int thread) {
        if (thread < 0 || thread >= kThreads) bad_thread = true;
        for (int i = first; i < last; ++i) done[static_cast<size_t>(i)].fetch_add(1);
      });
      for (int i = 0; i < c.count; ++i)
        ASSERT_EQ(done[static_cast<size_t>(i)].load(), 1)
            << "item " << i << " of " << c.count << " in runs of " << c.run;
      ASSERT_FALSE(bad_thread);
    }
  }
  // One crowd at a time.
  ASSERT_TRUE(workers.TryHold());
  EXPECT_FALSE(workers.TryHold());
  workers.Release();
  EXPECT_TRUE(workers.TryHold());
  workers.Release();
}

}  // namespace
