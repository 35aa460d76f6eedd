// The ticket desk: its label and stock, one sale per fifty physics steps with the player at
// the spot, the toast about a full security stage once per visit, and the hired cashier.
#include <gtest/gtest.h>

#include "passengers/AI.h"
#include "passengers/SecurityManager.h"
#include "persistence/PrefKeys.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Ui.h"
#include "stations/StationRig.h"
#include "stations/TicketMachine.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIToast.h"

namespace {

using stationtest::Rig;

const ws::Vec3 kDeskAt{10.f, 1.f, 0.f};

// A desk ready to sell, with its pile, its line and its stock. Building it steps the world, so
// anything a test needs from the start, such as the limit at security, has to be set before.
struct Desk {
  TicketMachine* desk;
  MoneyManager* pile;
  std::vector<AI*> passengers;

  Desk(Rig& rig, int queued, int stocked) {
    ws::Scene& s = rig.scene();
    ws::GameObject* o = rig.Zone("Desk", kDeskAt);
    desk = o->AddComponent<TicketMachine>();
    desk->TicketPose = s.CreateObject("TicketPose", &o->transform())->ref();
    desk->refPose = s.CreateObject("Spot")->ref();
    desk->refPose->transform().SetPosition(kDeskAt);
    desk->_countText = s.CreateObject("Label")->AddComponent<ws::Text>()->ref<ws::Text>();
    desk->UiComponent = s.CreateObject("Progress")->ref();
    desk->FillImage = desk->UiComponent->AddComponent<ws::Image>()->ref<ws::Image>();
    // Three places in line. A test that queues more passengers has to add stands itself.
    for (int i = 0; i < 3; ++i) {
      ws::GameObject* stand = s.CreateObject("Stand" + std::to_string(i));
      stand->transform().SetPosition({10.f + static_cast<float>(i), 0.f, -3.f});
      desk->StandPositions.push_back(stand->ref());
    }
    pile = rig.Pile(1, 30);
    desk->MM = pile->ref<MoneyManager>();
    // Sets the stock limit and the pay of level 0 before passengers and tickets are added.
    desk->SetMachins(TMUpgradeVO{}, false);
    for (int i = 0; i < queued; ++i) {
      AI* ai = s.CreateObject("Passenger" + std::to_string(i))->AddComponent<AI>();
      // First the place in line, then the registration at the front, which a buyer needs before a
      // sale.
      desk->AddAis(ai);
      desk->AddConectedAis(ai);
      passengers.push_back(ai);
    }
    // Added in the order of their numbers, so the highest number lies on top and is sold first.
    for (int i = 0; i < stocked; ++i)
      desk->AddTicket(&s.CreateObject("Ticket" + std::to_string(i))->transform(), true);
    rig.world.Step(0.35);  // stocked tickets land
  }
};

TEST(TicketMachine, StockCountsOnLandingWhileTheTemporaryCountIsAtOnce) {
  Rig rig;
  Desk d(rig, 0, 0);
  EXPECT_EQ(d.desk->_countText->text, "0/10");
  EXPECT_EQ(d.desk->MCOunt, 2);
  ws::GameObject* t = rig.scene().CreateObject("T");
  d.desk->AddTicket(&t->transform(), true);
  // Counts a ticket from the moment it is sent, so those still in flight are already included.
  EXPECT_EQ(d.desk->currentTicketTemp, 1);
  EXPECT_EQ(d.desk->currentTicket, 0);
  // The ticket is still in flight after 0.25 seconds and has landed by 0.35, so the landing is
  // pinned between the two checks.
  rig.world.Step(0.25);
  EXPECT_EQ(d.desk->currentTicket, 0);
  rig.world.Step(0.1);
  EXPECT_EQ(d.desk->currentTicket, 1);
  EXPECT_EQ(d.desk->_countText->text, "1/10");
  EXPECT_EQ(t->transform().parent(), &d.desk->TicketPose->transform());
}

TEST(TicketMachine, LevelsSetStockAndMoneyPerSale) {
  const struct {
    int level;
    int stock;
    int money;
  } cases[] = {{0, 10, 2}, {1, 12, 3}, {2, 12, 4}, {3, 12, 5}};
  Rig rig;
  Desk d(rig, 0, 0);
  // Stock rises once, from 10 to 12, and then stays, while the money per sale is the level plus
  // two.
  for (const auto& c : cases) {
    TMUpgradeVO record;
    record.capacityLevel = c.level;
    d.desk->SetMachins(record, false);
    EXPECT_EQ(d.desk->maxTicketCount, c.stock) << "level " << c.level;
    EXPECT_EQ(d.desk->MCOunt, c.money) << "level " << c.level;
  }
}

TEST(TicketMachine, ThePlayerAtTheSpotSellsOneTicketPerFiftyPhysicsSteps) {
  Rig rig;
  // The desk sells only while security has room. Ten is more than the three buyers here.
  SecurityManager::Instance()->maxCount = 10;
  Desk d(rig, 3, 3);
  rig.PlacePlayer(kDeskAt);
  // Stops at the first sale, so the checks that follow see the state before a second one can
  // happen.
  ASSERT_TRUE(rig.world.StepUntil([&] { return d.desk->currentTicket == 2; }, 1.5))
      << "the player should be at the spot and selling";
  EXPECT_TRUE(d.desk->isPlayer);
  AI* buyer = d.passengers[0];
  ASSERT_TRUE(buyer->isTicketCOllected);
  EXPECT_EQ(rig.scene().Find("Ticket2")->transform().parent(), &buyer->transform())
      << "the buyer leaves with the top ticket";
  EXPECT_EQ(d.pile->moneyCount2, 2) << "level 0 pays two units per sale";
  // A sale moves the buyer from the desk's line to the waiting list at security, which is why the
  // line is one shorter below.
  EXPECT_EQ(SecurityManager::Instance()->waitingAI.size(), 1u) << "the buyer heads for security";
  ASSERT_EQ(d.desk->_AIs.size(), 2u);
  EXPECT_EQ(d.desk->_AIs[0].get(), d.passengers[1]);
  EXPECT_EQ(d.passengers[1]->end, d.desk->StandPositions[0]) << "the line moves up";

  ASSERT_TRUE(rig.world.StepUntil([&] { return d.desk->currentTicket == 1; }, 1.5));
  // Each sale pays two notes into the pile, made in the physics step of the sale.
  const auto& notes = static_cast<const stationtest::CountingTemplate&>(*d.pile->Money).built_at;
  // Two sales of two notes. Index 0 is the first note of the first sale and index 2 the first note
  // of the second.
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NEAR(notes[2] - notes[0], 1.0, 1e-6) << "fifty physics steps between two sales";
  ASSERT_TRUE(rig.world.StepUntil([&] { return d.desk->currentTicket == 0; }, 1.5));
  // Both the line and the stock are empty now, so further time on the spot must add no money:
  // three sales at two units stay at 6.
  rig.world.Step(2.0);
  EXPECT_EQ(d.pile->moneyCount2, 6);
  EXPECT_EQ(d.desk->_countText->text, "0/10");
  EXPECT_TRUE(d.desk->_AIs.empty());
}

TEST(TicketMachine, AFullSecurityStageStopsSalesAndWarnsOncePerVisit) {
  Rig rig;
  rig.world.prefs().SetInt(pref::kTutorialComplete, 1);
  ws::GameObject* toast_object = rig.scene().CreateObject("Toast");
  toast_object->AddComponent<ws::RectTransform>();
  auto* toast = toast_object->AddComponent<UIToast>();
  toast->m_MsgText = rig.scene().CreateObject("ToastText")->AddComponent<ws::Text>()->ref<ws::Text>();
  SecurityManager::Instance()->maxCount = 0;  // nobody can go on to security
  // One passenger and one ticket are ready, so the full security stage is the one thing that
  // prevents the sale.
  Desk d(rig, 1, 1);

  rig.PlacePlayer(kDeskAt);
  rig.world.Step(0.5);
  EXPECT_TRUE(toast->isMsgLive);
  EXPECT_EQ(toast->m_MsgText->text, "Clear the line at check-in area!");
  // The player stays on the spot for longer than the toast lasts, so a repeated warning would
  // still be visible here.
  rig.world.Step(5.0);
  EXPECT_FALSE(toast->isMsgLive) << "shown once during this visit, not again after it faded";
  EXPECT_EQ(d.desk->currentTicket, 1) << "no sale while security is full";

  rig.PlayerAway();
  // The desk has to notice the player leaving, because that is what allows the next warning.
  rig.world.Step(0.2);
  rig.PlacePlayer(kDeskAt);
  rig.world.Step(0.5);
  EXPECT_TRUE(toast->isMsgLive) << "a new visit warns again";
}

TEST(TicketMachine, AHiredCashierSellsWithoutThePlayer) {
  Rig rig;
  SecurityManager::Instance()->maxCount = 10;
  Desk d(rig, 2, 2);
  TicketCheckerVO cashier;
  cashier.isBought = true;
  d.desk->InsilizeCashierValues(cashier);
  EXPECT_TRUE(d.desk->isAuto);
  // Stops just short of the first sale at two seconds. The next 0.2 seconds then cover it.
  rig.world.Step(1.9);  // first tick after 1 s, then fifty ticks to a sale
  EXPECT_EQ(d.desk->currentTicket, 2);
  rig.world.Step(0.2);
  EXPECT_EQ(d.desk->currentTicket, 1);
  // The second sale follows one second after the first, at the same rate as with the player.
  rig.world.Step(1.0);
  EXPECT_EQ(d.desk->currentTicket, 0);
  // Hired staff earn as much per sale as the player: two sales at two units.
  EXPECT_EQ(d.pile->moneyCount2, 4);
}

}  // namespace

