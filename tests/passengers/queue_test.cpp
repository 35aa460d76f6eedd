// Lines: which desk takes a newcomer, the line moving up after a sale, and the
// pull from the security waiting area into a machine's line.
#include <gtest/gtest.h>

#include <vector>

#include "core/Tags.h"
#include "passengers/PassengerRig.h"
#include "passengers/SecurityManager.h"
#include "passengers/TicketManager.h"

namespace {

using passenger_test::PassengerRig;
using ws::Vec3;

// Which desk (index) got the passenger, -1 for none.
int DeskOf(const std::vector<TicketMachine*>& desks, const AI* ai) {
  // Passengers are matched by address through the refs, so one is found only while a desk still
  // lists it in _AIs.
  for (size_t i = 0; i < desks.size(); ++i)
    for (const auto& r : desks[i]->_AIs)
      if (r.get() == ai) return static_cast<int>(i);
  return -1;
}

// One row of the table. The length of places sets how many desks are made, and the length of
// expected how many newcomers arrive; -1 stands for a newcomer who gets no place. PrintTo lets
// gtest name a failing row by its text.
struct TurnCase {
  const char* what;
  std::vector<int> places;    // stand positions of each desk
  std::vector<int> expected;  // desk of each newcomer in turn
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }
};

class QueueDeskTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QueueDeskTurns, NewcomersGoToTheDesksInTurn) {
  const TurnCase& c = GetParam();
  PassengerRig rig;
  std::vector<TicketMachine*> desks;
  for (size_t i = 0; i < c.places.size(); ++i)
    desks.push_back(rig.MakeDesk(c.places[i], Vec3(4.f * float(i), 0.f, 10.f)));
  rig.Step(1.1);  // the desks register
  ASSERT_EQ(TicketManager::Instance()->_ticketMachins.size(), desks.size());

  std::vector<int> got;
  for (size_t n = 0; n < c.expected.size(); ++n) {
    AI* ai = rig.MakePassenger();
    // GetStandPose does more than look up a place: it also enters the passenger in the chosen
    // desk's _AIs. That is why DeskOf can find the choice right after the call, and why the desks
    // fill up as this loop goes on.
    ws::Transform* stand = TicketManager::Instance()->GetStandPose(ai);
    got.push_back(stand ? DeskOf(desks, ai) : -1);
  }
  EXPECT_EQ(got, c.expected) << c.what;
}

// The third row, traced: places 2, 1, 2 and turns 1, 2, 0. The first three newcomers take desks 1,
// 2 and 0. The fourth has its turn at desk 1, which is full, so the search starts from desk 0 and
// finds room there; going on from desk 1 would have given desk 2. The fifth takes the last place
// at desk 2, and the sixth finds all five places taken.
INSTANTIATE_TEST_SUITE_P(
    Queue, QueueDeskTurns,
    ::testing::Values(
        TurnCase{"the turn moves on before it is used", {3, 3, 3}, {1, 2, 0, 1, 2, 0}},
        TurnCase{"one desk takes everyone", {2}, {0, 0, -1}},
        TurnCase{"a full desk hands over to the first with room", {2, 1, 2}, {1, 2, 0, 0, 2, -1}}));

TEST(QueueDeskTurns, NoDeskMeansNoPlace) {
  PassengerRig rig;
  AI* ai = rig.MakePassenger();
  EXPECT_EQ(TicketManager::Instance()->GetStandPose(ai), nullptr);
  // The passenger asks for a place itself here, so it has to cope with the null pose and leave end
  // unset.
  ai->SetPositionsForTicket();
  EXPECT_FALSE(ai->end) << "the passenger stays where it is";
}

