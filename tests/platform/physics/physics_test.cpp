// Trigger zones (Enter / Stay / Exit per physics step), shape overlaps, ray
// casts and the character mover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WalkSurface.h"

namespace {

using ws::BoxCollider;
using ws::CapsuleAxis;
using ws::CapsuleCollider;
using ws::Collider;
using ws::GameObject;
using ws::Scene;
using ws::SphereCollider;
using ws::Vec3;

// Records every trigger call it gets as "id:Kind<-other object"; the hooks let a
// test act from inside a callback.
class TriggerProbe : public ws::Component {
 public:
  std::string id;
  // Borrowed from the fixture or the test. A probe left with a null log still counts its calls,
  // which is how the mover's pad test uses it.
  std::vector<std::string>* log = nullptr;
  int enters = 0, stays = 0, exits = 0;
  // Run after the call has been counted and logged, so a hook that destroys or deactivates
  // something cannot lose the entry for the call it runs in.
  std::function<void(Collider&)> on_enter;
  std::function<void(Collider&)> on_stay;

  void OnTriggerEnter(Collider& other) override {
    ++enters;
    Note("Enter", other);
    if (on_enter) on_enter(other);
  }
  void OnTriggerStay(Collider& other) override {
    ++stays;
    Note("Stay", other);
    if (on_stay) on_stay(other);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    Note("Exit", other);
  }

 private:
  // The receiver's id comes first and the name of the other collider's object last, so
  // "zone:Enter<-ball" reads as the zone being told that the ball came in.
  void Note(const char* kind, Collider& other) {
    if (log) log->push_back(id + ":" + kind + "<-" + other.gameObject().name);
  }
};

// A trigger box zone and a solid ball, each with a probe, overlapping at the origin.
struct PhysicsTriggers : ::testing::Test {
  Scene scene;
  std::vector<std::string> log;
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
  BoxCollider* zone_box = nullptr;
  SphereCollider* ball_sphere = nullptr;
  TriggerProbe* zone_probe = nullptr;
  TriggerProbe* ball_probe = nullptr;

  // The zone is made before the ball, so its collider joins the world first and its side of the
  // pair is called first. The expected logs below rest on that order.
  void SetUp() override {
    zone = scene.CreateObject("zone");
    zone_box = zone->AddComponent<BoxCollider>();
    zone_box->isTrigger = true;
    // The box reaches 1 m from the origin on each axis, so the ball at the origin starts well
    // inside it and a zone moved by half a metre still overlaps.
    zone_box->size = Vec3(2.f);
    zone_probe = AddProbe(zone, "zone");
    ball = scene.CreateObject("ball");
    ball_sphere = ball->AddComponent<SphereCollider>();
    ball_probe = AddProbe(ball, "ball");
  }
  // Every probe of the fixture writes to the one log, so the log shows the order of calls across
  // objects and not just within one.
  TriggerProbe* AddProbe(GameObject* o, std::string id) {
    auto* p = o->AddComponent<TriggerProbe>();
    p->id = std::move(id);
    p->log = &log;
    return p;
  }
  // Ten metres along x is far beyond the zone's face at x = 1, so the pair has to end at the next
  // step that looks.
  void MoveBallAway() { ball->transform().SetPosition(Vec3(10.f, 0.f, 0.f)); }
};

// Six frames hold five physics steps, so a pair gets one Enter and four Stays. The step that finds
// the ball gone gives Exit in place of Stay, and the step after it gives nothing more.
TEST_F(PhysicsTriggers, EnterOnceThenStayEveryPhysicsStepThenExit) {
  scene.StepFrames(6);  // 5 physics steps
  EXPECT_EQ(zone_probe->enters, 1);
  EXPECT_EQ(zone_probe->stays, 4);
  EXPECT_EQ(ball_probe->enters, 1);
  EXPECT_EQ(ball_probe->stays, 4);

  MoveBallAway();
  scene.StepFrames(3);  // 2 more steps: the first one sees the ball gone
  EXPECT_EQ(zone_probe->exits, 1);
  EXPECT_EQ(ball_probe->exits, 1);
  EXPECT_EQ(zone_probe->stays, 4) << "no Stay once the overlap has ended";
  EXPECT_EQ(log.back(), "ball:Exit<-zone");
}

TEST_F(PhysicsTriggers, CallbacksReachEveryEnabledComponentOnBothSidesInOrder) {
  AddProbe(zone, "zone2");
  AddProbe(ball, "ball2");
  // Switched off before the first step, so this probe must leave no line in the log although its
  // object takes part in the pair.
  AddProbe(ball, "off")->SetEnabled(false);
  scene.StepFrames(2);  // one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-ball", "zone2:Enter<-ball",
                                           "ball:Enter<-zone", "ball2:Enter<-zone"}));
}

