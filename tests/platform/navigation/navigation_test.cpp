// The walk mesh bake (ground minus obstacles), agents on the crowd and the
// player's walk surface, on a small floor split by a wall with one gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/CrowdWorkers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"

namespace {

using ws::GameObject;
using ws::NavAgent;
using ws::NavigationWorld;
using ws::Vec3;

constexpr float kArrive = 0.15f;  // the passengers' own arrival test
// The fixture's wall runs along z = 0 from x = -10 to 10, 0.4 m thick, with a
// gap from x = 5 to x = 7.
constexpr float kWallHalfThickness = 0.2f;
// WallWithGap builds the two wall blocks up to these x values, and the walking test holds a
// crossing agent's x between the same two, so moving the gap here moves both.
constexpr float kGapLow = 5.f;
constexpr float kGapHigh = 7.f;

// Distance in the floor plane. Height is left out, so a small lift between the mesh and the floor
// does not count as movement.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Fixture with one scene per test. The helpers put objects into it, the test bakes once the ground
// and obstacles are in place, and time moves on only when the test steps the scene.
class NavTest : public ::testing::Test {
 protected:
  void SetUp() override { ws::Log::SetQuiet(true); }
  // The quiet setting belongs to the log and not to the fixture, so it is put back here or it
  // would carry over into tests that run later in the same process.
  void TearDown() override { ws::Log::SetQuiet(false); }

  // The size is the full width: the default 20 runs from -10 to 10 in x and z. The tests expect to
  // walk at y = 0, the height of the floor's centre.
  GameObject* Floor(const Vec3& centre = Vec3(0.f), float size = 20.f) {
    GameObject* o = scene.CreateObject("Floor");
    o->transform().SetPosition(centre);
    o->transform().SetLocalScale(Vec3(size, 1.f, size));
    o->AddComponent<ws::Walkable>();
    return o;
  }

  // A solid block standing on the floor, its scale its size.
  GameObject* Block(const std::string& name, const Vec3& centre, const Vec3& size) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(centre);
    o->transform().SetLocalScale(size);
    o->AddComponent<ws::BoxCollider>();
    return o;
  }

  // The left block is centred at x = -2.5 and 15 m wide, so it covers -10 to 5. The right one is
  // centred at 8.5 and 3 m wide, covering 7 to 10. Both stand from y = 0 to 3.
  void WallWithGap() {
    Block("WallLeft", Vec3((-10.f + kGapLow) / 2, 1.5f, 0.f),
          Vec3(kGapLow + 10.f, 3.f, 2 * kWallHalfThickness));
    Block("WallRight", Vec3((kGapHigh + 10.f) / 2, 1.5f, 0.f),
          Vec3(10.f - kGapHigh, 3.f, 2 * kWallHalfThickness));
  }

  // The object is placed before the component is added, so the agent finds itself at its starting
  // point from the first moment.
  NavAgent* Agent(const Vec3& at, const std::string& name = "Walker") {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavAgent>();
  }

  // Steps at 60 frames a second, so a limit of 10 seconds is 600 frames. The condition is tested
  // before each frame, so one that already holds steps nothing, and once more after the last
  // frame. every_frame runs after each step and may change what the condition reads, as the
  // arrival count in the crowd test does.
  bool StepUntil(const std::function<bool()>& pred, double max_seconds,
                 const std::function<void()>& every_frame = {}) {
    int frames = static_cast<int>(max_seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      scene.StepFrames(1);
      if (every_frame) every_frame();
    }
    return pred();
  }

  // The search reaches just 0.05 m sideways but 1 m in height. A wider reach would find the mesh
  // beside a carved hole and report a point inside a wall as walkable.
  bool OnMesh(NavigationWorld* world, const Vec3& p) {
    Vec3 ignored;
    return world->mesh()->NearestPoint(p, Vec3(0.05f, 1.f, 0.05f), &ignored);
  }

  ws::Scene scene;
};

