// The next goal: which thing the arrow points at as the station stands, and the arrow and the
// goal line following it once the tutorial is done.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GD.h"
#include "persistence/PrefKeys.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "progression/NextGoal.h"
#include "progression/UnlockCollecter.h"
#include "support/World.h"
#include "tutorial/ArowIndicator.h"

namespace {

// Runs ChooseGoal over a table. Affordable pads come first, the cheapest winning and an unlock pad
// beating a hire at the same price. Without one, a train to clean goes before paper, and paper
// before a pile of money.
TEST(NextGoal, ChoosesTheCheapestAffordablePadElseTheMostPressingStation) {
  wstest::World world;
  // The scene owns the objects; the options hold references only. The last name, gone, is left
  // default-made and so refers to nothing.
  auto target = [&](const char* name) { return world.scene().CreateObject(name)->ref(); };
  const ws::Ref<ws::GameObject> desk2 = target("UnlockDesk2"), atm = target("UnlockAtm"),
                                cashier = target("CashierPad"), train = target("LeftOperationZone"),
                                printer = target("PaperMachine"), pile = target("Money"), gone;
  const GoalOption desk2_150{GoalKind::kUnlockPad, desk2, "goal.unlock.UnlockDesk2", 150};
  const GoalOption atm_100{GoalKind::kUnlockPad, atm, "goal.unlock.UnlockAtm", 100};
  const GoalOption cashier_100{GoalKind::kHirePad, cashier, "goal.hire.cashier", 100};
  const GoalOption cashier_80{GoalKind::kHirePad, cashier, "goal.hire.cashier", 80};
  const GoalOption clean{GoalKind::kCleanTrain, train, "goal.clean_train"};
  const GoalOption paper{GoalKind::kFetchPaper, printer, "goal.fetch_paper"};
  const GoalOption money{GoalKind::kCollectMoney, pile, "goal.collect_money", 45};
  // At a price of 1 it would win against every other pad, so only its missing target can rule it
  // out.
  const GoalOption vanished{GoalKind::kUnlockPad, gone, "goal.unlock", 1};
  struct Case {
    const char* station;
    std::vector<GoalOption> options;
    int coins;
    std::optional<GoalOption> expected;
  };
  // Several rows list the loser first, so taking the first match would fail. In the row with 150
  // coins and a pad at 150, a price equal to the purse counts as affordable.
  const Case cases[] = {
      {"nothing waits", {}, 500, std::nullopt},
      {"two pads affordable: the cheaper", {desk2_150, atm_100}, 500, atm_100},
      {"a hire cheaper than the unlock pad", {desk2_150, cashier_80}, 500, cashier_80},
      {"a hire and a pad at one price: the pad", {cashier_100, atm_100}, 500, atm_100},
      {"pads beyond the purse: the station", {desk2_150, money}, 120, money},
      {"an affordable pad before a waiting train", {clean, desk2_150}, 150, desk2_150},
      {"no pad affordable: the train before paper and piles", {money, paper, clean, atm_100}, 50, clean},
      {"paper before a pile", {money, paper}, 0, paper},
      {"a target that is gone is never chosen", {vanished, money}, 500, money},
  };
  for (const Case& c : cases) {
    const std::optional<GoalOption> got = ChooseGoal(c.options, c.coins);
    // An assert, because the lines below read the expected option whenever one was returned; a
    // mismatch has to end the test before that.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.station;
    if (!got) continue;
    EXPECT_EQ(got->target.get(), c.expected->target.get()) << c.station;
    EXPECT_EQ(got->amount, c.expected->amount) << c.station;
  }
}

// The frame's player, the player's arrow, the goal line and two pads: the second desk on the
// floor and a cheaper cash machine pad that is still switched off.
struct GoalRig {
  // Must stay the first member: the initializer of player right below asks for the scene's player,
  // which needs the world to exist.
  wstest::World world;
  PlayerController* player = PlayerController::Instance();
  ws::GameObject* arrow = nullptr;
  ArowIndicator* indicator = nullptr;
  ws::GameObject* line = nullptr;
  ws::Text* text = nullptr;
  UnlockCollecter* desk2 = nullptr;
  UnlockCollecter* atm = nullptr;
  NextGoal* goal = nullptr;