TEST(QueueTicketLine, AfterASaleTheLineOfThreeMovesUp) {
  PassengerRig rig;
  TicketMachine* desk = rig.MakeDesk(3);
  rig.Step(1.1);
  std::vector<AI*> line;
  for (int i = 0; i < 3; ++i) {
    AI* ai = rig.MakePassenger();
    // Three are counted here because the sale takes one off again, which gives the 2 checked
    // below.
    ++TicketManager::Instance()->currentAICount;  // as the spawner counts it
    ai->SetPositionsForTicket();
    EXPECT_EQ(ai->end.get(), PassengerRig::Place(*desk, i));
    line.push_back(ai);
  }
  // The sale is set up by hand: a connected buyer, one ticket object, and both ticket counters at
  // 1 to agree with it.
  desk->AddConectedAis(line[0]);
  ws::GameObject* ticket = rig.Point("ticket", {0.f, 1.f, 11.f});
  desk->_tickets.push_back(ticket->ref());
  desk->currentTicket = desk->currentTicketTemp = 1;

  // The buyer leaves the front of _AIs, so the others change index: line[1] moves from place 1 to
  // 0 and line[2] from place 2 to 1.
  desk->PassAis(true);
  EXPECT_EQ(line[1]->end.get(), PassengerRig::Place(*desk, 0));
  EXPECT_EQ(line[2]->end.get(), PassengerRig::Place(*desk, 1));
  ASSERT_EQ(desk->_AIs.size(), 2u);

  AI* buyer = line[0];
  EXPECT_EQ(ticket->transform().parent(), &buyer->ticketTrans->transform()) << "ticket in hand";
  EXPECT_NEAR(ticket->transform().localScale().x, AI::kTicketScale, 1e-6f);
  EXPECT_NEAR(ws::Angle(ticket->transform().localRotation(), ws::Euler(-90.f, 0.f, 0.f)), 0.f, 0.1f);
  EXPECT_EQ(TicketManager::Instance()->currentAICount, 2);
  SecurityManager* security = SecurityManager::Instance();
  ASSERT_EQ(security->waitingAI.size(), 1u);
  EXPECT_EQ(security->waitingAI[0].get(), buyer);
  EXPECT_EQ(security->currentCount, 1);
  EXPECT_TRUE(buyer->isWaiting);
  EXPECT_EQ(buyer->anim->lastTrigger(), anims::kWalk);
}

TEST(QueueSecurityLine, AMachineWithRoomPullsTheWaitingAndTheirPatienceStops) {
  PassengerRig rig;
  // The waiting area: one floor piece; passengers wait at random points of it.
  ws::GameObject* floor = rig.Point("waiting floor", {0.f, 0.f, 20.f});
  // Scaled 6 by 4 around (0, 0, 20), the piece covers x from -3 to 3 and z from 18 to 22, the
  // bounds checked below.
  floor->transform().SetLocalScale({6.f, 0.1f, 4.f});
  SecurityManager::Instance()->_SecurityWaitingArea = {
      floor->AddComponent<ws::MeshRenderer>()->ref<ws::MeshRenderer>()};

  AI* ai = rig.MakePassenger();
  ai->GOTOSecurity({}, false);
  const Vec3 spot = ai->randomPose;
  EXPECT_GE(spot.x, -3.f);
  EXPECT_LE(spot.x, 3.f);
  EXPECT_GE(spot.z, 18.f);
  EXPECT_LE(spot.z, 22.f);
  EXPECT_EQ(spot.y, 0.f) << "at the passenger's own height";
  // Kept as a ref because end is pointed at the machine's place later; the ref then tells whether
  // the old marker object still exists.
  ws::Ref<ws::GameObject> marker = ai->end;
  rig.Frames(1000);  // most of a period of 5 spent waiting

  SecurityMachine* machine = rig.MakeMachine(2);  // looks at the waiting list after 1 s
  rig.Step(1.2);
  EXPECT_FALSE(ai->isWaiting);
  ASSERT_EQ(machine->_AIs.size(), 1u);
  EXPECT_EQ(ai->end.get(), machine->StandPositions[0].get());
  EXPECT_FALSE(marker) << "the waiting spot is discarded";
  SecurityManager* security = SecurityManager::Instance();
  EXPECT_TRUE(security->waitingAI.empty());
  EXPECT_EQ(security->currentCount, 1) << "still counted until it takes a platform seat";
  // Three times the wait above, so a patience clock left running would have passed its period by
  // now.
  rig.Frames(3000);
  EXPECT_EQ(ai->tag(), tags::kPassenger) << "nobody gives up in a line";

  // The long first wait must not carry over into this one.
  ai->SetWaiting(true, AI::kZoneSecurity);
  EXPECT_EQ(ai->CountVal, 0.f) << "a later wait starts from zero";
  EXPECT_EQ(ai->rectionTimes, 0);
}

}  // namespace