TEST_F(NavTest, BakeCarvesTheWallAndKeepsTheGapOpen) {
  Floor();
  WallWithGap();
  NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lastBake().obstacles, 2);
  EXPECT_GT(world->lastBake().polygons, 0);
  EXPECT_TRUE(OnMesh(world, Vec3(0.f, 0.f, -5.f)));
  // The middle of the gap. The 2 m opening loses about 0.3 m at each side to the agent radius,
  // which leaves a strip from roughly x = 5.3 to 6.7.
  EXPECT_TRUE(OnMesh(world, Vec3(6.f, 0.f, 0.f))) << "the gap was closed";
  EXPECT_FALSE(OnMesh(world, Vec3(0.f, 0.f, 0.f))) << "the wall was not carved";
  // The mesh keeps the agent radius (0.3 m, give or take a cell) from the wall's face.
  EXPECT_FALSE(OnMesh(world, Vec3(0.f, 0.f, kWallHalfThickness + 0.1f)));
  EXPECT_TRUE(OnMesh(world, Vec3(0.f, 0.f, kWallHalfThickness + 0.5f)));
}

// Which objects carve the mesh: a box at the origin of an open floor, set up per case.
TEST_F(NavTest, WhatCarvesTheMesh) {
  struct Case {
    const char* name;
    // Called on a 2 m box at the origin that already has an enabled BoxCollider, so a setup that
    // does nothing is the plain carving case and the others change one thing from there.
    std::function<void(GameObject*)> setup;
    bool carves;
  };
  const std::vector<Case> cases = {
      {"solid collider", [](GameObject*) {}, true},
      {"trigger collider", [](GameObject* o) { o->GetComponent<ws::BoxCollider>()->isTrigger = true; },
       false},
      {"disabled collider",
       [](GameObject* o) { o->GetComponent<ws::BoxCollider>()->SetEnabled(false); }, false},
      {"inactive object", [](GameObject* o) { o->SetActive(false); }, false},
      {"inactive object kept by a while-off marker (a station still to be bought)",
       [](GameObject* o) {
         o->AddComponent<ws::NavObstacle>()->whileOff = true;
         o->SetActive(false);
       },
       true},
      {"while-off marker on a collider-less object adds no box",
       [](GameObject* o) {
         // The object stays active and its collider is off. With whileOff set the marker is
         // expected to add no box of its own, whereas the plain marker in the next case does carve
         // without a collider.
         o->GetComponent<ws::BoxCollider>()->SetEnabled(false);
         o->AddComponent<ws::NavObstacle>()->whileOff = true;
       },
       false},
      {"obstacle marker without collider",
       [](GameObject* o) {
         o->GetComponent<ws::BoxCollider>()->SetEnabled(false);
         o->AddComponent<ws::NavObstacle>();
       },
       true},
      {"marker with carve off", [](GameObject* o) { o->AddComponent<ws::NavObstacle>()->carve = false; },
       false},
      {"a walker's own collider", [](GameObject* o) { o->AddComponent<NavAgent>()->SetEnabled(false); },
       false},
      {"tall block, solid inside (a kiosk)",
       [](GameObject* o) {
         // The block stands from y = 0 to 3 and the tested point is 2.5 m from each side. Carving
         // just a band along the faces would leave mesh in the middle and fail this case.
         o->transform().SetPosition(Vec3(0.f, 1.5f, 0.f));
         o->transform().SetLocalScale(Vec3(5.f, 3.f, 5.f));
       },
       true},
      {"low block (a kerb)", [](GameObject* o) { o->transform().SetLocalScale(Vec3(2.f, 0.2f, 2.f)); },
       false},
  };
  for (const Case& c : cases) {
    // Each case bakes a scene of its own, so neither an object nor a mesh from the case before can
    // affect the result.
    ws::Scene local;
    GameObject* floor = local.CreateObject("Floor");
    floor->transform().SetLocalScale(Vec3(20.f, 1.f, 20.f));
    floor->AddComponent<ws::Walkable>();
    GameObject* box = local.CreateObject("Box");
    box->transform().SetLocalScale(Vec3(2.f, 2.f, 2.f));
    box->AddComponent<ws::BoxCollider>();
    c.setup(box);
    NavigationWorld* world = ws::BakeNavigation(local);
    ASSERT_NE(world, nullptr) << c.name;
    Vec3 ignored;
    // The search covers heights from -0.3 to 0.7. That takes in the floor at 0 and the kerb's top
    // at 0.1, but not the top of the standard box at 1 or of the kiosk at 3, so a walkable roof
    // cannot pass for open floor.
    bool walkable = world->mesh()->NearestPoint(Vec3(0.f, 0.2f, 0.f), Vec3(0.05f, 0.5f, 0.05f), &ignored);
    EXPECT_EQ(walkable, !c.carves) << c.name;
  }
  // The player's own capsule never carves the floor it stands on.
  ws::Scene local;
  GameObject* floor = local.CreateObject("Floor");
  floor->transform().SetLocalScale(Vec3(20.f, 1.f, 20.f));
  floor->AddComponent<ws::Walkable>();
  local.CreateObject("Player")->AddComponent<ws::CharacterMover>();
  NavigationWorld* world = ws::BakeNavigation(local);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lastBake().obstacles, 0);
}