  GoalRig() {
    ws::Scene& s = world.scene();
    arrow = s.CreateObject("Arrow");
    arrow->SetActive(false);
    indicator = arrow->AddComponent<ArowIndicator>();
    indicator->childObject = s.CreateObject("Model", &arrow->transform())->ref();
    line = s.CreateObject("GoalLine");
    text = s.CreateObject("Text", &line->transform())->AddComponent<ws::Text>();
    desk2 = Pad("UnlockDesk2", 150, {10.f, 0.f, 0.f});
    atm = Pad("UnlockAtm", 50, {-10.f, 0.f, 0.f});
    // At 50 against 150 this pad would win on price, so while it is off only its being switched
    // off can explain the choice of the desk.
    atm->gameObject().SetActive(false);
    goal = s.CreateObject("NextGoal")->AddComponent<NextGoal>();
    goal->Arrow = arrow->ref();
    goal->GoalLine = line->ref();
    goal->GoalText = text->ref<ws::Text>();
    // Runs after all references are set, so the goal's first frame already finds its arrow, line
    // and text.
    world.Frames(1);
  }
  // Builds a pad as a trigger box with a price and a text child for showing it. The pad starts
  // switched on; the constructor turns one off afterwards.
  UnlockCollecter* Pad(const char* name, int price, ws::Vec3 at) {
    ws::GameObject* o = world.scene().CreateObject(name);
    o->transform().SetPosition(at);
    auto* trigger = o->AddComponent<ws::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.6f, 2.f, 2.6f};
    auto* pad = o->AddComponent<UnlockCollecter>();
    pad->txt = world.scene().CreateObject("Price", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
    pad->UnlockCount = price;
    return pad;
  }
};

// Walks one rig through its states in order: tutorial running, desk reachable, cheaper pad
// switched on, camera held, purse too small. Each step builds on the one before, so the order
// matters.
TEST(NextGoal, AfterTheTutorialTheArrowAndLineShowTheReachablePadAndHideWhenNothingWaits) {
  GoalRig rig;
  // Sets the total rather than adding to it. 200 covers both pads; the later call with 10 leaves
  // less than the 50 of the cheaper one.
  rig.player->coin(200);
  rig.world.prefs().SetInt(pref::kTutorialComplete, 0);
  // Called directly, so the result can be checked at once without waiting for the timed choice.
  rig.goal->Choose();
  EXPECT_FALSE(rig.goal->current()) << "the tutorial's arrow is left alone while it runs";
  EXPECT_FALSE(rig.arrow->activeSelf());

  rig.world.prefs().SetInt(pref::kTutorialComplete, 1);
  rig.goal->Choose();
  ASSERT_TRUE(rig.goal->current());
  EXPECT_EQ(rig.goal->TargetName(), "UnlockDesk2") << "the cheaper pad is switched off: unreachable";
  EXPECT_TRUE(rig.arrow->activeSelf());
  EXPECT_EQ(rig.indicator->Target.get(), &rig.desk2->gameObject());
  EXPECT_TRUE(rig.line->activeSelf());
  EXPECT_EQ(rig.text->text, "Unlock the second desk: 150");

  rig.atm->gameObject().SetActive(true);
  // No direct call this time: the goal must notice the new pad through its own timer. Two periods
  // are sure to contain one full one, wherever the timer stands now.
  rig.world.Step(NextGoal::kChooseEverySeconds * 2);
  EXPECT_EQ(rig.goal->TargetName(), "UnlockAtm") << "a pad coming out is chosen within a choice period";

  GD::isStadyCam = true;
  rig.goal->Choose();
  EXPECT_FALSE(rig.arrow->activeSelf()) << "a mini-game holds the camera: no arrow on the floor";
  // The flag is static and outlives the call, so it is cleared here; otherwise the next checks
  // could see the arrow hidden for the wrong reason.
  GD::isStadyCam = false;

  rig.player->coin(10);
  rig.goal->Choose();
  EXPECT_FALSE(rig.goal->current()) << "no pad affordable and no station waiting";
  EXPECT_EQ(rig.goal->TargetName(), "");
  EXPECT_FALSE(rig.arrow->activeSelf());
  EXPECT_FALSE(rig.line->activeSelf());
}

}  // namespace
