// The station upgrade pads on the real station: the fill before the popup opens, what the popup
// offers and what a purchase charges and changes, the ad path, the top level, and a popup tapped
// twice while it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "upgrades/UpgradePads.h"
#include "upgrades/UpgradeUIController.h"

namespace {

constexpr const char* kDeskPad = "Station/Stations/Desk1/UpgradePad";
constexpr const char* kGeneratorPad = "Station/Stations/TicketGenerator/UpgradePad";
const ws::Vec3 kAway{24.f, 0.f, 5.f};  // open floor well away from every pad

template <class Pad>
Pad* PadAt(wstest::World& world, const char* path) {
  ws::GameObject* object = world.scene().FindIncludingInactive(path);
  return object ? object->GetComponent<Pad>() : nullptr;
}

void Stand(const ws::Vec3& at) { PlayerController::Instance()->transform().SetPosition(at); }

UpgradeUIController& Popup() { return *UpgradeUIController::Find(); }

bool BuyShown() {
  const ws::Button* buy = Popup().NormalBuyBtn.get();
  return buy && buy->gameObject().activeInHierarchy();
}

// An open station, the player away from the pads with `coins`.
struct PadRig {
  wstest::World world{{.station = true}};
  PlayerController* player = nullptr;
  explicit PadRig(int coins) {
    wstest::OpenStation(world);
    player = PlayerController::Instance();
    Stand(kAway);
    world.Step(0.2);
    player->coin(coins);
  }
  // Walks onto the pad and waits for its popup.
  bool OpenPopup(UpgradePad& pad) {
    Stand(pad.transform().position());
    return world.StepUntil([] { return Popup().shown(); }, 3.0);
  }
};

}  // namespace

// The desk's pad waits 0.6 s and fills 0.02 a physics step; the printer's waits 0.05 s and fills
// 0.025. Each opens the popup at the first step its bar reads full, and leaving empties the bar.
TEST(UpgradePad, TheBarWaitsThenFillsAtItsPadsPaceAndOpensThePopupWhenFull) {
  struct Case {
    const char* path;
    double wait;
    int steps_to_full;
  };
  for (const Case& c : {Case{kDeskPad, 0.6, 50}, Case{kGeneratorPad, 0.05, 40}}) {
    SCOPED_TRACE(c.path);
    PadRig rig(1000);
    UpgradePad* pad = PadAt<UpgradePad>(rig.world, c.path);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->gameObject().activeInHierarchy()) << "an open station shows its pad";
    Stand(pad->transform().position());
    rig.world.Step(c.wait - 0.03);
    EXPECT_EQ(pad->fill(), 0.f) << "nothing fills during the wait";
    ASSERT_TRUE(rig.world.StepUntil([&] { return pad->fill() > 0.f; }, 0.2)) << "the wait ends";
    const float first = pad->fill();
    rig.world.Step(5 * ws::kFixedStep);
    EXPECT_NEAR(pad->fill() - first, 5.f / c.steps_to_full, 1e-4f) << "a step's worth per physics step";
    EXPECT_FALSE(Popup().shown());
    ASSERT_TRUE(rig.world.StepUntil([] { return Popup().shown(); }, 2.0));
    EXPECT_GE(pad->fill(), 1.f);
    EXPECT_EQ(Popup().pad(), pad);
    Popup().OffUI();
    Stand(kAway);
    rig.world.Step(0.1);
    EXPECT_EQ(pad->fill(), 0.f) << "leaving empties the bar";
  }
}

// Whatever the record's two levels say, the popup shows AllUpdateCost[capacityLevel + 1] and a
// money purchase charges exactly that; both levels rise by one, the record is saved and the desk
// works at its new level.
TEST(UpgradePad, ThePriceChargedIsThePriceShownForAnyRecord) {
  struct Case {
    int capacity, speed;
  };
  for (const Case& c : {Case{0, 1}, Case{0, 0}, Case{1, 0}, Case{2, 2}}) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity) + " speed " + std::to_string(c.speed));
    PadRig rig(5000);
    auto* pad = PadAt<TMUpgrade>(rig.world, kDeskPad);
    ASSERT_NE(pad, nullptr);
    pad->_gateTicketChecker->capacityLevel = c.capacity;
    pad->_gateTicketChecker->SpeedLevel = c.speed;
    pad->SetData(pad->_gateTicketChecker);  // as a save holding this record is handed out
    EXPECT_EQ(pad->LevelText->text, std::to_string(c.speed + 2)) << "the label shows SpeedLevel + 2";
    const int price = DataManager::Instance()->AllUpdateCost.at(static_cast<size_t>(c.capacity + 1));
    const int money_per_ticket = pad->TM->MCOunt;
    ASSERT_TRUE(rig.OpenPopup(*pad));
    EXPECT_EQ(Popup().costText->text, std::to_string(price));
    ASSERT_TRUE(BuyShown());
    Popup().NormalBuyBtn->Click();
    EXPECT_EQ(rig.player->coin(), 5000 - price);
    EXPECT_EQ(pad->_gateTicketChecker->capacityLevel, c.capacity + 1);
    EXPECT_EQ(pad->_gateTicketChecker->SpeedLevel, c.speed + 1);
    EXPECT_FALSE(pad->_gateTicketChecker->isSpecial);
    EXPECT_EQ(DataManager::Instance()->data._TMVOs.at(0)->capacityLevel, c.capacity + 1) << "saved";
    EXPECT_EQ(pad->TM->MCOunt, money_per_ticket + 1) << "the desk takes its new level at once";
    EXPECT_FALSE(pad->gameObject().activeSelf()) << "a bought pad hides";
  }
}