// The block has a collider but no Walkable, so the scene holds an obstacle and no ground. The
// agent is still given a destination and must put up with there being no mesh.
TEST_F(NavTest, NothingWalkableBakesNothingAndAgentsStand) {
  Block("Lonely", Vec3(0.f), Vec3(1.f));
  NavAgent* agent = Agent(Vec3(0.f, 0.f, -5.f));
  ws::ScopedLogCapture log;
  EXPECT_EQ(ws::BakeNavigation(scene), nullptr);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "walkable"));
  agent->SetDestination(Vec3(0.f, 0.f, 5.f));
  scene.StepWithoutInput(1.0);
  // Compared exactly, without a tolerance: with no crowd to step, the agent's transform must not
  // be written at all.
  EXPECT_EQ(agent->transform().position(), Vec3(0.f, 0.f, -5.f));
}

// A mistyped size or position in the station file (a ground plane a billion metres wide, a
// block at 1e30) is left out of the bake with an error; the rest of the station still bakes.
TEST_F(NavTest, RunawayShapesAreLeftOutAndTheRestBakes) {
  struct Case {
    const char* what;
    Vec3 centre, scale;
    bool ground;
  };
  // Doubling this value, or adding another as large, overflows to infinity, which the 1e9 case
  // does not. The two therefore test different ways for a size to go wrong.
  const float huge = std::numeric_limits<float>::max();
  const Case cases[] = {
      {"ground a billion metres wide", Vec3(0.f), Vec3(1e9f, 1.f, 1e9f), true},
      {"ground at the largest float", Vec3(0.f), Vec3(huge, 1.f, huge), true},
      {"ground far away", Vec3(1e30f, 0.f, 0.f), Vec3(1.f), true},
      {"a tower to the sky", Vec3(3.f, 0.f, 3.f), Vec3(1.f, 1e30f, 1.f), false},
      {"a block at the largest float", Vec3(0.f), Vec3(huge), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws::Scene local;
    local.CreateObject("Floor")->transform().SetLocalScale(Vec3(20.f, 1.f, 20.f));
    local.Find("Floor")->AddComponent<ws::Walkable>();
    GameObject* odd = local.CreateObject("Odd");
    odd->transform().SetPosition(c.centre);
    odd->transform().SetLocalScale(c.scale);
    if (c.ground)
      odd->AddComponent<ws::Walkable>();
    else
      odd->AddComponent<ws::BoxCollider>();
    ws::ScopedLogCapture log;
    NavigationWorld* world = ws::BakeNavigation(local);
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "mistyped"));
    // The tower at (3, 3) is well away from this point, but the block at the largest float would
    // cover it. Finding mesh here shows that the block was dropped and not carved.
    EXPECT_TRUE(OnMesh(world, Vec3(-5.f, 0.f, -5.f))) << "the sound floor should still bake";
    EXPECT_LT(world->lastBake().grid_width, 1000) << "the grid spans the sound floor only";
  }
}