TEST_F(PhysicsTriggers, PairsNeedATriggerAndTwoObjects) {
  // Cleared before any step has run, so the zone and the ball meet as two solids from the start
  // and no earlier pair has to end.
  zone_box->isTrigger = false;  // solid against solid
  GameObject* self = scene.CreateObject("self");
  self->transform().SetPosition(Vec3(20.f, 0.f, 0.f));
  self->AddComponent<SphereCollider>();
  // Set 20 m away so that the one possible partner for this trigger is the sphere on its own
  // object.
  self->AddComponent<BoxCollider>()->isTrigger = true;  // overlaps its own sphere
  AddProbe(self, "self");
  scene.StepFrames(6);
  EXPECT_TRUE(log.empty()) << "solid-solid and same-object pairs raise nothing";

  zone_box->isTrigger = true;
  ball_sphere->isTrigger = true;
  // Two frames after the first six make one more step, which is why the log holds an Enter for
  // each side and no Stay. With both sides triggers, the pair is still reported once and not once
  // for each trigger.
  scene.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-ball", "ball:Enter<-zone"}))
      << "trigger against trigger counts";
}

// Switching a side off ends the pair quietly; switching it back on while still
// overlapping is a new Enter.
TEST_F(PhysicsTriggers, DisablingOrDeactivatingEndsWithoutExitAndReturnRaisesEnter) {
  struct Case {
    const char* name;
    std::function<void(PhysicsTriggers&, bool)> set_on;
  };
  // Each way of switching off must behave alike, whether it acts on the ball's collider, on the
  // ball's whole object or on the trigger itself.
  const Case cases[] = {
      {"collider enabled flag", [](PhysicsTriggers& f, bool on) { f.ball_sphere->SetEnabled(on); }},
      {"object active flag", [](PhysicsTriggers& f, bool on) { f.ball->SetActive(on); }},
      {"zone's own collider", [](PhysicsTriggers& f, bool on) { f.zone_box->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before this one left the ball 10 m away, so it has to be put back before the pair
    // can form again.
    ball->transform().SetPosition(Vec3(0.f));
    c.set_on(*this, true);
    scene.StepFrames(3);
    // The probes count on through all the cases, so each case compares with the counts taken here
    // and not with fixed numbers.
    int enters = zone_probe->enters;
    int stays = zone_probe->stays;
    c.set_on(*this, false);
    scene.StepFrames(6);
    EXPECT_EQ(zone_probe->exits, 0);
    EXPECT_EQ(zone_probe->stays, stays);
    c.set_on(*this, true);
    scene.StepFrames(3);
    EXPECT_EQ(zone_probe->enters, enters + 1);

    // Off and on again between two steps still breaks the pair.
    c.set_on(*this, false);
    // No step runs between the two calls, so the world has no chance to see the ball gone by
    // looking at shapes. The switch itself must break the pair, or the next step would give a Stay
    // and the count would remain at enters + 1.
    c.set_on(*this, true);
    scene.StepFrames(3);
    EXPECT_EQ(zone_probe->enters, enters + 2);
    EXPECT_EQ(zone_probe->exits, 0);
    MoveBallAway();
    scene.StepFrames(3);
    // Moving the ball away is a real parting and does raise Exit. The count goes back to zero so
    // that the next case can again demand that switching off raises none.
    zone_probe->exits = 0;
  }
}

TEST_F(PhysicsTriggers, DestroyedCollidersEndTheirPairsWithoutExit) {
  scene.StepFrames(3);
  // The ball object and its probe live on, so the new sphere added below makes a new pair with the
  // same object and the zone's second Enter.
  scene.Destroy(ball_sphere);  // the component only
  scene.StepFrames(6);
  EXPECT_EQ(zone_probe->exits, 0);
  ball->AddComponent<SphereCollider>();
  scene.StepFrames(3);
  EXPECT_EQ(zone_probe->enters, 2);
  int stays = zone_probe->stays;
  scene.Destroy(ball);
  // Step is called directly because StepFrames would also finish the frame. The ball is marked for
  // destruction but its frame has not ended, and the step must already leave it out.
  scene.physics().Step();  // a step before the frame ends, as after a FixedUpdate that destroys it
  EXPECT_EQ(zone_probe->exits, 0);
  EXPECT_EQ(zone_probe->stays, stays) << "the doomed ball is out of the world at once";
  scene.StepFrames(6);
  EXPECT_EQ(zone_probe->exits, 0);
  // The one collider left is the zone's box: both the first sphere and its replacement must have
  // gone.
  EXPECT_EQ(scene.physics().colliderCount(), 1) << "the destroyed ones have left the world";
}

TEST_F(PhysicsTriggers, ColliderUnderAnInactiveParentJoinsWhenActivated) {
  // Done before the first step, so the ball never pairs with the zone and the log can hold nothing
  // but the child's Enter.
  MoveBallAway();
  GameObject* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  // Parent and child both stand at the origin, inside the zone, so the inactive parent is the one
  // thing that keeps the child from pairing.
  GameObject* child = scene.CreateObject("child", &parent->transform());
  child->AddComponent<SphereCollider>();  // never woken while inactive
  scene.StepFrames(6);
  EXPECT_EQ(zone_probe->enters, 0);
  parent->SetActive(true);
  scene.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-child"}));
}

TEST_F(PhysicsTriggers, ACallbackMayDestroyTheOtherObject) {
  AddProbe(zone, "zone2");
  // Destroying waits for the end of the frame, so the pair still stands while the zone's remaining
  // probes are called. The next test deactivates the object instead, and there the dispatch stops
  // at once.
  zone_probe->on_enter = [this](Collider& other) { scene.Destroy(&other.gameObject()); };
  scene.StepFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-ball", "zone2:Enter<-ball"}))
      << "the zone's components all hear it; the doomed ball's do not, and it is gone next step";
  EXPECT_EQ(scene.Find("ball"), nullptr);
  EXPECT_EQ(scene.physics().pairCount(), 0);
}

TEST_F(PhysicsTriggers, ACallbackThatDeactivatesTheOtherEndsThePairAtOnce) {
  AddProbe(zone, "zone2");
  zone_probe->on_enter = [](Collider& other) { other.gameObject().SetActive(false); };
  scene.StepFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-ball"}))
      << "no further calls for a pair that ended mid-dispatch";
  // Without this the hook would switch the ball off again on its return, and the ball's own Enter,
  // looked for below, would not come.
  zone_probe->on_enter = nullptr;
  ball->SetActive(true);
  scene.StepFrames(2);
  EXPECT_EQ(log.back(), "ball:Enter<-zone");
  EXPECT_EQ(zone_probe->exits, 0);
}

TEST_F(PhysicsTriggers, ACallbackMayMoveObjectsAndAddColliders) {
  GameObject* late = nullptr;
  // The hook changes the world while its pairs are being called out. The pair in hand must finish
  // undisturbed, and the moved ball and the new colliders count from the next step.
  zone_probe->on_enter = [&](Collider& other) {
    other.transform().SetPosition(Vec3(10.f, 0.f, 0.f));
    late = scene.CreateObject("late");
    late->AddComponent<SphereCollider>();
    // The two colliders share an object and so do not pair with each other, but each pairs with
    // the zone. Pairs are kept per collider, which takes the zone from one Enter to three.
    late->AddComponent<SphereCollider>()->isTrigger = true;
  };
  scene.StepFrames(2);
  // Cleared before the new colliders raise their own Enter, as the hook would otherwise move them
  // away and create yet another object for each.
  zone_probe->on_enter = nullptr;
  scene.StepFrames(2);  // the next step reads the moved ball and the new colliders
  EXPECT_EQ(zone_probe->exits, 1);
  EXPECT_EQ(zone_probe->enters, 3) << "the ball, then both of the new colliders";
}

// The grid must find exactly the pairs that testing every pair finds,
// including shapes too large for the grid.
TEST(PhysicsBroadphase, FindsTheSamePairsAsTestingEveryPair) {
  Scene scene;
  uint32_t seed = 12345;
  // A small generator with a fixed seed, so that a failure can be repeated. The unsigned product
  // wraps round by definition, and the upper 24 bits divided by 2^24 give a fraction from 0 up to
  // but not including 1, which a float holds exactly.
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Collider*> all;
  for (int i = 0; i < 400; ++i) {
    GameObject* o = scene.CreateObject("o" + std::to_string(i));
    o->transform().SetPosition(Vec3(next(-20.f, 20.f), next(0.f, 2.f), next(-20.f, 20.f)));
    o->transform().SetEulerAngles(Vec3(0.f, next(0.f, 360.f), 0.f));
    Collider* c = nullptr;
    switch (i % 3) {
      case 0: {
        auto* b = o->AddComponent<BoxCollider>();
        b->size = Vec3(next(0.2f, 5.f), 1.f, next(0.2f, 5.f));
        c = b;
        break;
      }
      case 1:
        c = o->AddComponent<SphereCollider>();
        break;
      default: {
        auto* cap = o->AddComponent<CapsuleCollider>();
        cap->direction = CapsuleAxis::Z;
        cap->height = next(1.f, 6.f);
        c = cap;
      }
    }
    // Every fourth collider is a trigger while the shape changes with i % 3. As 3 and 4 share no
    // factor, triggers fall on boxes, spheres and capsules alike: i = 0 is a box, 4 a sphere and 8
    // a capsule.
    c->isTrigger = i % 4 == 0;
    all.push_back(c);
  }
  GameObject* floor = scene.CreateObject("floor");
  auto* floor_box = floor->AddComponent<BoxCollider>();
  floor_box->size = Vec3(200.f, 0.5f, 200.f);
  // The floor is a trigger and the hall is solid, and they overlap, so the count also includes a
  // pair in which both shapes are too large for the grid.
  floor_box->isTrigger = true;
  all.push_back(floor_box);
  GameObject* hall = scene.CreateObject("hall");  // a second shape too big for the grid
  hall->transform().SetPosition(Vec3(30.f, 0.f, 0.f));
  auto* hall_box = hall->AddComponent<BoxCollider>();
  hall_box->size = Vec3(80.f, 3.f, 80.f);
  all.push_back(hall_box);

  // The reference count: each unordered pair is tested once, as j starts after i, and it counts
  // when at least one side is a trigger and the exact shapes overlap. Bounds that merely touch
  // must not add to it.
  int expected = 0;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if ((all[i]->isTrigger || all[j]->isTrigger) && all[i]->Overlaps(*all[j])) ++expected;
  scene.StepFrames(2);
  EXPECT_GT(expected, 100) << "the layout should be crowded enough to mean something";
  EXPECT_EQ(scene.physics().pairCount(), expected);
}

// A collider whose shape has stayed put a while is filed with the statics; from
// then on whatever changes its shape must still show at the very next step.
constexpr int kFramesToSettle = 80;  // 66 physics steps: well past the settling second

TEST_F(PhysicsTriggers, ASettledZoneStillSeesEveryChangeToItsShapeAtTheNextStep) {
  GameObject* base = scene.CreateObject("base");
  // The base stands at the origin too, so the zone keeps its place and the cases can move it
  // without touching its own transform.
  zone->transform().SetParent(&base->transform());
  struct Case {
    const char* name;
    std::function<void(PhysicsTriggers&, GameObject*)> move_away;
    std::function<void(PhysicsTriggers&, GameObject*)> move_back;
  };
  const Case cases[] = {
      {"its parent moves",
       [](PhysicsTriggers&, GameObject* b) { b->transform().SetPosition(Vec3(10.f, 0.f, 0.f)); },
       [](PhysicsTriggers&, GameObject* b) { b->transform().SetPosition(Vec3(0.f)); }},
      {"its parent turns and shrinks",
       [](PhysicsTriggers& f, GameObject* b) {
         f.zone->transform().SetLocalPosition(Vec3(30.f, 0.f, 0.f));
         // The scale acts on the child's offset as well as on its size: 30 m becomes 3 m and the
         // box's half size 0.1 m, so the zone spans x from 2.9 to 3.1, clear of the ball.
         b->transform().SetLocalScale(Vec3(0.1f));
       },
       [](PhysicsTriggers& f, GameObject* b) {
         b->transform().SetLocalScale(Vec3(1.f));
         b->transform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
         // With the scale back at 1 the zone lies half a metre from the origin whichever way the
         // parent is turned, still over the ball. This offset stays for the cases that follow.
         f.zone->transform().SetLocalPosition(Vec3(0.f, 0.f, 0.5f));
       }},
      {"it is given another parent",
       [](PhysicsTriggers& f, GameObject*) {
         GameObject* far = f.scene.CreateObject("far");
         far->transform().SetPosition(Vec3(0.f, 0.f, 30.f));
         // With false the zone keeps its local offset and so jumps along with its new parent to
         // about z = 30. Had it kept its world place, the pair would not end and the case would
         // test nothing.
         f.zone->transform().SetParent(&far->transform(), false);
       },
       [](PhysicsTriggers& f, GameObject* b) {
         f.zone->transform().SetParent(&b->transform(), false);
       }},
      {"its size field changes",
       [](PhysicsTriggers& f, GameObject*) { f.zone_box->center = Vec3(5.f, 0.f, 0.f); },
       [](PhysicsTriggers& f, GameObject*) { f.zone_box->center = Vec3(0.f); }},
      {"it stops being a trigger",
       [](PhysicsTriggers& f, GameObject*) { f.zone_box->isTrigger = false; },
       [](PhysicsTriggers& f, GameObject*) { f.zone_box->isTrigger = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.StepFrames(kFramesToSettle);
    // Each case needs the overlap that the one before it restored. Without it, the Exit expected
    // below would have no pair to come from.
    ASSERT_EQ(scene.physics().pairCount(), 1);
    log.clear();
    c.move_away(*this, base);
    // Exactly one step, called directly, so a filed shape that was refreshed a step late would
    // fail here. Clearing the log just before drops the Stays gathered while settling.
    scene.physics().Step();
    // An Exit is due even when the zone merely stops being a trigger, unlike switching its
    // collider off, which ends the pair in silence.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:Exit<-ball", "ball:Exit<-zone"}));
    EXPECT_EQ(scene.physics().pairCount(), 0);
    // Settling again in the new place means that the way back is also tested against a filed shape
    // and not against one still counted as moving.
    scene.StepFrames(kFramesToSettle);  // settled again where it is now
    log.clear();
    c.move_back(*this, base);
    scene.physics().Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone:Enter<-ball", "ball:Enter<-zone"}));
  }
}

// Settled or moving, pairs are called in the order their colliders joined the world.
TEST(PhysicsSettled, PairsAreCalledInJoiningOrderWhetherSettledOrMoving) {
  Scene scene;
  std::vector<std::string> log;
  // The order of the calls to make is the joining order, a, m, b, n, and the expected log follows
  // from it.
  auto make = [&](const char* name, float x, bool trigger) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(Vec3(x, 0.f, 0.f));
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = trigger;
    auto* p = o->AddComponent<TriggerProbe>();
    p->id = name;
    p->log = &log;
    return o;
  };
  make("a", 0.f, true);                     // settles
  GameObject* m = make("m", 20.f, false);   // moves in
  make("b", 0.5f, true);                    // settles, overlapping a
  GameObject* n = make("n", 30.f, false);   // moves in
  scene.StepFrames(kFramesToSettle);
  log.clear();
  // m and n now overlap both a and b. They also overlap each other, but both are solid, so that
  // pair raises nothing.
  m->transform().SetPosition(Vec3(0.2f, 0.f, 0.f));
  n->transform().SetPosition(Vec3(0.3f, 0.f, 0.f));
  scene.physics().Step();
  // Pairs run by the earlier joiner and then by the later one: a-m, a-b, a-n, m-b, b-n. Within a
  // pair the earlier joiner hears first. a and b have overlapped since the start, so theirs is a
  // Stay among Enters.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Enter<-m", "m:Enter<-a", "a:Stay<-b", "b:Stay<-a",
                                           "a:Enter<-n", "n:Enter<-a", "m:Enter<-b", "b:Enter<-m",
                                           "b:Enter<-n", "n:Enter<-b"}));
}

