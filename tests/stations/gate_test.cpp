// The gate counters: who they call in from the seat area, who they pass and where that passenger
// goes next, and the shared pass limit (its level and its reset at each left-train departure).
#include <gtest/gtest.h>

#include "core/Events.h"
#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "persistence/PrefKeys.h"
#include "stations/GateCounter.h"
#include "stations/GateCounterManager.h"
#include "stations/StationRig.h"
#include "stations/StationSeams.h"
#include "tutorial/TutorialManager.h"

namespace {

using stationtest::Rig;

// A manager with limits {2, 3, 4, 5} by security level, and one gate (its line `stands` long)
// paying into a pile; the tutorial is done.
struct Gates {
  Rig rig;
  GateCounterManager* manager = nullptr;
  GateCounter* gate = nullptr;
  MoneyManager* pile = nullptr;

  explicit Gates(int stands = 3, int security_level = 0, bool tutorial_done = true) {
    // The tutorial flag is stored before the manager and the gate exist, so both start with it
    // already in place.
    rig.world.prefs().SetInt(pref::kTutorialComplete, tutorial_done ? 1 : 0);
    ws::GameObject* m = rig.scene().CreateObject("GateManager");
    manager = m->AddComponent<GateCounterManager>();
    manager->_MaxCounts = {2, 3, 4, 5};
    manager->_countText = rig.scene().CreateObject("Label")->AddComponent<ws::Text>()->ref<ws::Text>();
    // The limits table has to be filled by now, since the level picks an entry from it: level 0
    // gives 2 passes, level 2 would give 4.
    manager->UpdateMaxCOunt(security_level);
    gate = rig.Zone("Gate", {10.f, 1.f, 10.f})->AddComponent<GateCounter>();
    for (int i = 0; i < stands; ++i)
      gate->StandPositions.push_back(rig.scene().CreateObject("Stand")->ref());
    // The same number sets the stands and the room in the line, so each passenger let in has a
    // stand to go to.
    gate->maxCount = stands;
    pile = rig.Pile(5, 40);
    gate->MM = pile->ref<MoneyManager>();
    TGUpgradeVO level0;
    gate->SetMachins(level0, false);
    rig.world.Frames(1);
  }

