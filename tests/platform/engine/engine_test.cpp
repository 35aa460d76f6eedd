// The engine's frame order, object lifecycle, transforms, named timers and routines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Multicast.h"
#include "platform/engine/Scene.h"

namespace {

using ws::GameObject;
using ws::Routine;
using ws::Scene;

// Shared by all probes and routines of a test. While it is null, notes are dropped, so tests that
// only count need no log.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Collects notes for as long as it lives. The destructor clears the pointer and does not restore
// an earlier one, so scopes must not be nested. Declared before the Scene, it is destroyed after
// it and still catches notes made while the scene is torn down.
struct LogScope {
  std::vector<std::string> lines;
  LogScope() { g_log = &lines; }
  ~LogScope() { g_log = nullptr; }
};

// Overrides each hook to note its name, and counts the three that run per step or frame.
// AddComponent can run Awake and OnEnable before the caller has set id, so those notes may still
// carry the default "p".
class Probe : public ws::Component {
 public:
  std::string id = "p";
  int fixed = 0, updates = 0, lates = 0;
  void Awake() override { Note(id + ".Awake"); }
  void OnEnable() override { Note(id + ".OnEnable"); }
  void Start() override { Note(id + ".Start"); }
  void FixedUpdate() override {
    ++fixed;
    Note(id + ".Fixed");
  }
  void Update() override {
    ++updates;
    Note(id + ".Update");
  }
  void LateUpdate() override {
    ++lates;
    Note(id + ".Late");
  }
  void OnDisable() override { Note(id + ".OnDisable"); }
  void OnDestroy() override { Note(id + ".OnDestroy"); }
};

// Never returns on its own; it ends when its owner's routines are stopped. The tag is taken by
// value so that the coroutine holds its own copy across the waits.
Routine NoteEachFrame(std::string tag) {
  for (;;) {
    Note(tag);
    co_await ws::NextFrame{};
  }
}

TEST(EngineFrame, RunsLifecycleAndStepsInTheFixedOrder) {
  LogScope log;
  Scene scene;
  scene.BeginLoad();
  auto* p = scene.CreateObject("a")->AddComponent<Probe>();
  scene.EndLoad();
  // Awake and OnEnable have run by the end of loading, while Start is still to come: it waits for
  // the first frame.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  log.lines.clear();

  scene.StepFrames(1);  // 1/60 s: no physics step yet
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Start", "p.Update", "p.Late"}));

  // A delay of 0 does not call the function on the spot. It fires in the next frame's timer step,
  // after Update.
  p->Invoke("tick", 0.f, [] { Note("timer"); });
  p->StartRoutine(NoteEachFrame("routine"));  // runs at once up to its first wait
  // Drops the note the routine made when it was started, so the log below holds one frame only.
  log.lines.clear();
  scene.StepFrames(1);  // 2/60 s: one physics step has come due
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"p.Fixed", "p.Update", "timer", "routine", "p.Late"}))
      << "frame order: physics, Update, timers, routines, LateUpdate";
}

// Physics runs in steps of 0.02 s. Six frames of 1/60 s make 0.1 s and so 5 steps; the first
// frame, about 0.0167 s, is too short for one.
TEST(EngineFrame, SixHeadlessFramesHoldFivePhysicsSteps) {
  Scene scene;
  auto* p = scene.CreateObject("a")->AddComponent<Probe>();
  scene.StepFrames(6);
  EXPECT_EQ(p->fixed, 5);
  EXPECT_EQ(p->updates, 6);
  // 6 + 54 = 60 frames are one second, which holds 50 physics steps. Lost remainders between
  // frames would show as a lower count.
  scene.StepFrames(54);  // one second in all
  EXPECT_EQ(p->fixed, 50);
  EXPECT_NEAR(scene.clock().time, 1.0, 1e-9);
}

class Spawner : public ws::Component {
 public:
  Probe* made = nullptr;
  void Update() override {
    // Creates the child once only, in the first Update, so later frames leave it alone.
    if (!made) {
      made = scene().CreateObject("child")->AddComponent<Probe>();
      // Set after AddComponent has already woken the probe, which is why the test sees "p.Awake"
      // first and "c.Start" later.
      made->id = "c";
    }
  }
};

