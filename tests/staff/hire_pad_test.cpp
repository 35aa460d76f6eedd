// The hire pads on the real station: paying in (the wait, a coin a physics step, the price left
// kept across visits and launches), and a hire that stays hired at the next launch without its
// pad coming back to be paid (and starred) again.
#include <gtest/gtest.h>

#include <string>

#include "core/Events.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "progression/UnlockUpgradeManager.h"
#include "staff/HireRoles.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/World.h"

namespace {

constexpr const char* kCashierPad = "Station/Stations/Desk1/CashierPad";
constexpr int kPrice = 250;                 // the cashier's price, set for the test
const ws::Vec3 kAway{24.f, 0.f, 5.f};       // open floor well away from every pad
constexpr double kSettleSeconds = 3.0;      // a found save is handed out two seconds in

const wstest::WorldOptions kOnDisk{.memory_preferences = false, .station = true};

template <class Pad>
Pad* PadAt(wstest::World& world, const char* path) {
  ws::GameObject* object = world.scene().FindIncludingInactive(path);
  return object ? object->GetComponent<Pad>() : nullptr;
}

void Stand(const ws::Vec3& at) {
  PlayerController* player = PlayerController::Instance();
  player->transform().SetPosition(at);
}

void StepPhysics(wstest::World& world, int steps) { world.Step(steps * ws::kFixedStep); }

// The cashier's pad at kPrice, whatever the station's price list says today.
TicketChecker* PricedCashierPad(wstest::World& world) {
  TicketChecker* pad = PadAt<TicketChecker>(world, kCashierPad);
  if (!pad) return nullptr;
  DataManager::Instance()->AllHireCost.at(TicketChecker::kPriceIndex) = kPrice;
  world.prefs().SetInt(pad->PriceKey(), 0);  // nothing paid yet: the full price shows
  pad->ChekForOn();
  return pad;
}

}  // namespace

// The wait on entry pays nothing; after it each physics step takes one coin, the label and the
// price key following, until the price is met in exactly as many steps as it costs.
TEST(HirePad, APriceOf250IsPaidIn250PhysicsStepsAfterTheWait) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  TicketChecker* pad = PricedCashierPad(world);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->gameObject().activeInHierarchy());
  ASSERT_EQ(pad->UnlockCount, kPrice);
  ASSERT_EQ(pad->Count(), kPrice);
  PlayerController* player = PlayerController::Instance();
  player->coin(1000);

  Stand(pad->transform().position());
  world.Step(HirePad::kEntryWaitSeconds - 0.1);
  EXPECT_EQ(pad->Count(), kPrice) << "nothing is paid during the wait";
  ASSERT_TRUE(world.StepUntil([&] { return pad->Count() < kPrice; }, 0.5)) << "the wait ends";
  const int started_at = pad->Count();
  ASSERT_GT(started_at, kPrice - 5);
  StepPhysics(world, 10);
  EXPECT_EQ(pad->Count(), started_at - 10) << "one coin a physics step";
  EXPECT_EQ(world.prefs().GetInt(pad->PriceKey(), -1), pad->Count());
  EXPECT_EQ(pad->CostText->text, std::to_string(pad->Count()));

  StepPhysics(world, started_at - 10 - 1);
  EXPECT_EQ(pad->Count(), 1);
  EXPECT_FALSE(pad->IsBought());
  StepPhysics(world, 1);
  EXPECT_EQ(pad->Count(), 0);
  EXPECT_TRUE(pad->IsBought());
  EXPECT_EQ(player->coin(), 1000 - kPrice);
  StepPhysics(world, 20);
  EXPECT_EQ(player->coin(), 1000 - kPrice) << "a paid pad takes no more";
  EXPECT_FALSE(pad->Indicator->activeSelf());
}

// Leaving stops the paying at once; the next visit, in this launch or the next, goes on from what
// was left. With no money, paying waits.
TEST(HirePad, LeavingKeepsThePriceLeftForTheNextVisitAndTheNextLaunch) {
  wstest::TempDir dir;
  int left = 0;
  {
    wstest::World world(dir.path(), kOnDisk);
    wstest::OpenStation(world);
    TicketChecker* pad = PricedCashierPad(world);
    ASSERT_NE(pad, nullptr);
    PlayerController* player = PlayerController::Instance();
    player->coin(0);
    Stand(pad->transform().position());
    world.Step(2.0);
    EXPECT_EQ(pad->Count(), kPrice) << "no money: nothing paid";
    player->coin(150);  // money comes in while standing there
    world.Step(1.0);
    EXPECT_EQ(player->coin(), 100);
    EXPECT_EQ(pad->Count(), kPrice - 50);
    Stand(kAway);
    world.Step(1.0);
    left = pad->Count();
    EXPECT_EQ(left, kPrice - 50);
    EXPECT_EQ(player->coin(), 100) << "nothing paid after leaving";

    Stand(pad->transform().position());
    world.Step(HirePad::kEntryWaitSeconds + 10 * ws::kFixedStep);
    EXPECT_LT(pad->Count(), left);
    EXPECT_GT(pad->Count(), left - 12);
    Stand(kAway);
    world.Step(0.5);
    left = pad->Count();
    world.session().Quit();
  }
  wstest::World world(dir.path(), kOnDisk);
  world.Step(kSettleSeconds);
  TicketChecker* pad = PadAt<TicketChecker>(world, kCashierPad);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->gameObject().activeInHierarchy());
  EXPECT_EQ(pad->Count(), left);
}