TEST_F(NavTest, AgentWalksThroughTheGapAndArrives) {
  Floor();
  WallWithGap();
  ASSERT_NE(ws::BakeNavigation(scene), nullptr);
  NavAgent* agent = Agent(Vec3(0.f, 0.f, -5.f));
  const Vec3 goal(0.f, 0.f, 5.f);
  EXPECT_TRUE(agent->SetDestination(goal));
  scene.StepFrames(2);
  // The straight line is 10 m and runs through the wall. Round the near edge of the gap, at about
  // x = 5.3, each half is near 7.3 m, or 14.6 m in all, so 12 tells the two paths apart.
  EXPECT_GT(agent->remainingDistance(), 12.f) << "the path should bend through the gap";

  float worst_facing = 1.f;
  bool arrived = StepUntil([&] { return ws::Distance(agent->transform().position(), goal) < kArrive; }, 20.0,
                           [&] {
                             Vec3 p = agent->transform().position();
                             // The x test applies just while the agent is within 0.3 m of the
                             // wall's centre line, since elsewhere it may be at any x on its way
                             // to and from the gap.
                             if (std::fabs(p.z) < kWallHalfThickness + 0.1f) {
                               EXPECT_GT(p.x, kGapLow) << "walked through the wall at z " << p.z;
                               EXPECT_LT(p.x, kGapHigh) << "walked through the wall at z " << p.z;
                             }
                             EXPECT_NEAR(p.y, 0.f, 0.05f) << "left the floor";
                             Vec3 v = agent->velocity();
                             // Facing is judged at walking speed. While the agent starts or brakes
                             // its direction says little, and the threshold also keeps the
                             // division by speed away from zero.
                             if (std::hypot(v.x, v.z) > 2.f) {
                               Vec3 f = agent->transform().forward();
                               // The floor-plane dot product of facing and velocity, divided by
                               // speed, is the cosine of the angle between them. The lowest value
                               // seen is kept, and the limit of 0.7 allows about 45 degrees.
                               worst_facing = std::min(
                                   worst_facing, (f.x * v.x + f.z * v.z) / std::hypot(v.x, v.z));
                             }
                           });
  EXPECT_TRUE(arrived) << "stopped at " << agent->transform().position().x << ", "
                       << agent->transform().position().z;
  EXPECT_GT(worst_facing, 0.7f) << "the agent did not turn toward where it walks";
  EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST_F(NavTest, DisabledAgentStandsAndRejoinsWhereItWasMoved) {
  Floor();
  ASSERT_NE(ws::BakeNavigation(scene), nullptr);
  NavAgent* agent = Agent(Vec3(-5.f, 0.f, -5.f));
  const Vec3 goal(5.f, 0.f, 5.f);
  agent->SetDestination(goal);
  scene.StepWithoutInput(0.5);
  agent->SetEnabled(false);
  Vec3 held = agent->transform().position();
  EXPECT_GT(Across(held, Vec3(-5.f, 0.f, -5.f)), 0.3f) << "the agent never started";
  scene.StepWithoutInput(1.0);
  // An exact match, as a disabled agent must not be moved at all, not even by the crowd's small
  // corrections.
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->velocity(), Vec3(0.f));

  // A tween carries it elsewhere while it is off; switched on, it walks on from there.
  const Vec3 moved(-5.f, 0.f, 5.f);
  agent->transform().SetPosition(moved);
  agent->SetEnabled(true);
  scene.StepFrames(1);
  // The agent was switched off on its way from (-5, -5) to (5, 5), many metres from here, so a
  // rejoin at the old place would miss the 0.2 m limit by far. No new SetDestination follows: the
  // goal must have outlasted the time off.
  EXPECT_LT(Across(agent->transform().position(), moved), 0.2f) << "pulled back to where it was";
  EXPECT_TRUE(StepUntil([&] { return ws::Distance(agent->transform().position(), goal) < kArrive; }, 10.0));
}