TEST(EngineLifecycle, AnObjectMadeDuringAFrameStartsInTheNextOne) {
  LogScope log;
  Scene scene;
  auto* s = scene.CreateObject("s")->AddComponent<Spawner>();
  scene.StepFrames(1);
  ASSERT_NE(s->made, nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"})) << "woken at once";
  // The child was made during the Update walk, yet that walk must not reach it.
  EXPECT_EQ(s->made->updates, 0);
  log.lines.clear();
  scene.StepFrames(1);
  // By the second frame 2/60 s have passed, so a physics step is due. Start has to come before it,
  // as before any other per-frame hook.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"c.Start", "c.Fixed", "c.Update", "c.Late"}));
}

TEST(EngineLifecycle, InactiveObjectsWakeWhenFirstActivated) {
  LogScope log;
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  // Must come before the child gets its probe; otherwise the probe would wake at once and the
  // empty log below would fail.
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("child", &parent->transform());
  auto* p = child->AddComponent<Probe>();
  scene.StepFrames(2);
  EXPECT_TRUE(log.lines.empty());
  // The child itself was never switched off. It counts as inactive because of its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Activating the parent wakes the child's components within the call, without waiting for a
  // frame.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  scene.StepFrames(1);
  EXPECT_EQ(p->updates, 1);
  // Switching off the component alone stops its updates while its object stays active.
  p->SetEnabled(false);
  scene.StepFrames(3);
  EXPECT_EQ(p->updates, 1);
}

TEST(EngineLifecycle, DeactivationStopsRoutinesButNotTimers) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>();
  int fired = 0;
  int resumed = 0;
  p->Invoke("later", 0.5f, [&] { ++fired; });
  // A local struct because a function cannot be defined inside another one. The counter is passed
  // as a pointer parameter, which the coroutine keeps, whereas a lambda's captures could be gone
  // when it resumes.
  struct R {
    static Routine Count(int* n) {
      for (;;) {
        co_await ws::NextFrame{};
        ++*n;
      }
    }
  };
  p->StartRoutine(R::Count(&resumed));
  scene.StepFrames(2);
  // Starting the routine runs it only to its first wait, which counts nothing. Each of the two
  // frames then resumes it once.
  EXPECT_EQ(resumed, 2);
  o->SetActive(false);
  // One second carries the clock well past the timer's 0.5 s, and would have resumed the routine
  // many times over.
  scene.StepWithoutInput(1.0);
  EXPECT_EQ(resumed, 2) << "a deactivated object's routines end";
  EXPECT_EQ(fired, 1) << "named timers outlive deactivation";
}

TEST(EngineLifecycle, DestroyTakesEffectAtFrameEndAndEmptiesHandles) {
  LogScope log;
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  GameObject* kid = scene.CreateObject("kid", &o->transform());
  auto* p = o->AddComponent<Probe>();
  auto* k = kid->AddComponent<Probe>();
  k->id = "k";
  // Taken before the destruction. These handles turn empty when their target goes, whereas the raw
  // pointers o, p and k must not be used after that.
  ws::Ref<GameObject> ref = o->ref();
  ws::Ref<Probe> kid_ref = k->ref<Probe>();
  int fired = 0;
  // Due at 0.1 s, so it is still pending when the object is destroyed after one or two frames.
  p->Invoke("later", 0.1f, [&] { ++fired; });
  scene.StepFrames(1);
  log.lines.clear();
  scene.Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  scene.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(kid_ref) << "children go with their parent";
  // Searches for the child's note without fixing its place, so the order of destruction between
  // parent and child is left open.
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "k.OnDestroy"), log.lines.end());
  // Goes far past the timer's due time, so a timer left behind would have fired by now.
  scene.StepWithoutInput(0.5);
  EXPECT_EQ(fired, 0) << "a destroyed component's timers die with it";
  EXPECT_EQ(scene.Find("o"), nullptr);
}

// Each hook walks only the components that have it, in the order they were
// added, and the list as it stood when the walk began.
class UpdateOnly : public ws::Component {
 public:
  std::string id;
  // Lets a test run its own code in the middle of the Update walk. When empty, only the note is
  // made.
  std::function<void()> on_update;
  void Update() override {
    Note(id + ".Update");
    if (on_update) on_update();
  }
};
class LateOnly : public ws::Component {
 public:
  std::string id;
  void LateUpdate() override { Note(id + ".Late"); }
};