// A key that reads 0 (a pad paid in full whose hire was then lost, or a damaged store) is no
// price: the full one shows.
TEST(HirePad, APriceKeyOfZeroShowsTheFullPrice) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  TicketChecker* pad = PricedCashierPad(world);
  ASSERT_NE(pad, nullptr);
  world.prefs().SetInt(pad->PriceKey(), 0);
  pad->ChekForOn();
  EXPECT_EQ(pad->Count(), kPrice);
}

// Every role hired in play is hired at the next launch: the record is saved, the station works
// by itself from the start, and the pad stays away, so it is never paid for (nor starred) again.
TEST(HirePad, AHireSurvivesARestartWithoutItsPadComingBack) {
  wstest::TempDir dir;
  const char* kPads[] = {kCashierPad, "Station/Stations/Security1/CheckerPad",
                         "Station/Stations/LeftPlatformSeats/CleanerPad", "Station/Stations/Desk1/RunnerPad"};
  int stars = 0;
  {
    wstest::World world(dir.path(), kOnDisk);
    wstest::OpenStation(world);
    PlayerController* player = PlayerController::Instance();
    for (const char* path : kPads) {
      ws::GameObject* object = world.scene().FindIncludingInactive(path);
      ASSERT_NE(object, nullptr) << path;
      HirePad* pad = object->GetComponent<HirePad>();
      ASSERT_NE(pad, nullptr) << path;
      ASSERT_TRUE(object->activeInHierarchy()) << path;
      player->coin(pad->Count());
      Stand(pad->transform().position());
      world.Step(HirePad::kEntryWaitSeconds + (pad->Count() + 5) * ws::kFixedStep);
      EXPECT_TRUE(pad->IsBought()) << path;
      Stand(kAway);
      world.Step(5.0);  // the walk to the post, the stars' flight
    }
    // The first cleaner's payment counts on the right-hand upgrade sequence.
    UnlockUpgradeManager_RIght* right = UnlockUpgradeManager_RIght::Find();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(world.prefs().GetInt(right->CountKey(), 0), 1);
    TicketMachine* desk = PadAt<TicketMachine>(world, "Station/Stations/Desk1");
    EXPECT_TRUE(desk->isAuto);
    EXPECT_TRUE(desk->securityGurd->activeSelf()) << "the desk shows its own cashier";
    EXPECT_TRUE(desk->ticketer) << "the ticket supply's hire made the desk's runner";
    stars = DataManager::Instance()->data.StarCount;
    world.session().Quit();
  }
  wstest::World world(dir.path(), kOnDisk);
  world.Step(kSettleSeconds);
  DataManager* data = DataManager::Instance();
  EXPECT_TRUE(data->data._ticketChekerVo.at(0)->isBought);
  EXPECT_TRUE(data->data._securityCheckersVos.at(0)->isBought);
  EXPECT_TRUE(data->data._traincleanerVos.at(0)->isBought);
  EXPECT_FALSE(data->data._ticketChekerVo.at(1)->isBought);
  for (const char* path : kPads) {
    ws::GameObject* object = world.scene().FindIncludingInactive(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_FALSE(object->activeInHierarchy()) << path << " came back";
  }
  EXPECT_TRUE(PadAt<TicketMachine>(world, "Station/Stations/Desk1")->isAuto);
  EXPECT_TRUE(PadAt<TicketMachine>(world, "Station/Stations/Desk1")->ticketer) << "and its runner";
  EXPECT_TRUE(data->data._ticketFillerVos.at(0)->isBought);
  EXPECT_TRUE(PadAt<SecurityMachine>(world, "Station/Stations/Security1")->isAuto);
  // The pad of a role not hired is there as before.
  EXPECT_TRUE(world.scene().FindIncludingInactive("Station/Stations/Desk2/CashierPad") != nullptr);
  world.Step(5.0);
  EXPECT_EQ(data->data.StarCount, stars) << "no stars again for an old hire";
}

// While the tutorial runs the pads stay away (a price that takes no coins would only puzzle a
// player); the tutorial's end brings them out and paying works.
TEST(HirePad, PadsStayAwayWhileTheTutorialRunsAndComeOutWhenItEnds) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  TicketChecker* pad = PricedCashierPad(world);
  ASSERT_NE(pad, nullptr);
  world.prefs().SetInt(pref::kTutorialComplete, 0);
  pad->ChekForOn();
  EXPECT_FALSE(pad->gameObject().activeSelf());
  PlayerController::Instance()->coin(500);
  Stand(pad->transform().position());
  world.Step(2.0);
  EXPECT_EQ(pad->Count(), kPrice);

  // What the tutorial's last step does: "TC" = 1, then the event.
  world.prefs().SetInt(pref::kTutorialComplete, 1);
  Events::TutorialDone();
  EXPECT_TRUE(pad->gameObject().activeSelf());
  Stand({0.f, 1.f, -40.f});  // step off and on again: a fresh entry wait
  world.Step(0.5);
  Stand(pad->transform().position());
  world.Step(1.5);
  EXPECT_LT(pad->Count(), kPrice) << "paying goes on once the tutorial is done";
}