// Filing some items once and asking for the others' partners finds exactly the
// pairs of one grid over all of them (far items and floors included).
TEST(PhysicsBroadphase, SettledAndMovingItemsPairAsOneGridOverAll) {
  for (bool with_far_item : {false, true}) {
    SCOPED_TRACE(with_far_item ? "statics too spread for the cell table" : "compact statics");
    uint32_t seed = 777;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<ws::BroadphaseItem> all;
    // Only the addresses are used, one for each two items: items 0 and 1 share the first, 2 and 3
    // the second. The vector has its full size from the start, so the addresses stay put.
    std::vector<int> groups(300);
    for (int i = 0; i < 300; ++i) {
      Vec3 at(next(-15.f, 15.f), next(0.f, 2.f), next(-15.f, 15.f));  // both sides of cell 0
      Vec3 half(next(0.1f, 3.f), 0.5f, next(0.1f, 3.f));
      all.push_back({{at - half, at + half}, &groups[static_cast<size_t>(i / 2)], i % 3 == 0});
    }
    all.push_back({{Vec3(-100.f), Vec3(100.f)}, nullptr, true});  // too big for the grid
    // It touches nothing and so adds no pair. Its distance is what matters, as it stretches the
    // area that the static grid has to cover.
    if (with_far_item) all.push_back({{Vec3(9000.f), Vec3(9001.f)}, nullptr, true});

    std::vector<std::pair<int, int>> expected;
    // One grid over everything serves as the reference here; the test above holds the world's
    // pairs against testing every pair.
    ws::GridBroadphase().FindPairs(all, &expected);
    std::vector<ws::BroadphaseItem> settled, moving;
    std::vector<int> settled_index, moving_index;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
      // Every fifth of the 300 items moves, which makes 60. The second condition keeps the floor,
      // at index 300, among the settled, since 300 divides by 5 and would otherwise count as
      // moving.
      bool is_settled = i % 5 != 0 || i >= 300;
      (is_settled ? settled : moving).push_back(all[static_cast<size_t>(i)]);
      (is_settled ? settled_index : moving_index).push_back(i);
    }
    std::vector<std::pair<int, int>> found, part;
    // Turns the positions within the two split lists back into positions in the full list, smaller
    // first, so that pairs from all three sources can be compared with the reference.
    auto keep = [&](int a, int b) { found.emplace_back(std::min(a, b), std::max(a, b)); };
    ws::StaticGrid statics;
    // Filing the settled items also reports the pairs among themselves. The pairs among the moving
    // ones and the pairs across the two lists are gathered after it.
    statics.Build(settled, &part);
    for (auto [i, j] : part)
      keep(settled_index[static_cast<size_t>(i)], settled_index[static_cast<size_t>(j)]);
    // The same vector is used again, so FindPairs has to replace the settled pairs it holds, which
    // would otherwise be read with the wrong index list.
    ws::GridBroadphase().FindPairs(moving, &part);
    for (auto [i, j] : part)
      keep(moving_index[static_cast<size_t>(i)], moving_index[static_cast<size_t>(j)]);
    for (size_t i = 0; i < moving.size(); ++i)
      statics.ForEachWanted(moving[i], [&](int j) {
        keep(moving_index[i], settled_index[static_cast<size_t>(j)]);
      });
    // Repeats are not removed, so a pair reported twice fails the comparison. The reference is not
    // sorted here, which also holds FindPairs to giving its pairs in order with the smaller index
    // first.
    std::sort(found.begin(), found.end());
    EXPECT_GT(expected.size(), 300u);
    EXPECT_EQ(found, expected);
  }
}