  // A passenger who has eaten, on the seat area's list.
  AI* Fed(const std::string& name) {
    // `isCoffe` is what marks a passenger as fed; one without it stays on the seat area's list and
    // is not called by the gate.
    AI* ai = rig.scene().CreateObject(name)->AddComponent<AI>();
    ai->isCoffe = true;
    SeatAreaManager::Instance()->AddAI(ai);
    return ai;
  }
  // Straight into the line and onto the served-next list, as the zone does.
  AI* InLine(const std::string& name) {
    AI* ai = Fed(name);
    // Joining the line must come first, because `AddConectedAis` ignores a passenger who is not in
    // this gate's line.
    ai->GOTOGateLine(gate);
    gate->AddConectedAis(ai);
    return ai;
  }
  // No test here walks the player to the gate, so the passes they wait for come from this bought
  // checker. Tests call it last, once the line and the seats are ready, so that nobody is passed
  // during the setup.
  void Hire() {
    GateTicketCheckerVO checker;
    checker.isBought = true;
    gate->InsilizeValues(checker);
  }
  // Gives the gate a platform with `count` free seats. Without this call the gate has no seat
  // controller at all, and those it passes go on to security.
  PlatformSeatController* Seats(int count) {
    auto* seats = rig.scene().CreateObject("Platform")->AddComponent<PlatformSeatController>();
    std::vector<ws::Ref<SeatVO>> list;
    for (int i = 0; i < count; ++i)
      list.push_back(rig.scene().CreateObject("Seat")->AddComponent<SeatVO>()->ref<SeatVO>());
    seats->AddVos(list);
    gate->_platFormSeatController = seats->ref<PlatformSeatController>();
    return seats;
  }
};

// The hungry passenger is listed ahead of the fed one, so list order cannot explain why the fed
// one is called. `isWaiting` is set by hand to show that joining the line clears it. The first
// step covers the gate's registration, the second its call.
TEST(GateCounter, RegistersThenCallsFedPassengersOnlyAndStopsTheirPatience) {
  Gates g;
  AI* hungry = g.rig.scene().CreateObject("Hungry")->AddComponent<AI>();
  SeatAreaManager* area = SeatAreaManager::Instance();
  area->AddAI(hungry);
  AI* fed = g.Fed("Fed");
  fed->isWaiting = true;
  g.rig.world.Step(1.1);
  EXPECT_EQ(g.manager->_GateCounter.size(), 1u);
  EXPECT_TRUE(area->GatesOpen()) << "a registered gate keeps fed passengers in the seat area";
  g.rig.world.Step(1.0);
  ASSERT_EQ(g.gate->_AIs.size(), 1u);
  EXPECT_EQ(g.gate->_AIs[0].get(), fed);
  EXPECT_FALSE(fed->isWaiting) << "no patience runs in a gate line";
  EXPECT_GE(fed->BranchWait(), 0.f) << "the branch clock runs in the line";
  ASSERT_EQ(area->_AIs.size(), 1u);
  EXPECT_EQ(area->_AIs[0].get(), hungry) << "the hungry one waits for the coffee counter";
}

// No time passes after the setup, so the gate calls nobody by itself and each result comes from
// the direct calls. A's second try is made while one of the two places is still free, so it is
// refused as a duplicate; C is refused for lack of room.
TEST(GateCounter, ALineTakesEachPassengerOnceAndNobodyPastItsRoom) {
  Gates g(2);
  AI* a = g.Fed("A");
  AI* b = g.Fed("B");
  AI* c = g.Fed("C");
  EXPECT_NE(g.gate->AddAis(a), nullptr);
  EXPECT_EQ(g.gate->AddAis(a), nullptr) << "already in the line";
  EXPECT_NE(g.gate->AddAis(b), nullptr);
  EXPECT_EQ(g.gate->AddAis(c), nullptr) << "the line is full";
  EXPECT_EQ(g.gate->_AIs.size(), 2u);
  // Walking in and out of the front zone registers once; one not in this line never.
  g.gate->AddConectedAis(a);
  g.gate->AddConectedAis(a);
  g.gate->AddConectedAis(c);
  EXPECT_EQ(g.gate->_AIsConected.size(), 1u);
}

TEST(GateCounter, APassSendsTheOneServedToAFreePlatformSeatOrElseToSecurity) {
  const struct {
    int seats;
    bool seated;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    // Each case gets a fresh rig, so counts and lists from the seated case do not reach the
    // security case.
    Gates g;
    if (c.seats > 0) g.Seats(c.seats);
    AI* first = g.InLine("First");
    AI* served = g.InLine("Served");
    ws::GameObject* ticket = g.rig.scene().CreateObject("Ticket", &served->transform());
    // Only the second has reached the front zone: it is the one passed, the first stays.
    g.gate->_AIsConected.erase(g.gate->_AIsConected.begin());
    // Read before the checker is hired, so the later comparison sees only what the pass itself
    // changed.
    const int security_before = SecurityManager::Instance()->currentCount;
    g.Hire();
    g.rig.world.Step(2.1);
    // This must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(g.gate->_AIs.size(), 1u) << c.seats;
    EXPECT_EQ(g.gate->_AIs[0].get(), first) << c.seats;
    EXPECT_TRUE(g.gate->_AIsConected.empty()) << c.seats;
    EXPECT_EQ(g.manager->currentCount, 1) << c.seats;
    EXPECT_EQ(g.pile->moneyCount2, 2) << "level 0 pays two units";
    EXPECT_EQ(ticket->transform().parent(), &served->transform()) << "the ticket stays in hand";
    EXPECT_LT(served->BranchWait(), 0.f) << "the branch clock stops at the gate";
    const auto& waiting = SecurityManager::Instance()->waitingAI;
    // The emptiness check comes first because `back()` on an empty list is undefined.
    const bool at_security = !waiting.empty() && waiting.back().get() == served;
    if (c.seated) {
      EXPECT_NE(served->seatVO.get(), nullptr);
      EXPECT_TRUE(served->isSeat);
      EXPECT_FALSE(at_security);
      EXPECT_EQ(SecurityManager::Instance()->currentCount, security_before)
          << "a seat from the gates leaves security's count as it was";
    } else {
      EXPECT_TRUE(at_security) << "no seat free: the security waiting area";
      EXPECT_EQ(SecurityManager::Instance()->currentCount, security_before + 1);
    }
  }
}

// Six seats for three passengers keep seating out of the way, so only the limit can hold the line.
// Two of three pass and one stays. The departure sets the count back to 0 at once, and the third
// pass then makes it 1, not 3.
TEST(GateCounter, ThePassLimitHoldsUntilTheLeftTrainLeaves) {
  Gates g(4);
  g.Seats(6);
  for (const char* name : {"A", "B", "C"}) g.InLine(name);
  g.Hire();
  g.rig.world.Step(5.0);
  EXPECT_EQ(g.manager->currentCount, 2) << "the limit at level 0 is two passes";
  EXPECT_EQ(g.gate->_AIs.size(), 1u);
  EXPECT_EQ(g.manager->_countText->text, "2/2");
  Events::OnLeftTrainDeparted.Invoke();
  EXPECT_EQ(g.manager->_countText->text, "0/2");
  g.rig.world.Step(2.0);
  EXPECT_TRUE(g.gate->_AIs.empty()) << "the next train's count lets the third through";
  EXPECT_EQ(g.manager->currentCount, 1);
  EXPECT_EQ(g.gate->tutorCOunt, 0) << "passes after the tutorial are not counted for it";
}

// With L as `kLongestLineWait`, Front joins at 0 s and Back at 10 s. After the second step Front
// has waited L - 5 and Back L - 15, so both remain. Eight seconds later Front is at L + 3 and
// leaves, while Back, at L - 7, stays.
TEST(GateCounter, OneWhoWaitsTooLongInTheLineGoesOnToSecurity) {
  Gates g(4);
  AI* front = g.InLine("Front");
  g.rig.world.Step(10.0);
  AI* back = g.InLine("Back");
  g.manager->currentCount = g.manager->maxCount;  // this train's passes are used up
  g.rig.world.Step(GateCounter::kLongestLineWait - 15.0);
  ASSERT_EQ(g.gate->_AIs.size(), 2u) << "a wait in the line is not cut short";
  g.rig.world.Step(8.0);
  ASSERT_EQ(g.gate->_AIs.size(), 1u);
  EXPECT_EQ(g.gate->_AIs[0].get(), back);
  // Leaving the line must also clear the served-next list, or the gate could still try to serve
  // someone who has gone.
  EXPECT_TRUE(g.gate->_AIsConected.size() == 1u && g.gate->_AIsConected[0].get() == back);
  const auto& waiting = SecurityManager::Instance()->waitingAI;
  ASSERT_FALSE(waiting.empty());
  EXPECT_EQ(waiting.back().get(), front);
  EXPECT_LT(front->BranchWait(), 0.f);
}

// Eleven passengers against 12 stands, 12 seats and a limit of 20 leave the pass count as the only
// thing that matters. Stopping at 9, 10 and 11 shows boarding done 0, 1 and 1 times; the eleventh
// passenger is there to prove that it does not repeat.
TEST(GateCounter, TheTenthPassDuringTheTutorialFinishesBoardingOnce) {
  Gates g(12, 0, false);
  auto* tutorial = g.rig.scene().CreateObject("Tutorial")->AddComponent<TutorialManager>();
  tutorial->CurentIndex = GateCounter::kTutorialLastIndex;
  g.manager->maxCount = 20;  // the limit is not what this is about
  g.Seats(12);
  for (int i = 0; i < 11; ++i) g.InLine("P" + std::to_string(i));
  g.Hire();
  ASSERT_TRUE(g.rig.world.StepUntil([&] { return g.gate->tutorCOunt == 9; }, 20.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 0);
  ASSERT_TRUE(g.rig.world.StepUntil([&] { return g.gate->tutorCOunt == 10; }, 3.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 1);
  EXPECT_TRUE(g.gate->valCount);
  ASSERT_TRUE(g.rig.world.StepUntil([&] { return g.gate->tutorCOunt == 11; }, 3.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 1) << "boarding is finished once";
}

// The manager is added to an inactive object so that it wakes only after its limits are filled in.
// The roster was told 2 and then 0; keeping the highest gives entry 2, which is 10, where keeping
// the latest would give 6. Level 1 (8) changes nothing and level 3 raises the limit to 12.
TEST(GateCounterManager, TheLimitFollowsTheHighestSecurityLevelToldEvenBeforeItWoke) {
  Rig rig;
  auto* roster = rig.scene().CreateObject("Roster")->AddComponent<StaffRoster>();
  roster->UpdateMaxCOunt(2);  // the second machine, bought and upgraded
  roster->UpdateMaxCOunt(0);  // the first machine tells its level after it
  ws::GameObject* o = rig.scene().CreateObject("GateManager");
  o->SetActive(false);
  auto* manager = o->AddComponent<GateCounterManager>();
  manager->_MaxCounts = {6, 8, 10, 12};
  o->SetActive(true);  // the gates are bought
  EXPECT_EQ(manager->maxCount, 10);
  roster->UpdateMaxCOunt(1);
  EXPECT_EQ(manager->maxCount, 10) << "a lower level does not lower the limit";
  roster->UpdateMaxCOunt(3);
  EXPECT_EQ(manager->maxCount, 12);
}

}  // namespace