TEST(EngineFrame, EachHookWalksItsComponentsInTheOrderTheyWereAdded) {
  LogScope log;
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  // The mix is deliberate: added in the order l1, u1, p, u2, l2, spread over two objects. The
  // Update walk must be u1, p, u2 and the LateUpdate walk l1, p, l2.
  o->AddComponent<LateOnly>()->id = "l1";
  auto* u1 = o->AddComponent<UpdateOnly>();
  u1->id = "u1";
  o->AddComponent<Probe>()->id = "p";
  GameObject* other = scene.CreateObject("other");
  other->AddComponent<UpdateOnly>()->id = "u2";
  o->AddComponent<LateOnly>()->id = "l2";
  scene.StepFrames(1);
  // The first frame also holds p's Awake, OnEnable and Start notes, which the exact lists below
  // leave out.
  log.lines.clear();

  // u1 adds many components mid-walk (the list grows under it) and switches off
  // the object of a component still to come.
  int added = 0;
  u1->on_update = [&] {
    // The new components only have LateUpdate, whose walk comes later in this same frame, and
    // still they must wait until the next one.
    for (int i = 0; i < 64; ++i) o->AddComponent<LateOnly>()->id = "new" + std::to_string(added++);
    // u2 is still to come in the current walk, so the walk has to check for activity as it reaches
    // each component, not just once at the start.
    other->SetActive(false);
    u1->on_update = nullptr;
  };
  auto frame = [&] {  // one frame's log, physics steps left out
    log.lines.clear();
    scene.StepFrames(1);
    // Physics runs 50 times a second and frames 60 times, so some frames hold a step and some do
    // not. Without this the expected log would depend on the frame number.
    std::erase(log.lines, std::string("p.Fixed"));
  };
  frame();
  std::vector<std::string> expected{"u1.Update", "p.Update", "l1.Late", "p.Late", "l2.Late"};
  EXPECT_EQ(log.lines, expected) << "the new ones start next frame; u2 is off";
  frame();
  // The five notes of the frame before plus one for each of the 64 new components.
  ASSERT_EQ(log.lines.size(), 5u + 64u);
  EXPECT_EQ(log.lines[4], "l2.Late");
  // The names count up from new0, so new63 at the end shows that late additions keep their order
  // too.
  EXPECT_EQ(log.lines.back(), "new63.Late");
}