// One collider of a shape table: where it stands and how it is shaped.
struct ShapeSpec {
  enum Kind { kBox, kSphere, kCapsule } kind;
  // The tables name these fields with designated initializers, which must follow the order of
  // declaration: moving a field here breaks the cases that name it.
  Vec3 at{0.f};
  Vec3 euler{0.f};
  float radius = 0.5f;                // sphere and capsule; boxes are 1 m cubes
  CapsuleAxis axis = CapsuleAxis::Y;  // capsule
  float height = 2.f;                 // capsule, end to end
  Vec3 scale{1.f};
  Vec3 center{0.f};
};
constexpr auto kBox = ShapeSpec::kBox;
constexpr auto kSphere = ShapeSpec::kSphere;
constexpr auto kCapsule = ShapeSpec::kCapsule;

// The scene owns the object and the collider, so the pointer returned is good for as long as the
// scene lives. The radius, axis and height are ignored for a box, which takes its dimensions from
// the scale.
Collider* Make(Scene& scene, const ShapeSpec& shape) {
  GameObject* o = scene.CreateObject("shape");
  o->transform().SetPosition(shape.at);
  o->transform().SetEulerAngles(shape.euler);
  o->transform().SetLocalScale(shape.scale);
  Collider* c = nullptr;
  switch (shape.kind) {
    case kBox:
      c = o->AddComponent<BoxCollider>();
      break;
    case kSphere:
      c = o->AddComponent<SphereCollider>();
      static_cast<SphereCollider*>(c)->radius = shape.radius;
      break;
    case kCapsule: {
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->radius = shape.radius;
      capsule->direction = shape.axis;
      capsule->height = shape.height;
      c = capsule;
      break;
    }
  }
  c->center = shape.center;
  return c;
}

