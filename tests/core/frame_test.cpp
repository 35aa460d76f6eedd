// The game frame: singletons, events, the shared tick and the small helpers.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/GD.h"
#include "core/GenericS.h"
#include "core/Helper.h"
#include "core/TimingClass.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "support/World.h"

namespace {

// Checks number labels, range mapping, scene singletons, event lists, the shared tick and delayed
// calls through their public functions. Tests that need a running game build a wstest::World and
// advance it by frames or seconds, then compare counters; the singleton test needs only a bare
// scene. Event lists and the time scale are static, so a test that changes them puts them back
// before it ends.
TEST(KFormator, FormatsMoneyLabels) {
  // 1250 is exactly 1.25K and must round up to 1.3K, where printf's %.1f would give 1.2. 99999
  // reaches 100.0K by rounding, 250000 by the cap.
  struct Case {
    float in;
    const char* out;
  } cases[] = {{-5, "0"},        {0, "0"},          {7, "7"},          {999, "999"},
               {1000, "1.0K"},   {1500, "1.5K"},    {1250, "1.3K"},    {12340, "12.3K"},
               {99999, "100.0K"}, {100000, "100.0K"}, {250000, "100.0K"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GD::KFormator(c.in), c.out) << "for " << c.in;
    EXPECT_EQ(Helper::KFormator(c.in), c.out);
  }
}

TEST(HelperMap, RemapsAndClamps) {
  EXPECT_FLOAT_EQ(Helper::Map(0, 10, 100, 200, 5), 150);
  // Without the clamp, -3 would map to 70 and 30 to 400.
  EXPECT_FLOAT_EQ(Helper::Map(0, 10, 100, 200, -3), 100);
  EXPECT_FLOAT_EQ(Helper::Map(0, 10, 100, 200, 30), 200);
  EXPECT_FLOAT_EQ(Helper::Map(4, 4, 100, 200, 9), 100) << "equal ends give the start";
}

class Lonely : public GenericS<Lonely> {
 public:
  int value = 7;
};

TEST(GenericS, FindsThePlacedOneElseMakesAHiddenOneAndKeepsIt) {
  ws::Scene scene;
  Lonely* made = Lonely::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->gameObject().hidden);
  EXPECT_EQ(made->value, 7) << "constructor defaults only";
  EXPECT_EQ(Lonely::Instance(), made) << "asked again, the same one";

  scene.Destroy(&made->gameObject());
  // Instance() is not called between the destroy and this line; a call there would make and keep
  // another hidden one.
  auto* placed = scene.CreateObject("placed")->AddComponent<Lonely>();
  placed->value = 9;
  scene.StepFrames(1);
  EXPECT_EQ(Lonely::Instance(), placed) << "a destroyed slot searches the scene again";
}

TEST(Events, StartingListenersMakeRaisingHarmless) {
  wstest::World world;
  // The test adds no listeners itself: these come from building the World. The calls further down
  // need only return.
  EXPECT_EQ(Events::OnUPdateUI.size(), 1u);
  EXPECT_EQ(Events::OnGameStart.size(), 1u);
  EXPECT_EQ(Events::OnGameReset.size(), 1u);
  EXPECT_EQ(Events::OnNextLevel.size(), 1u);
  EXPECT_EQ(Events::DoorOpenEvent.size(), 0u);
  Events::StartGame();
  Events::LevelReset();
  Events::Nextlevel();
  Events::DoorEventFun(true);
  Events::LevelSetup(2);
  Events::GameOver();
  Events::GameFinish();
  Events::AddTable(true);
  Events::ResetUI();
}

TEST(Events, CoinRaisesOnUPdateUIOnlyWhenItRises) {
  wstest::World world;
  int raised = 0;
  int token = 0;
  // The token's address is the key that Remove uses. The lambda refers to a local, so it must
  // leave the static list before the test returns.
  Events::OnUPdateUI.Add([&] { ++raised; }, &token);
  PlayerController* player = PlayerController::Instance();
  player->coin(100);
  // Climbing to 100 may itself raise the event, so counting starts after it.
  raised = 0;
  player->coin(90);
  EXPECT_EQ(raised, 0) << "100 -> 90";
  player->coin(90);
  EXPECT_EQ(raised, 0) << "90 -> 90";
  player->coin(91);
  EXPECT_EQ(raised, 1) << "90 -> 91";
  EXPECT_EQ(player->Coin_txt->text, "91");
  Events::OnUPdateUI.Remove(&token);
}

class Ticker : public BaseTimingClass {
 public:
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};

TEST(TimingClass, DisabledTimedComponentsKeepTickingDestroyedOnesStop) {
  wstest::World world;
  auto* t = world.scene().CreateObject("t")->AddComponent<Ticker>();
  world.Frames(3);
  EXPECT_EQ(t->ticks, 3);
  t->SetEnabled(false);
  world.Frames(2);
  EXPECT_EQ(t->ticks, 5) << "disabling does not stop the tick";
  t->SetEnabled(true);
  world.Frames(1);
  // A second registration on enabling would count 7 here.
  EXPECT_EQ(t->ticks, 6) << "enabled again, still once per frame";
  // After the destroy only this handle may be tested; t itself must not be touched.
  ws::Ref<Ticker> ref = t->ref<Ticker>();
  world.scene().Destroy(&t->gameObject());
  world.Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TimingClass::OnUpdate.size(), 0u);
}

TEST(HelperExecute, ZeroSecondsRunsOnTheNextFrameAndInactiveHostsCancel) {
  wstest::World world;
  auto* host = world.scene().CreateObject("host")->AddComponent<Ticker>();
  int runs = 0;
  Helper::Execute(host, [&] { ++runs; }, 0.f);
  EXPECT_EQ(runs, 0) << "not at once";
  world.Frames(1);
  EXPECT_EQ(runs, 1);

  ws::Time::SetTimeScale(0.f);
  Helper::Execute(host, [&] { ++runs; }, 0.5f);
  world.Step(0.55);
  EXPECT_EQ(runs, 2) << "real time: not held up by the time scale";
  ws::Time::SetTimeScale(1.f);

  Helper::Execute(host, [&] { ++runs; }, 0.2f);
  host->gameObject().SetActive(false);
  // Well past the 0.2 s delay, so a call still pending would have made it 3.
  world.Step(0.5);
  EXPECT_EQ(runs, 2) << "deactivating the host cancels it";
}

}  // namespace