// The money button needs more coins than the price: at exactly the price it is hidden and the
// low-money sign shows; the pad itself refuses a step the purse cannot pay, so coins never go
// below zero.
TEST(UpgradePad, MoneyExactlyAtThePriceOffersOnlyTheAdAndNeverGoesBelowZero) {
  PadRig rig(0);
  auto* pad = PadAt<TMUpgrade>(rig.world, kDeskPad);
  ASSERT_NE(pad, nullptr);
  const int price = pad->Price();
  ASSERT_GT(price, 0);
  rig.player->coin(price);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(Popup().LowMoney->activeSelf());
  EXPECT_EQ(Popup().MoneyImage->icon, Popup().NotActiveMoney);

  rig.player->coin(price - 1);
  pad->UpdateValues(false);
  EXPECT_EQ(rig.player->coin(), price - 1) << "nothing is charged that the player does not hold";
  EXPECT_EQ(pad->_gateTicketChecker->capacityLevel, 0);
}

// The reward of an ad buys the step for nothing and shows the premium model; a later money step
// goes back to the normal list. Ad steps earn two stars, money steps one.
TEST(UpgradePad, AnAdStepIsFreeAndPremiumAndALaterMoneyStepIsNormalAgain) {
  PadRig rig(5000);
  auto* pad = PadAt<TMUpgrade>(rig.world, kDeskPad);
  ASSERT_NE(pad, nullptr);
  TicketMachine* desk = pad->TM.get();
  ASSERT_TRUE(rig.OpenPopup(*pad));
  const int stars_before = DataManager::Instance()->data.StarCount;
  Popup().AdCompliteAction(true);  // the reward of the ad the popup asked for
  EXPECT_EQ(rig.player->coin(), 5000);
  EXPECT_TRUE(pad->_gateTicketChecker->isSpecial);
  EXPECT_EQ(pad->_gateTicketChecker->capacityLevel, 1);
  EXPECT_TRUE(desk->PremiumMachine.at(1)->activeSelf());
  EXPECT_FALSE(desk->NormalMachine.at(1)->activeSelf());
  rig.world.Step(4.0);
  EXPECT_EQ(DataManager::Instance()->data.StarCount - stars_before, 2);

  pad->gameObject().SetActive(true);  // its turn in the sequence again
  Stand(kAway);
  rig.world.Step(0.2);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  EXPECT_FALSE(pad->_gateTicketChecker->isSpecial);
  EXPECT_TRUE(desk->NormalMachine.at(2)->activeSelf());
  EXPECT_FALSE(desk->PremiumMachine.at(2)->activeSelf());
}

// A pad whose station stands at the top level stays away, and a reward arriving for it late (or
// a second tap on a closing popup) buys nothing more.
TEST(UpgradePad, AtTheTopLevelThePadHidesAndLateRewardsOrSecondTapsBuyNothing) {
  PadRig rig(100000);
  auto* pad = PadAt<TMUpgrade>(rig.world, kDeskPad);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  Popup().NormalBuyBtn->Click();  // a second tap while the popup closes
  EXPECT_EQ(pad->_gateTicketChecker->capacityLevel, 1) << "one tap, one level";

  pad->_gateTicketChecker->capacityLevel = UpgradePad::kTopLevel;
  pad->gameObject().SetActive(true);
  EXPECT_FALSE(pad->gameObject().activeSelf()) << "a pad at the top level stays away";
  const int coins = rig.player->coin();
  Popup().AdCompliteAction(true);
  pad->UpdateValues(false);
  EXPECT_EQ(pad->_gateTicketChecker->capacityLevel, UpgradePad::kTopLevel);
  EXPECT_EQ(rig.player->coin(), coins);
}