// Overlaps is asked directly with no physics step, so the answer must come from the transforms as
// they were just set.
TEST(PhysicsShapes, OverlapTable) {
  // A 1 m cube turned by 45 degrees reaches 0.707 along x instead of 0.5. A neighbour at 1.15 has
  // its near face at 0.65, so only the turned box meets it.
  const Vec3 kYaw45(0.f, 45.f, 0.f);
  struct Case {
    const char* name;
    ShapeSpec a, b;
    bool overlaps;
  };
  // Most cases come in pairs a little either side of contact. Crossed ridges each reach 0.707, so
  // they part beyond 1.414: 1.35 touches and 1.464 does not. For the turned box and the neighbour
  // at (0.9, 0, 0.9), the nearest corner has x + z = 0.8, beyond the slanted face at 0.707,
  // although the bounds meet. A sphere at (0.8, 0, 0.8) is 0.42 from the box corner, within its
  // radius of 0.5, and at 0.9 it is 0.57 away.
  const Case cases[] = {
      {"boxes apart", {.kind = kBox}, {.kind = kBox, .at = {1.15f, 0.f, 0.f}}, false},
      {"box turned 45 reaches its neighbour",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kBox, .at = {1.15f, 0.f, 0.f}},
       true},
      {"turned box: bounds meet, faces do not",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kBox, .at = {0.9f, 0.f, 0.9f}},
       false},
      {"crossed ridges apart (an edge-edge axis parts them)",
       {.kind = kBox, .euler = {0.f, 0.f, 45.f}},
       {.kind = kBox, .at = {0.f, 1.464f, 0.f}, .euler = {45.f, 0.f, 0.f}},
       false},
      {"crossed ridges touching",
       {.kind = kBox, .euler = {0.f, 0.f, 45.f}},
       {.kind = kBox, .at = {0.f, 1.35f, 0.f}, .euler = {45.f, 0.f, 0.f}},
       true},
      {"sphere at a box corner", {.kind = kBox}, {.kind = kSphere, .at = {0.8f, 0.f, 0.8f}}, true},
      {"sphere just off a box corner",
       {.kind = kBox},
       {.kind = kSphere, .at = {0.9f, 0.f, 0.9f}},
       false},
      {"box scaled along x",
       {.kind = kBox, .scale = {3.f, 1.f, 1.f}},
       {.kind = kSphere, .at = {1.6f, 0.f, 0.f}, .radius = 0.2f},
       true},
      {"spheres 0.99 apart", {.kind = kSphere}, {.kind = kSphere, .at = {0.f, 0.f, 0.99f}}, true},
      {"spheres 1.01 apart", {.kind = kSphere}, {.kind = kSphere, .at = {0.f, 0.f, 1.01f}}, false},
      {"sphere centre offset turns with its object (local forward is world +x)",
       {.kind = kSphere, .euler = {0.f, 90.f, 0.f}, .center = {0.f, 0.f, 2.f}},
       {.kind = kSphere, .at = {2.8f, 0.f, 0.f}, .radius = 0.4f},
       true},
      {"capsules crossing",
       {.kind = kCapsule},
       {.kind = kCapsule, .at = {0.9f, 0.f, 0.f}, .axis = CapsuleAxis::Z},
       true},
      {"capsules crossing apart",
       {.kind = kCapsule},
       {.kind = kCapsule, .at = {1.1f, 0.f, 0.f}, .axis = CapsuleAxis::Z},
       false},
      {"sphere above a capsule's end",
       {.kind = kCapsule},
       {.kind = kSphere, .at = {0.f, 1.45f, 0.f}},
       true},
      {"sphere clear of a capsule's end",
       {.kind = kCapsule},
       {.kind = kSphere, .at = {0.f, 1.55f, 0.f}},
       false},
      {"lying capsule above a box",
       {.kind = kBox},
       {.kind = kCapsule, .at = {0.f, 1.f, 0.f}, .radius = 0.4f, .axis = CapsuleAxis::X},
       false},
      {"lying capsule on a box",
       {.kind = kBox},
       {.kind = kCapsule, .at = {0.f, 1.f, 0.f}, .radius = 0.6f, .axis = CapsuleAxis::X},
       true},
      {"capsule at a turned box's corner",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kCapsule, .at = {0.9f, 0.f, 0.f}, .radius = 0.25f},
       true},
      {"long capsule grazing a turned box's edge away from its own middle",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kCapsule,
        .at = {0.75f, 0.f, 1.f},
        .radius = 0.1f,
        .axis = CapsuleAxis::Z,
        .height = 4.f},
       true},
      {"long capsule passing a turned box's edge",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kCapsule,
        .at = {0.85f, 0.f, 1.f},
        .radius = 0.1f,
        .axis = CapsuleAxis::Z,
        .height = 4.f},
       false},
      {"capsule clear of a turned box's corner",
       {.kind = kBox, .euler = kYaw45},
       {.kind = kCapsule, .at = {1.f, 0.f, 0.f}, .radius = 0.25f},
       false},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so that the shapes of earlier cases are gone.
    Scene scene;
    Collider* a = Make(scene, c.a);
    Collider* b = Make(scene, c.b);
    EXPECT_EQ(a->Overlaps(*b), c.overlaps) << c.name;
    // The two shapes are often of different kinds, so the answer is asked from each side and must
    // not depend on which collider is the caller.
    EXPECT_EQ(b->Overlaps(*a), c.overlaps) << c.name << " (the other way round)";
  }
}