TEST_F(NavTest, StoppedAgentKeepsItsDestinationAndResetStands) {
  Floor();
  ASSERT_NE(ws::BakeNavigation(scene), nullptr);
  NavAgent* agent = Agent(Vec3(-5.f, 0.f, -5.f));
  const Vec3 goal(5.f, 0.f, 5.f);
  agent->SetDestination(goal);
  scene.StepWithoutInput(0.5);
  agent->isStopped = true;
  scene.StepWithoutInput(0.5);  // time to brake
  Vec3 held = agent->transform().position();
  scene.StepWithoutInput(0.5);
  // A small tolerance in place of equality, because a stopped agent is still enabled and may
  // settle a little after braking.
  EXPECT_LT(Across(agent->transform().position(), held), 0.02f) << "a stopped agent walked on";
  EXPECT_TRUE(agent->hasDestination());
  agent->isStopped = false;
  EXPECT_TRUE(StepUntil([&] { return ws::Distance(agent->transform().position(), goal) < kArrive; }, 10.0));

  agent->SetDestination(Vec3(-5.f, 0.f, -5.f));
  scene.StepWithoutInput(0.5);
  // Unlike isStopped, which keeps the goal for later, this drops it: the agent brakes to a stand
  // and its remaining distance reads exactly 0.
  agent->ResetPath();
  scene.StepWithoutInput(0.5);
  held = agent->transform().position();
  scene.StepWithoutInput(0.5);
  EXPECT_LT(Across(agent->transform().position(), held), 0.02f) << "walked on after ResetPath";
  EXPECT_EQ(agent->remainingDistance(), 0.f);
}

TEST_F(NavTest, AgentBeforeTheBakeStandsThenGoes) {
  Floor();
  NavAgent* agent = Agent(Vec3(0.f, 0.f, -5.f));
  const Vec3 goal(0.f, 0.f, 5.f);
  // The result is false, yet the destination is kept: after the bake below the agent walks to it
  // without being asked again. False here does not mean that the request was thrown away.
  EXPECT_FALSE(agent->SetDestination(goal)) << "there is no mesh to check the target against yet";
  scene.StepWithoutInput(1.0);
  EXPECT_EQ(agent->transform().position(), Vec3(0.f, 0.f, -5.f));
  ASSERT_NE(ws::BakeNavigation(scene), nullptr);
  EXPECT_TRUE(StepUntil([&] { return ws::Distance(agent->transform().position(), goal) < kArrive; }, 10.0));
}

TEST_F(NavTest, TargetsOffTheMeshAreRefused) {
  Floor();
  ASSERT_NE(ws::BakeNavigation(scene), nullptr);
  NavAgent* agent = Agent(Vec3(0.f, 0.f, -5.f));
  EXPECT_FALSE(agent->SetDestination(Vec3(100.f, 0.f, 100.f)));
  // Comparisons with NaN are false, so a plain "too far away" test would let this target through.
  // It has to be refused as firmly as the distant one.
  EXPECT_FALSE(agent->SetDestination(Vec3(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f)));
  EXPECT_FALSE(agent->hasDestination());
  scene.StepWithoutInput(1.0);
  EXPECT_LT(Across(agent->transform().position(), Vec3(0.f, 0.f, -5.f)), 0.01f);
  // Just off the edge still counts: it walks to the nearest edge point.
  EXPECT_TRUE(agent->SetDestination(Vec3(0.f, 0.f, 10.5f)));
}

TEST_F(NavTest, CrowdKeepsWalkersApartAndLetsThemGo) {
  Floor(Vec3(0.f), 30.f);
  NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_NE(world, nullptr);
  // Two columns of walkers swap sides through each other; like passengers, each
  // switches its agent off on arrival.
  std::vector<NavAgent*> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < 40; ++i) {
    float side = i % 2 ? 1.f : -1.f;
    // Walkers i and i + 1, for even i, share a lane and start 16 m apart facing each other, so
    // they meet head on. The 20 lanes run from z = -8 to 7.2 in steps of 0.8.
    float lane = float(i / 2) * 0.8f - 8.f;
    agents.push_back(Agent(Vec3(side * 8.f, 0.f, lane)));
    goals.push_back(Vec3(-side * 8.f, 0.f, lane));
    agents.back()->SetDestination(goals.back());
  }
  scene.StepWithoutInput(1.0);
  // Walkers that go free their place on the crowd.
  EXPECT_EQ(world->crowdCount(), 40);
  // Ten walkers are destroyed and the eleventh has its object switched off. The frame after lets
  // both take effect, and 40 - 11 leaves 29.
  for (int i = 0; i < 10; ++i) scene.Destroy(&agents[i]->gameObject());
  agents[10]->gameObject().SetActive(false);
  scene.StepFrames(1);
  EXPECT_EQ(world->crowdCount(), 29);
  EXPECT_EQ(world->agentCount(), 29);
  // The first ten pointers belong to destroyed objects, so they must go before the loop below
  // reads the list. Goals are erased alike to keep both lists matched by index.
  agents.erase(agents.begin(), agents.begin() + 11);
  goals.erase(goals.begin(), goals.begin() + 11);

  float closest = 1e9f;
  int arrived = 0;
  StepUntil([&] { return arrived == static_cast<int>(agents.size()); }, 10.0, [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      // An arrived walker is switched off, so skipping it here counts each arrival once. It has
      // also left the crowd, and others may pass through the spot where it stands, so it takes no
      // part in the closest distance.
      if (!agents[i]->enabled()) continue;
      if (ws::Distance(agents[i]->transform().position(), goals[i]) < kArrive) {
        agents[i]->SetEnabled(false);
        ++arrived;
        continue;
      }
      for (size_t j = i + 1; j < agents.size(); ++j)
        if (agents[j]->enabled())
          closest = std::min(closest, Across(agents[i]->transform().position(),
                                             agents[j]->transform().position()));
    }
  });
  // Two walkers just touching are 0.6 m apart centre to centre, so this allows an overlap of 0.1 m
  // in the press.
  EXPECT_GT(closest, 0.5f) << "walkers (radius 0.3) walked through each other";
  EXPECT_EQ(arrived, static_cast<int>(agents.size())) << "the crowd jammed";
  EXPECT_EQ(world->crowdCount(), 0);
}