// World poses are kept between calls: after any change up the chain they must
// equal, bit for bit, the pose built afresh from every local pose.
struct Pose {
  ws::Mat4 matrix{1.f};
  ws::Quat rotation = ws::QuatIdentity();
  ws::Vec3 scale{1.f};
};
Pose FreshPose(const ws::Transform& t) {
  Pose p;
  // Goes up to the topmost parent first and then multiplies on the way down, parent on the left.
  // It reads local values only, so it cannot repeat a mistake in the kept world pose.
  if (t.parent()) p = FreshPose(*t.parent());
  p.matrix = p.matrix * ws::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // The top object takes its local rotation as it is. Multiplying by the identity could turn a -0
  // into +0, which the bitwise comparison would report as a difference.
  p.rotation = t.parent() ? p.rotation * t.localRotation() : t.localRotation();
  p.scale = t.parent() ? p.scale * t.localScale() : t.localScale();
  return p;
}
template <class T>
bool SameBits(const T& a, const T& b) {
  // Stricter than ==: it tells -0 from +0. It compares raw memory, so T should have no padding
  // bytes.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(EngineTransform, KeptWorldPoseFollowsEveryChangeUpTheChain) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = scene.CreateObject("mid", &root->transform());
  GameObject* leaf = scene.CreateObject("leaf", &mid->transform());
  GameObject* other = scene.CreateObject("other");
  ws::Transform& r = root->transform();
  ws::Transform& m = mid->transform();
  ws::Transform& l = leaf->transform();
  l.SetLocalPosition(ws::Vec3(0.f, 1.f, 2.f));
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  // The steps build on one another. From the reparenting of the middle on, the leaf hangs below
  // "other" or below the middle alone, until it joins root directly, so moving root in between
  // must leave its pose as it is.
  const Step steps[] = {
      {"root moves", [&] { r.SetLocalPosition(ws::Vec3(3.f, 0.f, -1.f)); }},
      {"middle turns", [&] { m.SetLocalEulerAngles(ws::Vec3(0.f, 30.f, 10.f)); }},
      {"root scales", [&] { r.SetLocalScale(ws::Vec3(2.f, 1.f, 0.5f)); }},
      {"leaf is placed in the world", [&] { l.SetPosition(ws::Vec3(5.f, 5.f, 5.f)); }},
      {"middle moves to another parent", [&] { m.SetParent(&other->transform()); }},
      {"that parent moves", [&] { other->transform().Translate(ws::Vec3(1.f, 0.f, 0.f)); }},
      {"middle leaves it, local pose kept", [&] { m.SetParent(nullptr, false); }},
      {"middle rotates about itself", [&] { m.Rotate(ws::Vec3(5.f, 0.f, 0.f)); }},
      {"leaf joins root directly", [&] { l.SetParent(&r); }},
      {"root turns", [&] { r.SetRotation(ws::Euler(ws::Vec3(0.f, 90.f, 0.f))); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    (void)m.rotation();  // read a part of the middle only, then change things below it
    step.change();
    // A second change before the leaf is read again, so that two changes in a row are followed
    // too, not just the one under test.
    r.SetLocalPosition(r.localPosition() + ws::Vec3(0.25f, 0.f, 0.f));
    Pose fresh = FreshPose(l);
    EXPECT_TRUE(SameBits(l.localToWorld(), fresh.matrix));
    EXPECT_TRUE(SameBits(l.rotation(), fresh.rotation));
    EXPECT_TRUE(SameBits(l.lossyScale(), fresh.scale));
    // Compared with the inverse of the fresh matrix, so the kept inverse must be renewed along
    // with the matrix.
    EXPECT_TRUE(SameBits(l.worldToLocal(), glm::inverse(fresh.matrix)));
    ws::Vec4 local(l.localPosition(), 1.f);
    // The position is expected as the parent's matrix applied to the local point, not taken from
    // the leaf's own matrix, since the two ways may round differently. Without a parent it is the
    // local position itself.
    ws::Vec3 fresh_position =
        l.parent() ? ws::Vec3(FreshPose(*l.parent()).matrix * local) : l.localPosition();
    EXPECT_TRUE(SameBits(l.position(), fresh_position));
  }
}

// The version says whether anything the world pose is made of changed.
TEST(EngineTransform, VersionMovesWithItsOwnItsParentsAndItsParentingOnly) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* leaf = scene.CreateObject("leaf", &root->transform());
  GameObject* sibling = scene.CreateObject("sibling", &root->transform());
  GameObject* child = scene.CreateObject("child", &leaf->transform());
  GameObject* elsewhere = scene.CreateObject("elsewhere");
  ws::Transform& l = leaf->transform();
  struct Case {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  // The order matters. The second case sets the position that the first has just set, and the old
  // parent's change counts for nothing only because the leaf moved away in the case before.
  // Writing -0 over +0 counts as a change although the two compare equal.
  const Case cases[] = {
      {"root moves", [&] { root->transform().SetPosition(ws::Vec3(1.f, 2.f, 3.f)); }, true},
      {"root set to where it is", [&] { root->transform().SetPosition(ws::Vec3(1.f, 2.f, 3.f)); },
       false},
      {"own local scale", [&] { l.SetLocalScale(ws::Vec3(2.f)); }, true},
      {"-0 over +0", [&] { l.SetLocalPosition(ws::Vec3(-0.f, 0.f, 0.f)); }, true},
      {"sibling moves", [&] { sibling->transform().SetLocalPosition(ws::Vec3(9.f)); }, false},
      {"own child moves", [&] { child->transform().SetLocalPosition(ws::Vec3(9.f)); }, false},
      {"sibling order", [&] { l.SetAsLastSibling(); }, false},
      {"new parent, world pose kept", [&] { l.SetParent(&elsewhere->transform()); }, true},
      {"old parent moves", [&] { root->transform().SetLocalScale(ws::Vec3(3.f)); }, false},
      {"new parent turns", [&] { elsewhere->transform().SetEulerAngles(ws::Vec3(0.f, 45.f, 0.f)); },
       true},
      {"own child destroyed", [&] {
         scene.Destroy(child);
         // Destruction takes effect at the end of a frame, so without this step the child would
         // still be there when the version is read.
         scene.StepFrames(1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)l.position();
    // Read after the position, so that anything the read itself brings up to date is not taken for
    // an effect of the change.
    uint64_t before = l.version();
    c.change();
    // Checks only whether the version differs, not by how much, since one change may move it more
    // than once.
    EXPECT_EQ(l.version() != before, c.moves);
  }
}

TEST(EngineTimers, CancelByNameRemovesEveryPendingTimerOfThatName) {
  Scene scene;
  auto* p = scene.CreateObject("o")->AddComponent<Probe>();
  std::vector<std::string> fired;
  p->Invoke("a", 0.1f, [&] { fired.push_back("a1"); });
  p->Invoke("a", 0.2f, [&] { fired.push_back("a2"); });
  p->Invoke("b", 0.1f, [&] { fired.push_back("b"); });
  EXPECT_TRUE(p->IsInvoking("a"));
  // Must remove both timers named "a", due at 0.1 s and 0.2 s, and leave "b", which is due at the
  // same time as the first.
  p->CancelInvoke("a");
  EXPECT_FALSE(p->IsInvoking("a"));
  scene.StepWithoutInput(0.5);
  EXPECT_EQ(fired, (std::vector<std::string>{"b"}));
}

TEST(EngineTimers, FireInDueOrderTiesInSetOrderAndRepeatWithoutDrift) {
  Scene scene;
  auto* p = scene.CreateObject("o")->AddComponent<Probe>();
  std::vector<std::string> fired;
  // Set first but due last, so firing in the order of setting would fail. x and y are due together
  // and keep the order in which they were set.
  p->Invoke("late", 0.2f, [&] { fired.push_back("late"); });
  p->Invoke("x", 0.1f, [&] { fired.push_back("x"); });
  p->Invoke("y", 0.1f, [&] { fired.push_back("y"); });
  scene.StepWithoutInput(0.25);
  EXPECT_EQ(fired, (std::vector<std::string>{"x", "y", "late"}));

  int ticks = 0;
  p->InvokeRepeating("rep", 0.f, 0.08f, [&] { ++ticks; });  // 12.5 per second
  scene.StepWithoutInput(10.0);
  // 10 / 0.08 = 125 intervals, plus the tick at 0 s. If each gap were rounded up to whole frames
  // of 1/60 s, it would last 5 frames and only about 120 ticks would fit.
  EXPECT_EQ(ticks, 126) << "0 s and every 0.08 s up to 10 s";
}

// This and the next three routines store the clock's reading when their wait ends. The pointers
// must stay valid until then.
Routine WaitGame(double* at, float s) {
  co_await ws::WaitForSeconds{s};
  *at = Scene::Current()->clock().time;
}
Routine WaitReal(double* at, float s) {
  co_await ws::WaitForSecondsRealtime{s};
  *at = Scene::Current()->clock().unscaled_time;
}
Routine WaitFrame(int64_t* at) {
  co_await ws::NextFrame{};
  *at = Scene::Current()->clock().frame_count;
}
// Takes the flag by pointer, so each check sees its current value and the test can flip it between
// frames.
Routine WaitFlag(const bool* flag, int64_t* at) {
  co_await ws::WaitUntil{[flag] { return *flag; }};
  *at = Scene::Current()->clock().frame_count;
}

TEST(EngineRoutines, WaitsEndOnGameTimeRealTimeNextFrameAndPredicate) {
  Scene scene;
  auto* p = scene.CreateObject("o")->AddComponent<Probe>();
  scene.StepFrames(1);
  scene.clock().time_scale = 0.5f;
  // -1 means that the routine has not got past its wait, as none of the clocks gives a negative
  // reading.
  double game_at = -1, real_at = -1;
  int64_t frame_at = -1, flag_at = -1;
  bool flag = false;
  // One frame has already run, so the clocks are not at zero and the waits must be measured from
  // here.
  double t0_game = scene.clock().time, t0_real = scene.clock().unscaled_time;
  int64_t f0 = scene.clock().frame_count;
  p->StartRoutine(WaitGame(&game_at, 1.f));
  p->StartRoutine(WaitReal(&real_at, 1.f));
  p->StartRoutine(WaitFrame(&frame_at));
  p->StartRoutine(WaitFlag(&flag, &flag_at));
  scene.StepFrames(1);
  EXPECT_EQ(frame_at, f0 + 1) << "a next-frame wait resumes in the next frame";
  scene.StepWithoutInput(1.0);
  EXPECT_NEAR(real_at - t0_real, 1.0, 1e-6) << "real time ignores the time scale";
  // About 1.02 real seconds have passed, which at half speed is about 0.51 s of game time, short
  // of the 1 s asked for.
  EXPECT_LT(game_at, 0) << "game time runs at half speed";
  // Now about 2.02 real seconds, or 1.01 s of game time, so the game-time wait has ended.
  scene.StepWithoutInput(1.0);
  EXPECT_NEAR(game_at - t0_game, 1.0, 1e-6);
  EXPECT_EQ(flag_at, -1);
  flag = true;
  // The predicate is checked once per frame, so a single frame after the flag is set is enough.
  scene.StepFrames(1);
  EXPECT_EQ(flag_at, scene.clock().frame_count);
}

Routine Child(std::vector<std::string>* out) {
  out->push_back("child start");
  co_await ws::WaitForSeconds{0.1f};
  out->push_back("child end");
}
Routine Parent(std::vector<std::string>* out) {
  out->push_back("parent start");
  // The child starts at once, within the same call, and the parent goes on only when the child has
  // finished.
  co_await Child(out);
  out->push_back("parent end");
}

TEST(EngineRoutines, ARoutineCanWaitForAnotherAndStopsWithItsOwner) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  auto* p = o->AddComponent<Probe>();
  std::vector<std::string> out;
  ws::RoutineHandle h = p->StartRoutine(Parent(&out));
  // Both first notes are there before any frame has run: starting the parent runs it into the
  // child, up to the child's 0.1 s wait.
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  EXPECT_TRUE(scene.routines().IsRunning(h));
  scene.StepWithoutInput(0.2);
  EXPECT_EQ(out.back(), "parent end");
  EXPECT_FALSE(scene.routines().IsRunning(h));

  out.clear();
  // Starts the pair again, so that this time the owner is destroyed while the parent waits for the
  // child.
  p->StartRoutine(Parent(&out));
  scene.Destroy(o);
  scene.StepWithoutInput(0.5);
  // Neither end note appears although 0.5 s is well past the child's wait, so the inner routine
  // stops together with the outer one.
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
}

TEST(EngineMulticast, ARaiseWalksTheListAsItStoodWhenItBegan) {
  ws::Multicast<> event;
  std::vector<int> calls;
  // Only the address matters: it is the key by which the second handler is added and removed.
  int token_b = 0;
  event.Add([&] {
    calls.push_back(1);
    event.Remove(&token_b);
    event.Add([&] { calls.push_back(3); });
  });
  event.Add([&] { calls.push_back(2); }, &token_b);
  event();
  // Removed during the raise, the second handler is still called, and the one added meanwhile is
  // not.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  event();
  // The second raise finds nothing left to remove and calls the 3 added in the first. The 3 it
  // adds itself must wait for another raise.
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EngineMulticast, BoundMethodsAreRemovedByObjectAndMethodAndSkippedOnceDestroyed) {
  Scene scene;
  auto* a = scene.CreateObject("a")->AddComponent<Probe>();
  auto* b = scene.CreateObject("b")->AddComponent<Probe>();
  ws::Multicast<> event;
  event.Add(a, &Probe::Update);
  event.Add(b, &Probe::Update);
  // The object matches but the method does not, and both have to match for a removal.
  event.Remove(a, &Probe::LateUpdate);  // not there: nothing happens
  event();
  EXPECT_EQ(a->updates + b->updates, 2);
  event.Remove(a, &Probe::Update);
  // b stays in the event's list, unlike a. After the frame ends its entry refers to a destroyed
  // component, which the raise must skip.
  scene.Destroy(&b->gameObject());
  scene.StepFrames(1);
  // Read after the step, because the frame itself also calls a's Update and raises the count.
  int before = a->updates;
  event();
  EXPECT_EQ(a->updates, before);
}

}  // namespace
