// The passenger agent: patience and giving up, arrival, the zones it reacts to,
// the waiting spots it makes, and its bag's ride through the scanner.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "passengers/TicketManager.h"
#include "platform/storage/PreferenceStore.h"
#include "passengers/PassengerRig.h"
#include "passengers/SecurityAdder.h"
#include "passengers/TMPositionAdder.h"
#include "persistence/PrefKeys.h"

namespace {

using passenger_test::PassengerRig;
using ws::Vec3;

// Frames until the passenger gives up (its tag turns "AID"), or -1 within `limit`.
int FramesUntilGivingUp(PassengerRig& rig, AI* ai, int limit) {
  // Steps one frame at a time and tests the tag after each, so the result is the exact frame,
  // counted from 1. The -1 for running out of frames is far from the expected counts and fails the
  // caller's comparison.
  for (int f = 1; f <= limit; ++f) {
    rig.Frames(1);
    if (ai->gameObject().CompareTag(tags::kGaveUp)) return f;
  }
  return -1;
}

// One row of the patience test. With a period value of 5, a period lasts 5 * 5 / 0.02 = 1250
// frames and two make 2500; with 4 it is 16 / 0.02 = 800, and two make 1600.
struct PatienceCase {
  const char* what;
  int tutorial_done;  // preference pref::kTutorialComplete
  int expected_frames;  // two periods of PickTIme² / 0.02 frames
  // GoogleTest finds this by argument-dependent lookup and prints the row's text when a case
  // fails. Without it the struct would be shown as raw bytes.
  friend void PrintTo(const PatienceCase& c, std::ostream* os) { *os << c.what; }
};

class PassengerPatience : public ::testing::TestWithParam<PatienceCase> {};

TEST_P(PassengerPatience, TwoPeriodsInTheWaitingAreaAndThePassengerGivesUp) {
  const PatienceCase& c = GetParam();
  PassengerRig rig;
  // Written before the passenger is made, so the passenger sees this case's value whenever it
  // reads the preference.
  rig.world.prefs().SetInt(pref::kTutorialComplete, c.tutorial_done);
  AI* ai = rig.MakePassenger();
  ai->GOTOSecurity({}, false);
  EXPECT_TRUE(ai->isWaiting);
  EXPECT_EQ(ai->currentZOne, AI::kZoneSecurity);
  // The 100 spare frames let a passenger that gives up late be reported with its real count
  // instead of -1.
  int frames = FramesUntilGivingUp(rig, ai, c.expected_frames + 100);
  EXPECT_NEAR(frames, c.expected_frames, 3) << c.what;
  EXPECT_FALSE(ai->isWaiting);
  // Giving up also clears the count of reactions, along with the waiting flag.
  EXPECT_EQ(ai->rectionTimes, 0);
  EXPECT_EQ(ai->end.get(), rig.exit) << "gives up toward the exit point";
}

INSTANTIATE_TEST_SUITE_P(
    Passenger, PassengerPatience,
    ::testing::Values(PatienceCase{"during the tutorial the period is 5", 0, 2500},
                      PatienceCase{"after the tutorial the period is 4", 1, 1600}));

// Two passengers wait so the test can tell that the right one is removed: a count of 1 alone would
// not show who is left in the list.
TEST(PassengerGivingUp, LeavingTheWaitingAreaFreesTheSecurityPlaceAndTheSpot) {
  PassengerRig rig;
  AI* stays = rig.MakePassenger();
  AI* leaves = rig.MakePassenger({2.f, 0.f, 0.f});
  stays->GOTOSecurity({}, false);
  leaves->GOTOSecurity({}, false);
  SecurityManager* security = SecurityManager::Instance();
  ASSERT_EQ(security->currentCount, 2);
  // Taken before giving up, because that points `end` at the exit instead. The reference doesn't
  // keep the marker alive, so it tests false once the marker is destroyed.
  ws::Ref<ws::GameObject> spot = leaves->end;
  ASSERT_TRUE(spot) << "the waiting spot is a marker object";

  leaves->GOTODethZone();
  rig.Frames(1);
  EXPECT_EQ(security->currentCount, 1) << "a passenger who gives up no longer counts";
  ASSERT_EQ(security->waitingAI.size(), 1u);
  EXPECT_EQ(security->waitingAI[0].get(), stays);
  EXPECT_FALSE(spot) << "the spot it no longer needs is gone";
  EXPECT_EQ(leaves->tag(), tags::kGaveUp);
  EXPECT_EQ(leaves->anim->lastTrigger(), anims::kWalk);
}

TEST(PassengerGivingUp, TheCountNeverGoesBelowZero) {
  PassengerRig rig;
  AI* ai = rig.MakePassenger();
  // Sets the waiting state directly and so skips the counting that GOTOSecurity() does. The count
  // is still 0 when the passenger leaves, and a plain decrement would make it -1.
  ai->SetWaiting(true, AI::kZoneSecurity);  // waiting without having been counted in
  ai->GOTODethZone();
  EXPECT_EQ(SecurityManager::Instance()->currentCount, 0);
}

// The seat area keeps its own list of standing passengers. Giving up must take the passenger out
// of it, just as it frees a place in security.
TEST(PassengerGivingUp, StandingInTheSeatAreaLeavesItsList) {
  PassengerRig rig;
  AI* ai = rig.MakePassenger();
  ai->GOTOSatArea();  // no chair registered: it stands and waits
  SeatAreaManager* area = SeatAreaManager::Instance();
  ASSERT_EQ(area->_AIs.size(), 1u);
  EXPECT_TRUE(ai->isWaiting);
  EXPECT_EQ(ai->currentZOne, AI::kZoneSeats);
  ai->GOTODethZone();
  EXPECT_TRUE(area->_AIs.empty());
}

TEST(PassengerArrival, SeatsTurnAndSitOthersStandIdleAndTheAgentStops) {
  PassengerRig rig;
  ws::GameObject* chair = rig.Point("chair", {3.f, 0.f, 3.f});
  // Turned away from the default rotation the passenger is created with, so matching the chair
  // proves that the sitter really turned.
  chair->transform().SetEulerAngles({0.f, 90.f, 0.f});
  auto* seat = chair->AddComponent<SeatVO>();
  auto* psc = rig.scene().CreateObject("platform")->AddComponent<PlatformSeatController>();
  AI* sitter = rig.MakePassenger();
  sitter->GOTOPlatform(psc, seat);
  AI* stander = rig.MakePassenger({5.f, 0.f, 0.f});
  stander->GOTOSecurity({}, false);
  // Nothing walks in this rig, so after two frames the sitter is still at the origin, over 4
  // metres from the chair, and must not count as arrived.
  rig.Frames(2);
  EXPECT_FALSE(sitter->isReched) << "still on the way";
  EXPECT_TRUE(sitter->agent->enabled());

  // Arrive() places a passenger on its current `end`: the chair for the sitter, the waiting spot
  // for the stander. The next frame must notice both.
  PassengerRig::Arrive(sitter);
  PassengerRig::Arrive(stander);
  rig.Frames(1);
  EXPECT_TRUE(sitter->isReched);
  EXPECT_EQ(sitter->anim->lastTrigger(), anims::kSit);
  EXPECT_NEAR(ws::Angle(sitter->transform().rotation(), chair->transform().rotation()), 0.f, 0.1f);
  EXPECT_FALSE(sitter->agent->enabled());
  EXPECT_EQ(stander->anim->lastTrigger(), anims::kIdle);
  EXPECT_NEAR(ws::Angle(stander->transform().rotation(), ws::QuatIdentity()), 0.f, 0.1f);
  EXPECT_FALSE(stander->agent->enabled());
}

TEST(PassengerZones, ExitZonesRemoveThePassengerAndItsSpot) {
  // Both exit tags must behave alike. A new rig for each tag keeps the first passenger's removal
  // from affecting the second case.
  for (const char* tag : {tags::kExit, tags::kTrainExit}) {
    PassengerRig rig;
    AI* ai = rig.MakePassenger();
    ai->GOTOSecurity({}, false);
    ws::Ref<ws::GameObject> spot = ai->end;
    // The passenger is expected to be destroyed, so later checks go through this reference and not
    // through `ai`, which would then dangle.
    ws::Ref<ws::GameObject> body = ai->gameObject().ref();
    rig.Zone(tag, {20.f, 0.f, 0.f});
    rig.Frames(3);
    // Shows that the passenger survives while the zone merely exists, so its removal below is due
    // to entering the zone.
    ASSERT_TRUE(body) << tag << ": a zone far away does nothing";
    ai->transform().SetPosition({20.f, 0.f, 0.f});
    rig.Frames(3);
    EXPECT_FALSE(body) << tag;
    EXPECT_FALSE(spot) << tag << ": the waiting spot goes with its passenger";
  }
}

TEST(PassengerZones, TheEntryPointIsHandledOnce) {
  PassengerRig rig;
  TicketMachine* desk = rig.MakeDesk(3);
  rig.Step(1.1);  // the desk registers with the ticket manager
  ws::GameObject* entry = rig.Zone(tags::kEntryPoint, {0.f, 0.f, 0.f});
  // Starts 10 metres out, clear of the one-metre trigger box, so that entering the zone is a
  // separate step of the test.
  AI* ai = rig.MakePassenger({0.f, 0.f, -10.f});
  ai->GotoEntryPoint(&entry->transform());
  // The walk to the entry is delayed by a second, so the destination is checked after 1.1 s.
  rig.Step(1.1);
  EXPECT_EQ(ai->agent->destination(), entry->transform().position()) << "heads off after 1 s";

  ai->transform().SetPosition({0.f, 0.f, 0.f});
  rig.Frames(2);
  EXPECT_TRUE(ai->ticketPositionSetde);
  // The desk's line is empty, so the first passenger gets place 0, the front one.
  EXPECT_EQ(ai->end.get(), PassengerRig::Place(*desk, 0));
  EXPECT_EQ(ai->currentZOne, AI::kZoneTicketLine);
  EXPECT_FALSE(ai->isWaiting) << "no patience runs in a ticket line";

  // Goes out and back in so that the trigger is entered afresh. Staying inside would not test a
  // second entry.
  ai->transform().SetPosition({0.f, 0.f, -10.f});
  rig.Frames(2);
  ai->transform().SetPosition({0.f, 0.f, 0.f});
  rig.Frames(2);
  EXPECT_EQ(desk->_AIs.size(), 1u) << "walking through the entry again takes no second place";
}

// One passenger who gave up and one buyer pass through both zones twice. A list of size 1 holding
// the buyer then proves two things: the first was ignored, and the second visit added nothing.
TEST(PassengerZones, RegisteringZonesIgnorePassengersWhoGaveUpAndRegisterOthersOnce) {
  PassengerRig rig;
  TicketMachine* desk = rig.MakeDesk(2);
  SecurityMachine* machine = rig.MakeMachine(2);
  ws::GameObject* ticket_front = rig.Zone("front", {0.f, 0.f, 30.f});
  // The adder component on the zone ties it to its desk, and the one below ties the other zone to
  // the security machine.
  ticket_front->AddComponent<TMPositionAdder>()->_ticketMachine = desk->ref<TicketMachine>();
  ws::GameObject* security_front = rig.Zone("front", {0.f, 0.f, 40.f});
  security_front->AddComponent<SecurityAdder>()->_securityMachine = machine->ref<SecurityMachine>();
  AI* gave_up = rig.MakePassenger({0.f, 0.f, -5.f});
  gave_up->GOTODethZone();
  AI* buyer = rig.MakePassenger({0.f, 0.f, -5.f});
  // The machine registers only its own line: both stand in it.
  machine->AddAis(gave_up);
  machine->AddAis(buyer);

  // The ticket zone is at z = 30 and the security zone at z = 40. Both passengers return to z =
  // -5, clear of the two, so each pass is a new entry.
  for (float z : {30.f, 40.f}) {
    for (int pass = 0; pass < 2; ++pass) {  // in, out, and in again
      gave_up->transform().SetPosition({0.f, 0.f, z});
      buyer->transform().SetPosition({0.f, 0.f, z});
      rig.Frames(2);
      gave_up->transform().SetPosition({0.f, 0.f, -5.f});
      buyer->transform().SetPosition({0.f, 0.f, -5.f});
      rig.Frames(2);
    }
  }
  ASSERT_EQ(desk->_AIsConected.size(), 1u);
  EXPECT_EQ(desk->_AIsConected[0].get(), buyer);
  // Registering also marks the passenger itself: the ticket flag at the desk, the check-in flag at
  // the machine. Both must stay false for the one who gave up.
  EXPECT_TRUE(buyer->isTicketCOllected);
  ASSERT_EQ(machine->_AIsConected.size(), 1u);
  EXPECT_EQ(machine->_AIsConected[0].get(), buyer);
  EXPECT_TRUE(buyer->isChekInPass);
  EXPECT_FALSE(gave_up->isTicketCOllected);
  EXPECT_FALSE(gave_up->isChekInPass);
}

// The parameter is the bag type, so the hand bag and the backpack go through the same ride.
class PassengerBag : public ::testing::TestWithParam<int> {};

TEST_P(PassengerBag, RidesTheScannerAndRejoinsItsOwner08SecondsLater) {
  const int bag_type = GetParam();
  PassengerRig rig;
  auto* psc = rig.scene().CreateObject("platform")->AddComponent<PlatformSeatController>();
  auto* seat = rig.Point("chair", {6.f, 0.f, 6.f})->AddComponent<SeatVO>();
  ws::GameObject* bag_start = rig.Point("bag start", {1.f, 1.f, 0.f});
  ws::GameObject* bag_end = rig.Point("bag end", {3.f, 1.f, 0.f});
  AI* ai = rig.MakePassengerWithBag(bag_type);
  ASSERT_NE(ai, nullptr);
  ws::GameObject* bag = bag_type == AI::kHandBag ? ai->beg.get() : ai->begPack.get();
  ws::GameObject* other = bag_type == AI::kHandBag ? ai->begPack.get() : ai->beg.get();
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  // The anchor and the pose are noted while the bag still hangs on its owner. The ride detaches
  // it, and both are needed later to check that it came back to the same place.
  ws::Transform* anchor = bag->transform().parent();
  const Vec3 start_pose = bag->transform().localPosition();

  ai->ResetChekInPos(psc, seat, &bag_start->transform(), &bag_end->transform());
  EXPECT_EQ(bag->transform().parent(), nullptr) << "the bag leaves its owner";
  EXPECT_NEAR(ws::Distance(bag->transform().position(), bag_start->transform().position()), 0.f, 1e-4f);
  EXPECT_EQ(ai->end.get(), &seat->gameObject()) << "the owner walks on to the seat at once";
  // Moves the owner during the ride. The bag must rejoin the anchor where it is now, which a
  // return to the place where the ride began would not satisfy.
  ai->transform().SetPosition({5.f, 0.f, 5.f});  // wherever the owner is meanwhile

  // At 60 frames a second, 46 frames are 0.77 s, just short of the 0.8 s ride. The 3 frames after
  // that make 49, or 0.82 s, just past it.
  rig.Frames(46);
  EXPECT_EQ(bag->transform().parent(), nullptr) << "still riding at 0.77 s";
  rig.Frames(3);
  EXPECT_EQ(bag->transform().parent(), anchor) << "back with its owner after 0.8 s";
  EXPECT_NEAR(ws::Distance(bag->transform().localPosition(), start_pose), 0.f, 1e-4f);
  // A returned hand bag hangs tilted by 59 about x, while a backpack comes back with no rotation
  // of its own.
  const Vec3 hang = bag_type == AI::kHandBag ? Vec3(59.f, 0.f, 0.f) : Vec3(0.f);
  EXPECT_NEAR(ws::Angle(bag->transform().localRotation(), ws::Euler(hang)), 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Passenger, PassengerBag,
                         ::testing::Values(AI::kHandBag, AI::kBackpack));

TEST(PassengerBag, WithoutABagThePassengerGoesStraightToItsSeat) {
  PassengerRig rig;
  auto* psc = rig.scene().CreateObject("platform")->AddComponent<PlatformSeatController>();
  auto* seat = rig.Point("chair", {6.f, 0.f, 6.f})->AddComponent<SeatVO>();
  ws::GameObject* bag_start = rig.Point("bag start", {1.f, 1.f, 0.f});
  AI* ai = rig.MakePassengerWithBag(AI::kNoBag);
  ASSERT_NE(ai, nullptr);
  // Counted in by hand, because this passenger never went through GOTOSecurity(). Starting from 1
  // makes the 0 below proof of a real decrement and not just the count's starting value.
  SecurityManager::Instance()->currentCount = 1;
  // Start and end may be the same point here, as there is no bag to carry between them.
  ai->ResetChekInPos(psc, seat, &bag_start->transform(), &bag_start->transform());
  EXPECT_FALSE(ai->beg->activeSelf());
  EXPECT_FALSE(ai->begPack->activeSelf());
  // The hidden bag stays under its anchor: with nothing to scan, nothing is detached.
  EXPECT_EQ(ai->beg->transform().parent()->gameObject().name, "BagAnchor");
  EXPECT_EQ(ai->end.get(), &seat->gameObject());
  // Taking the seat is recorded on all sides: the seat knows its passenger and is occupied, the
  // platform lists the passenger, and the passenger heads for the seat.
  EXPECT_EQ(seat->ConnectedAI.get(), ai);
  EXPECT_TRUE(seat->IsOccupie);
  ASSERT_EQ(psc->_AIs.size(), 1u);
  EXPECT_EQ(SecurityManager::Instance()->currentCount, 0) << "a seated passenger leaves security";
  EXPECT_FALSE(ai->isWaiting);
  EXPECT_EQ(ai->currentZOne, AI::kZoneSeats);
}

}  // namespace