// The crowd starts small and grows when full; walkers already on it carry on as they were.
TEST_F(NavTest, CrowdGrowsWithoutStoppingItsWalkers) {
  // Must equal the size the crowd really starts with. If that size were larger, the extra walker
  // below would fit without growth and the test would pass without covering it.
  constexpr int kFirstCrowd = 256;  // the crowd's first size
  constexpr float kFrame = 1.f / 60.f;
  constexpr float kOnwardInASecond = 1.f;  // metres each walker gets on, at the least, in a pack
  Floor(Vec3(0.f), 40.f);
  NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_NE(world, nullptr);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < kFirstCrowd; ++i) {
    // A 16 by 16 grid from -9 to 9 both ways. The goals lie 8 m further in x, at 17 at the most,
    // still inside the floor's edge at 20.
    float x = float(i % 16) * 1.2f - 9.f, z = float(i / 16) * 1.2f - 9.f;
    agents.push_back(Agent(Vec3(x, 0.f, z)));
    agents.back()->SetDestination(Vec3(x + 8.f, 0.f, z));
  }
  scene.StepWithoutInput(0.5);
  ASSERT_EQ(world->crowdCount(), kFirstCrowd);
  std::vector<Vec3> at, velocity;
  for (NavAgent* a : agents) {
    at.push_back(a->transform().position());
    velocity.push_back(a->velocity());
  }
  // The walker that no longer fits and makes the crowd grow. It stands and walks clear of the
  // pack, so its coming cannot push the others and blur the comparison.
  Agent(Vec3(15.f, 0.f, 15.f))->SetDestination(Vec3(15.f, 0.f, 10.f));
  scene.StepFrames(1);
  EXPECT_EQ(world->crowdCount(), kFirstCrowd + 1);
  int kept = 0;
  for (size_t i = 0; i < agents.size(); ++i) {
    const float step = Across(agents[i]->transform().position(), at[i]);
    // Growth that put the walkers back at a standstill would show here as a sudden loss of speed,
    // even if their positions had been kept.
    const float change = glm::length(agents[i]->velocity() - velocity[i]);
    // Within a frame of walking, and no restart from standing.
    if (step <= NavAgent::kDefaultSpeed * kFrame * 1.5f && change <= NavAgent::kDefaultAcceleration * kFrame * 1.5f)
      ++kept;
  }
  EXPECT_EQ(kept, kFirstCrowd);
  // And they go on toward their goals.
  auto still_to_walk = [&] {
    float total = 0.f;
    for (NavAgent* a : agents) total += a->remainingDistance();
    return total;
  };
  const float before = still_to_walk();
  scene.StepWithoutInput(1.0);
  // Summed over the pack: 256 walkers at 1 m each must take at least 256 m off the total. A sum
  // lets a walker held up in the press be made up for by others.
  EXPECT_LT(still_to_walk(), before - kFirstCrowd * kOnwardInASecond)
      << "the walkers lost their way when the crowd grew";
}