// A row of walls along +z: a trigger at 2, a disabled wall at 3, an inactive
// one at 4, then solid walls at 5 and 10.
struct PhysicsRaycastCorridor : ::testing::Test {
  Scene scene;
  BoxCollider* near_wall = nullptr;
  BoxCollider* far_wall = nullptr;

  BoxCollider* Wall(const char* name, float z) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(Vec3(0.f, 0.f, z));
    auto* b = o->AddComponent<BoxCollider>();
    // Half a metre thick, so the face towards the origin lies 0.25 before the wall's centre: the
    // wall at 5 is hit at 4.75.
    b->size = Vec3(4.f, 4.f, 0.5f);
    return b;
  }
  void SetUp() override {
    // These three stand in front of the near wall, so a ray that fails to pass over any one of
    // them reports too short a distance.
    Wall("trigger", 2.f)->isTrigger = true;
    Wall("disabled", 3.f)->SetEnabled(false);
    Wall("inactive", 4.f)->gameObject().SetActive(false);
    near_wall = Wall("near", 5.f);
    far_wall = Wall("far", 10.f);
  }
};

TEST_F(PhysicsRaycastCorridor, RaycastFindsTheNearestSolidLiveCollider) {
  ws::PhysicsWorld& world = scene.physics();
  ws::RaycastHit hit;
  // The direction has length 2 on purpose. The distance must still come out in metres, 4.75, and
  // not in multiples of the direction, which would give 2.375. No step has run yet, so rays must
  // also see colliders that were only just created.
  ASSERT_TRUE(world.Raycast(Vec3(0.f), Vec3(0.f, 0.f, 2.f), 20.f, &hit));
  EXPECT_EQ(hit.collider, near_wall);
  EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);

  EXPECT_FALSE(world.Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 4.5f)) << "short of the wall";
  EXPECT_FALSE(world.Raycast(Vec3(0.f), Vec3(0.f, 0.f, -1.f), 20.f)) << "facing away";

  // Five walls stand in line but two are solid and live. The hits have to come back nearest first.
  auto all = world.RaycastAll(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 20.f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near_wall);
  EXPECT_EQ(all[1].collider, far_wall);

  // The filter returns true for colliders that may be hit, so the ray passes through the near wall
  // and goes on to the far one.
  auto not_near = [this](const Collider& c) { return &c != near_wall; };
  ASSERT_TRUE(world.Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 20.f, &hit, not_near));
  EXPECT_EQ(hit.collider, far_wall);

  // The origin lies at the middle of the near wall, which spans z from 4.75 to 5.25.
  ASSERT_TRUE(world.Raycast(Vec3(0.f, 0.f, 5.f), Vec3(0.f, 0.f, 1.f), 20.f, &hit));
  EXPECT_EQ(hit.collider, far_wall) << "a ray starting inside a wall passes out of it";

  EXPECT_FALSE(world.Raycast(Vec3(0.f), Vec3(0.f), 20.f)) << "no direction, no hit";
}