namespace {

TEST(TicketMachine, TheFirstFiveSalesOfTheTutorialFinishItsDeskStepOnce) {
  Rig rig;
  auto* tutorial = rig.scene().CreateObject("Tutorial")->AddComponent<TutorialManager>();
  // Makes sure that this tutorial is the one the desk will find, since the checks on its step
  // would mean nothing otherwise.
  ASSERT_EQ(TutorialManager::Active(), tutorial);
  tutorial->currentStep = TutorialSteps::fill_ticket_machine;
  SecurityManager::Instance()->maxCount = 10;
  Desk d(rig, 3, 6);
  // The line has three stands and six buyers are needed, so the first stand is repeated to give
  // the late ones a place.
  d.desk->StandPositions.resize(6, d.desk->StandPositions[0]);
  // One buyer more than the goal of five, to show what the sale after the finished step does.
  for (int i = 3; i < 6; ++i) {
    AI* ai = rig.scene().CreateObject("Late")->AddComponent<AI>();
    d.desk->AddAis(ai);
    d.desk->AddConectedAis(ai);
  }
  TicketCheckerVO cashier;
  cashier.isBought = true;
  d.desk->InsilizeCashierValues(cashier);
  // Sales fall at 2, 3, 4, 5, 6 and 7 seconds after the hiring, so all six are over.
  rig.world.Step(7.5);
  EXPECT_EQ(d.desk->currentTicket, 0) << "six sales";
  EXPECT_EQ(d.desk->tcCOunt, 6);
  EXPECT_TRUE(d.desk->valCount);
  // The fifth sale finishes the step. The sixth still raises the desk's own count but must not
  // finish it again.
  EXPECT_EQ(tutorial->ticketFilledCount(), 1);
  EXPECT_EQ(InstaructionPopUP::Instance()->currentCOunt, 5) << "the popup stops counting at five";
}

}  // namespace