// A crowd big enough to share its step writes its walkers' transforms back on the worker threads
// (those at the top of the scene) and then one by one (those under a parent, one of them under
// another walker): the same scene stepped alone and shared ends bit for bit the same.
TEST(NavSharedStep, WalkersFollowTheCrowdAsTheyDoAlone) {
  ws::Log::SetQuiet(true);
  constexpr int kWalkers = 80;
  // Builds the same scene from nothing for each pool, so the pool is the one difference between
  // two runs. A failed bake returns an empty list, which the size check after the runs turns into
  // a failure.
  auto run = [](ws::CrowdWorkers& workers) {
    ws::Scene scene;
    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetLocalScale(Vec3(30.f, 1.f, 30.f));
    floor->AddComponent<ws::Walkable>();
    NavigationWorld* world = ws::BakeNavigation(scene);
    if (!world) return std::vector<float>{};
    // The caller owns the pool. It outlives the scene, which ends with this call.
    world->UseCrowdWorkers(&workers);
    GameObject* carrier = scene.CreateObject("Carrier");  // turned and moved off the origin
    carrier->transform().SetPosition(Vec3(2.f, 0.f, -3.f));
    carrier->transform().SetRotation(ws::Euler(0.f, 30.f, 0.f));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < kWalkers; ++i) {
      GameObject* o = scene.CreateObject("Walker");
      const Vec3 at(float(i % 10) * 1.3f - 6.f, 0.f, float(i / 10) * 1.3f - 6.f);
      // Walkers 7, 27, 47 and 67 go under the carrier; 13, 33, 53 and 73 go under the walker
      // created just before them. The other 72 stay at the top of the scene, so both ways of
      // writing back are used.
      if (i % 20 == 7) {
        o->transform().SetParent(&carrier->transform());
      } else if (i % 20 == 13) {
        o->transform().SetParent(&agents[static_cast<size_t>(i - 1)]->transform());
      }
      o->transform().SetPosition(at);
      NavAgent* a = o->AddComponent<NavAgent>();
      // The start turned a quarter round the origin: (-6, -6) is sent to (6, -6). The pack wheels
      // about the middle, which keeps the walkers in each other's way.
      a->SetDestination(Vec3(-at.z, 0.f, at.x));
      agents.push_back(a);
    }
    scene.StepWithoutInput(2.0);
    // The thread count goes first, followed by seven floats for each walker: three of position and
    // four of rotation.
    std::vector<float> out{float(world->crowdThreads())};
    for (NavAgent* a : agents) {
      const Vec3 p = a->transform().position();
      const ws::Quat q = a->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
  };
  ws::CrowdWorkers alone(1), shared(4);
  const std::vector<float> a = run(alone), b = run(shared);
  ASSERT_EQ(a.size(), size_t{1 + 7 * kWalkers});
  ASSERT_EQ(b.size(), a.size());
  EXPECT_EQ(a[0], 1.f);
  EXPECT_EQ(b[0], 4.f) << "the step was not shared: the case is not covered";
  // Starts after the thread count, which differs between the runs on purpose. Comparing bytes is
  // stricter than comparing floats, as it also tells 0 from -0.
  EXPECT_EQ(std::memcmp(a.data() + 1, b.data() + 1, (a.size() - 1) * sizeof(float)), 0);
  ws::Log::SetQuiet(false);
}

TEST_F(NavTest, WorldGoingAwayLeavesAgentsStanding) {
  Floor();
  NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_NE(world, nullptr);
  NavAgent* agent = Agent(Vec3(0.f, 0.f, -5.f));
  agent->SetDestination(Vec3(0.f, 0.f, 5.f));
  scene.StepWithoutInput(0.5);
  scene.Destroy(&world->gameObject());
  scene.StepFrames(1);
  EXPECT_EQ(NavigationWorld::Find(scene), nullptr);
  Vec3 held = agent->transform().position();
  scene.StepWithoutInput(0.5);
  EXPECT_EQ(agent->transform().position(), held);
  // No check follows this pair of calls: the test passes if switching the agent off and on gets by
  // without the world it had joined.
  agent->SetEnabled(false);  // leaves nothing behind to touch
  agent->SetEnabled(true);
}