TEST(PhysicsRaycastShapes, DistanceToEachShape) {
  struct Case {
    const char* name;
    ShapeSpec shape;
    float distance;  // along +z from the origin
  };
  // The sphere hit 0.6 off its centre has half a chord of sqrt(1 - 0.36) = 0.8, so the ray meets
  // it at 5 - 0.8 = 4.2. The upright capsule is raised by 0.3, which still leaves the ray on its
  // straight side at 5 - 0.5. Seen end on, half its height of 2 comes off instead, giving 4.
  const Case cases[] = {
      {"box turned 45",
       {.kind = kBox, .at = {0.f, 0.f, 5.f}, .euler = {0.f, 45.f, 0.f}},
       5.f - 0.70711f},
      {"sphere", {.kind = kSphere, .at = {0.f, 0.f, 5.f}, .radius = 1.f}, 4.f},
      {"sphere hit off-centre", {.kind = kSphere, .at = {0.6f, 0.f, 5.f}, .radius = 1.f}, 4.2f},
      {"upright capsule's side", {.kind = kCapsule, .at = {0.f, 0.3f, 5.f}}, 4.5f},
      {"capsule end on", {.kind = kCapsule, .at = {0.f, 0.f, 5.f}, .axis = CapsuleAxis::Z}, 4.f},
  };
  for (const Case& c : cases) {
    Scene scene;
    Collider* target = Make(scene, c.shape);
    ws::RaycastHit hit;
    ASSERT_TRUE(scene.physics().Raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 20.f, &hit)) << c.name;
    EXPECT_EQ(hit.collider, target) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
  }
}

// A walker whose transform stands at its feet (the capsule's centre 1 m up).
struct PhysicsCharacterMover : ::testing::Test {
  Scene scene;
  GameObject* body = nullptr;
  ws::CharacterMover* mover = nullptr;

