// The security machine: how often two machines pull from the waiting list, the money and
// capacity per level, and a pass that sends the passenger to a free platform seat.
#include <gtest/gtest.h>

#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "stations/SecurityMachine.h"
#include "stations/StationRig.h"

namespace {

using stationtest::Rig;

// Builds a machine with its own zone, label and level capacities, and with enough stands for the
// line the test expects. Nothing is started here: the caller must step the world before the
// machine begins to work.
SecurityMachine* Machine(Rig& rig, const std::string& name, int stands, bool first) {
  // The bool converts to 0 or 1, so the first machine stands at x = 20 and the other at x = 10,
  // which keeps their zones at different places.
  ws::GameObject* o = rig.Zone(name, {static_cast<float>(10 + 10 * first), 1.f, 10.f});
  auto* m = o->AddComponent<SecurityMachine>();
  m->isFirst = first;
  for (int i = 0; i < stands; ++i)
    m->StandPositions.push_back(rig.scene().CreateObject(name + "Stand")->ref());
  // Indexed by level: level 0 holds 3 passengers and level 3 holds 6, which the capacity label
  // test reads back as "0/3" to "0/6".
  m->_MaxCounts = {3, 4, 5, 6};
  m->_countText = rig.scene().CreateObject(name + "Label")->AddComponent<ws::Text>()->ref<ws::Text>();
  return m;
}

TEST(SecurityMachine, TheFirstMachinePullsTwelveAndAHalfTimesASecondTheOtherTen) {
  Rig rig;
  SecurityMachine* fast = Machine(rig, "Fast", 60, true);
  SecurityMachine* slow = Machine(rig, "Slow", 60, false);
  SecurityManager* security = SecurityManager::Instance();
  // A hundred is more than both machines pull during the test, so the waiting list never runs dry
  // and the counts measure the pull rate alone.
  for (int i = 0; i < 100; ++i)
    security->AddAI(rig.scene().CreateObject("Waiting")->AddComponent<AI>());
  const double start = rig.now();
  rig.world.Step(1.55);
  EXPECT_EQ(security->_securityMachins.size(), 2u) << "both register a second after they start";
  // The lines already hold passengers pulled between registration and this moment, so the rates
  // are taken as differences from here.
  const size_t fast_before = fast->_AIs.size();
  const size_t slow_before = slow->_AIs.size();
  // Stepping to a time measured from the start, not by a fixed amount, keeps rounding of the first
  // step out of the window. Two seconds at 12.5 and 10 pulls a second give 25 and 20.
  rig.world.Step(start + 3.55 - rig.now());
  EXPECT_EQ(fast->_AIs.size() - fast_before, 25u);
  EXPECT_EQ(slow->_AIs.size() - slow_before, 20u);
  // A pulled passenger leaves the waiting list as it joins a line, so the three lists together
  // still add up to a hundred.
  EXPECT_EQ(security->waitingAI.size(), 100u - fast->_AIs.size() - slow->_AIs.size());
}

TEST(SecurityMachine, LevelsSetMoneyPerPassAndTheCapacityLabel) {
  const struct {
    int level;
    // Money grows from 4 to 6 and then stays there, so levels 2 and 3 differ in capacity but not
    // in pay.
    int money;
    const char* label;
  } cases[] = {{0, 4, "0/3"}, {1, 5, "0/4"}, {2, 6, "0/5"}, {3, 6, "0/6"}};
  Rig rig;
  SecurityMachine* m = Machine(rig, "M", 3, false);
  rig.world.Frames(1);
  for (const auto& c : cases) {
    SMUpgradeVO record;
    record.capacityLevel = c.level;
    // The same machine takes the levels one after another, so each call has to replace the values
    // of the level before.
    m->SetMachins(record, false);
    EXPECT_EQ(m->MCOunt, c.money) << "level " << c.level;
    EXPECT_EQ(m->_countText->text, c.label) << "level " << c.level;
  }
}

TEST(SecurityMachine, AHiredCheckerPassesAPassengerToAFreeSeatAndPaysLevelMoney) {
  Rig rig;
  SecurityMachine* m = Machine(rig, "M", 3, false);
  MoneyManager* pile = rig.Pile(2, 30);
  m->MM = pile->ref<MoneyManager>();
  ws::GameObject* platform = rig.scene().CreateObject("Platform");
  auto* seats = platform->AddComponent<PlatformSeatController>();
  auto* seat = rig.scene().CreateObject("Seat")->AddComponent<SeatVO>();
  // One seat for two passengers: the first pass uses it up, and the second half of the test relies
  // on there being no other.
  seats->AddVos({seat->ref<SeatVO>()});
  m->_platFormSeatController = seats->ref<PlatformSeatController>();
  SMUpgradeVO level2;
  level2.capacityLevel = 2;
  m->SetMachins(level2, false);
  AI* passenger = rig.scene().CreateObject("Passenger")->AddComponent<AI>();
  AI* second = rig.scene().CreateObject("Second")->AddComponent<AI>();
  for (AI* ai : {passenger, second}) {
    // Joining the line comes before registering at the front, because a machine does not register
    // a passenger who is not in its own line.
    m->AddAis(ai);
    m->AddConectedAis(ai);
  }
  SecurityChekerVO checker;
  checker.isBought = true;
  m->InsilizeValues(checker);
  // Hired staff make their first pass two seconds after hiring, so 2.1 seconds hold exactly one
  // pass.
  rig.world.Step(2.1);
  EXPECT_EQ(pile->moneyCount2, 6) << "level 2 pays six units per pass";
  EXPECT_EQ(passenger->seatVO.get(), seat);
  EXPECT_TRUE(seat->IsOccupie);
  ASSERT_EQ(m->_AIs.size(), 1u);
  EXPECT_EQ(m->_AIs[0].get(), second);
  // Long enough for two more passes at one per second, so an unchanged pile shows that the missing
  // seat holds the second passenger back.
  rig.world.Step(2.0);
  EXPECT_EQ(pile->moneyCount2, 6) << "the only seat is taken: nobody else passes";
  EXPECT_EQ(m->_AIs.size(), 1u);
}

// From the gates in the west a passenger walks to the second machine's line through the first
// machine's front zone: only its own machine registers it.
TEST(SecurityMachine, OnlyItsOwnLineIsRegisteredAtTheFront) {
  Rig rig;
  SecurityMachine* first = Machine(rig, "First", 3, true);
  SecurityMachine* second = Machine(rig, "Second", 3, false);
  AI* passenger = rig.scene().CreateObject("Passenger")->AddComponent<AI>();
  second->AddAis(passenger);
  // The passenger stands in the other machine's line, so this call must leave both the front list
  // and the passenger's check-in flag untouched.
  first->AddConectedAis(passenger);
  EXPECT_TRUE(first->_AIsConected.empty());
  EXPECT_FALSE(passenger->isChekInPass);
  second->AddConectedAis(passenger);
  EXPECT_EQ(second->_AIsConected.size(), 1u);
  EXPECT_TRUE(passenger->isChekInPass);
}

}  // namespace