TEST_F(NavTest, WalkSurfaceStopsAtWallsAndFollowsTheFloor) {
  Floor();
  // A wall the physics cannot see (no collider), so only the walk mesh stops the player,
  // and a 0.2 m platform the player steps onto.
  GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetPosition(Vec3(0.f, 1.5f, 0.f));
  // As long as the floor is wide, so there is no gap and a player held at z < 0 cannot have gone
  // round.
  wall->transform().SetLocalScale(Vec3(20.f, 3.f, 2 * kWallHalfThickness));
  wall->AddComponent<ws::NavObstacle>();
  GameObject* step = scene.CreateObject("Platform");
  step->transform().SetPosition(Vec3(0.f, 0.1f, -6.f));
  // The platform covers x from -3 to 3 and z from -8 to -4, with its top at 0.2. The first height
  // check below, at x = 5, is therefore on the bare floor and the second on the platform.
  step->transform().SetLocalScale(Vec3(6.f, 0.2f, 4.f));
  step->AddComponent<ws::MeshRenderer>();  // a box: ground, since it sits under the floor
  // Being under the Walkable floor makes the platform part of the ground. The parent is set last,
  // and the height check expects the top to be still at 0.2 despite the floor's scale of 20.
  step->transform().SetParent(&scene.Find("Floor")->transform());
  NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_NE(world, nullptr);
  ws::WalkSurface& surface = scene.physics().walkSurface();
  ASSERT_NE(dynamic_cast<ws::NavWalkSurface*>(&surface), nullptr) << "the bake did not install it";

  // The wall's near face is at z = -0.2 and the mesh ends about 0.3 m before it, so the move
  // should stop near -0.5. The checks accept -0.8 to -0.2.
  Vec3 stopped = surface.Constrain(Vec3(3.f, 0.f, -1.f), Vec3(3.f, 0.f, 1.f));
  EXPECT_LT(stopped.z, -kWallHalfThickness) << "went into the wall";
  EXPECT_GT(stopped.z, -kWallHalfThickness - 0.6f);
  // A diagonal move, 1 m along the wall and 1 m into it. The part along the wall must be kept in
  // full while the part into it is cut off.
  Vec3 slid = surface.Constrain(Vec3(3.f, 0.f, -0.6f), Vec3(4.f, 0.f, 0.4f));
  EXPECT_NEAR(slid.x, 4.f, 0.05f) << "did not slide along the wall";
  EXPECT_LT(slid.z, -kWallHalfThickness);

  EXPECT_NEAR(surface.GroundHeight(Vec3(5.f, 0.f, -5.f)), 0.f, 0.05f);
  EXPECT_NEAR(surface.GroundHeight(Vec3(0.f, 0.1f, -6.f)), 0.2f, 0.05f);
  // Far off the mesh the player walks freely on flat ground.
  EXPECT_EQ(surface.Constrain(Vec3(50.f, 0.f, 50.f), Vec3(51.f, 0.f, 50.f)), Vec3(51.f, 0.f, 50.f));
  // Asked from a height of 3, the answer is still 0: off the mesh the ground is flat at zero and
  // does not follow the point given.
  EXPECT_EQ(surface.GroundHeight(Vec3(50.f, 3.f, 50.f)), 0.f);

  // The player's mover walks into the wall and stays on the floor in front of it.
  GameObject* player = scene.CreateObject("Player");
  player->transform().SetPosition(Vec3(3.f, 1.f, -2.f));
  auto* mover = player->AddComponent<ws::CharacterMover>();
  mover->center = Vec3(0.f, 1.f, 0.f);
  // Two seconds at 3 m/s would cover 6 m, while the wall is under 2 m away, so the player spends
  // most of the time pressing against it. It also starts 1 m up and has to come down to the floor.
  for (int i = 0; i < 120; ++i) {
    scene.StepFrames(1);
    mover->SimpleMove(Vec3(0.f, 0.f, 3.f));
  }
  Vec3 at = player->transform().position();
  EXPECT_LT(at.z, -kWallHalfThickness);
  EXPECT_GT(at.z, -kWallHalfThickness - 0.6f);
  EXPECT_NEAR(at.y, 0.f, 0.05f);
}

}  // namespace