  void SetUp() override {
    body = scene.CreateObject("walker");
    // Lets the trigger zone test tell who entered by tag.
    body->tag = "Player";
    mover = body->AddComponent<ws::CharacterMover>();
    mover->center = Vec3(0.f, 1.f, 0.f);
  }
  // One move for each frame, made after the frame has advanced, because SimpleMove covers velocity
  // times the frame's time. At 60 frames to the second, 60 calls at 3 m/s cover 3 m.
  void Walk(const Vec3& velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.StepFrames(1);
      mover->SimpleMove(velocity);
    }
  }
  Vec3 at() const { return body->transform().position(); }
};

TEST_F(PhysicsCharacterMover, SimpleMoveWalksByDeltaTimeOnTheGround) {
  Walk(Vec3(3.f, 7.f, -1.5f), 60);  // one second; the upward part is ignored
  EXPECT_NEAR(at().x, 3.f, 1e-3f);
  EXPECT_NEAR(at().z, -1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(at().y, 0.f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(mover->velocity().x, 3.f, 1e-3f);
}

TEST_F(PhysicsCharacterMover, FallsUnderGravityAndLands) {
  body->transform().SetPosition(Vec3(0.f, 3.f, 0.f));
  // Ten frames are a sixth of a second, too short to fall 3 m, so the walker is caught in mid-air
  // with a downward velocity. The 120 frames after that bring it down to the flat ground at 0.
  Walk(Vec3(0.f), 10);
  EXPECT_FALSE(mover->isGrounded());
  EXPECT_LT(at().y, 3.f);
  EXPECT_LT(mover->velocity().y, 0.f);
  Walk(Vec3(0.f), 120);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_FLOAT_EQ(at().y, 0.f);
}

TEST_F(PhysicsCharacterMover, DisabledMoverMovesNothing) {
  mover->SetEnabled(false);
  Walk(Vec3(5.f, 0.f, 0.f), 30);
  EXPECT_EQ(at(), Vec3(0.f));
  mover->SetEnabled(true);
  // A tenth of a second at 5 m/s gives 0.5 m. Anything more would mean that moves asked for while
  // disabled had been saved up.
  Walk(Vec3(5.f, 0.f, 0.f), 6);
  EXPECT_NEAR(at().x, 0.5f, 1e-3f);
}

// A raised floor that ends at x = 2.
class Ledge : public ws::WalkSurface {
 public:
  // Looks at the target alone and ignores where the move began. Holding x back while z passes
  // through lets a walker slide along the edge.
  Vec3 Constrain(const Vec3&, const Vec3& to) override {
    return Vec3(std::min(to.x, 2.f), to.y, to.z);
  }
  float GroundHeight(const Vec3&) override { return 1.f; }
};

TEST_F(PhysicsCharacterMover, KeepsToTheWalkSurface) {
  scene.physics().SetWalkSurface(std::make_shared<Ledge>());
  // Unhindered, the walker would reach x = 4. It begins at height 0, below the ledge, and must be
  // brought up to the surface's ground height of 1.
  Walk(Vec3(4.f, 0.f, 0.f), 60);
  EXPECT_NEAR(at().x, 2.f, 1e-4f);
  EXPECT_FLOAT_EQ(at().y, 1.f);
  scene.physics().SetWalkSurface(nullptr);  // back to flat ground at 0
  Walk(Vec3(0.f), 60);
  EXPECT_FLOAT_EQ(at().y, 0.f);
}

// A post that appears round the walker (a bought station growing where it stands) does not
// hold it: it walks out, and the post stops it again once it is clear.
TEST_F(PhysicsCharacterMover, WalksOutOfASolidThatAppearedRoundItThenIsStoppedByIt) {
  GameObject* post = scene.CreateObject("post");
  post->transform().SetPosition(Vec3(0.f, 1.f, 0.f));
  // The post spans x from -0.2 to 0.2, right round the walker's centre at the origin.
  post->transform().SetLocalScale(Vec3(0.4f, 2.f, 0.4f));
  post->AddComponent<BoxCollider>();
  Walk(Vec3(2.f, 0.f, 0.f), 60);
  EXPECT_NEAR(at().x, 2.f, 1e-3f) << "caught inside the post, the walker is let out";
  // The same speed for the same time would bring the walker back to x = 0, so ending beyond the
  // post's face at 0.2 shows that the post is solid to it again.
  Walk(Vec3(-2.f, 0.f, 0.f), 60);
  EXPECT_GT(at().x, 0.2f) << "once clear, the post stops it like any solid";
}

TEST_F(PhysicsCharacterMover, TriggerZonesSeeTheMover) {
  GameObject* pad = scene.CreateObject("pad");
  pad->transform().SetPosition(Vec3(3.f, 0.f, 0.f));
  auto* box = pad->AddComponent<BoxCollider>();
  // The pad spans x from 2.5 to 3.5 and the walk ends at its middle, so the walker comes in once
  // and does not leave. The test gives the walker no collider of its own: the mover alone has to
  // set off the zone.
  box->isTrigger = true;
  auto* probe = pad->AddComponent<TriggerProbe>();
  std::string seen;
  probe->on_enter = [&](Collider& other) { seen = other.gameObject().tag; };
  Walk(Vec3(3.f, 0.f, 0.f), 60);
  EXPECT_EQ(probe->enters, 1);
  EXPECT_EQ(seen, "Player");
}

}  // namespace