// The printer's pad starts from an empty bar when it is shown again after a purchase, so it does
// not open at once.
TEST(UpgradePad, ThePrintersBarIsEmptyAgainAfterAPurchase) {
  PadRig rig(5000);
  UpgradePad* pad = PadAt<UpgradePad>(rig.world, kGeneratorPad);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  ASSERT_FALSE(pad->gameObject().activeSelf());
  pad->gameObject().SetActive(true);
  EXPECT_EQ(pad->fill(), 0.f);
  EXPECT_EQ(pad->fillImage->fillAmount, 0.f);
  rig.world.Step(0.1);
  EXPECT_FALSE(Popup().shown());
}

// No sequence keeper lists the gates' pads: the gate itself brings its pad back for the next
// level a moment after the purchase.
TEST(UpgradePad, AGatesPadComesBackForItsNextLevel) {
  PadRig rig(5000);
  UpgradePad* pad = PadAt<UpgradePad>(rig.world, "Station/Stations/Gates/Gate1/UpgradePad");
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  ASSERT_FALSE(pad->gameObject().activeSelf());
  Stand(kAway);
  EXPECT_TRUE(rig.world.StepUntil([pad] { return pad->gameObject().activeSelf(); }, 5.0));
  EXPECT_EQ(pad->Levels().capacityLevel, 1);
}

// A left pad's step walks the left sequence and a right pad's the right one; the printer's pad
// walks neither and reports its upgrade to analytics instead, with how it was paid.
TEST(UpgradePad, EachStepWalksItsSidesSequenceAndThePrinterReportsItsUpgrade) {
  PadRig rig(100000);
  auto position = [&](const char* keeper) { return rig.world.prefs().GetInt(pref::UnlockIndex(keeper), -1); };
  const int left = position("LeftKeeper");
  const int right = position("RightKeeper");
  struct Case {
    const char* path;
    int left_steps, right_steps;
  };
  for (const Case& c : {Case{kDeskPad, 1, 0}, Case{"Station/Stations/Security2/UpgradePad", 1, 1},
                        Case{kGeneratorPad, 1, 1}}) {
    SCOPED_TRACE(c.path);
    UpgradePad* pad = PadAt<UpgradePad>(rig.world, c.path);
    ASSERT_NE(pad, nullptr);
    pad->gameObject().SetActive(true);
    ASSERT_TRUE(rig.OpenPopup(*pad));
    Popup().NormalBuyBtn->Click();
    EXPECT_EQ(position("LeftKeeper"), left + c.left_steps);
    EXPECT_EQ(position("RightKeeper"), right + c.right_steps);
    Stand(kAway);
    rig.world.Step(0.2);
  }
  std::ifstream analytics(rig.world.data_dir() + "/analytics.jsonl");
  const std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("environment_upgrade:ticket_generator:money"), std::string::npos) << lines;
}

// Train steps change the model at once, whatever the train is doing: a second step bought
// during the first one's change restarts it, and the train comes back once, with the newest model.
TEST(UpgradePad, TrainStepsChangeTheModelAtOnceAndTheTrainComesBackOnce) {
  PadRig rig(100000);
  auto* pad = PadAt<TrainUpgrade>(rig.world, "Station/Stations/LeftPlatformSeats/UpgradePad");
  ASSERT_NE(pad, nullptr);
  TrainManager* train = pad->TM.get();
  ASSERT_NE(train, nullptr);
  ASSERT_TRUE(rig.world.StepUntil([&] { return train->phase() == TrainPhase::kAtPlatform; }, 30.0));
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  ASSERT_EQ(train->phase(), TrainPhase::kChangingModel);
  pad->gameObject().SetActive(true);
  Stand(kAway);
  rig.world.Step(0.1);
  ASSERT_TRUE(rig.OpenPopup(*pad));
  Popup().NormalBuyBtn->Click();
  ASSERT_EQ(pad->_gateTicketChecker->capacityLevel, 2);
  EXPECT_EQ(train->phase(), TrainPhase::kChangingModel);

  std::vector<TrainPhase> phases{train->phase()};
  rig.world.StepUntil(
      [&] {
        if (train->phase() != phases.back()) phases.push_back(train->phase());
        return false;
      },
      TrainManager::kAwaySeconds);
  EXPECT_EQ(phases, (std::vector<TrainPhase>{TrainPhase::kChangingModel, TrainPhase::kArriving,
                                             TrainPhase::kAtPlatform}))
      << "one drive-out, one arrival";
  EXPECT_TRUE(train->_noramalTrains[2]->activeSelf()) << "the newest model came in";
}
