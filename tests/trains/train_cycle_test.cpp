// The train cycle: arrival, the cleaning reminder after the first departure,
// boarding up to the quota, doors and departure timing, the countdown while the
// train is away, and what only the left-hand train does.
#include <gtest/gtest.h>

#include <vector>

#include "core/Events.h"
#include "platform/sdk/AppStore.h"
#include "platform/services/Audio.h"
#include "platform/storage/PreferenceStore.h"
#include "trains/TrainRig.h"
#include "ui/UIToast.h"

namespace {

using traintest::TrainRig;

// The door events raised while it lives, with their game time.
struct DoorLog {
  struct Entry {
    double at;
    bool open;
  };
  // The handler is registered under this object's address, which the destructor uses to remove it.
  // The rig must outlive the log, as each event reads the rig's clock; declaring the log after the
  // rig ensures that.
  explicit DoorLog(TrainRig& rig) : rig_(rig) {
    Events::DoorOpenEvent.Add([this](bool open) { entries.push_back({rig_.now(), open}); }, this);
  }
  ~DoorLog() { Events::DoorOpenEvent.Remove(this); }
  std::vector<Entry> entries;

 private:
  TrainRig& rig_;
};

bool ToastShown() { return UIToast::Instance()->isMsgLive; }

// Plays two stops and two departures. The first departure turns the stored key from 0 to 1, and
// from then on an arrival brings the toast and the close-up.
TEST(TrainCycle, TheFirstStopIsQuietLaterLeftStopsRemindAndShowTheTrainFor3s) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  EXPECT_EQ(rig.prefs().GetInt(TrainManager::kFirstDepartureKey, -1), 0) << "created at start";
  EXPECT_FALSE(ToastShown()) << "a fresh install is not reminded on its first stop";
  EXPECT_FALSE(rig.camera->activeSelf());
  EXPECT_EQ(rig.label->text, "0/10");
  EXPECT_FALSE(rig.zone->isTrainReady);

  // Compared as a difference, so requests made before this point do not matter.
  const int reviews = ws::AppStore::RequestCount();
  rig.Board(10);
  // The running countdown is the sign used throughout these tests that the train has gone. Six
  // seconds leave ample room for the doors and the roll out.
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  EXPECT_EQ(rig.prefs().GetInt(TrainManager::kFirstDepartureKey, -1), 1);
  EXPECT_EQ(ws::AppStore::RequestCount(), reviews + 1) << "the first departure asks for a rating";

  ASSERT_TRUE(rig.UntilArrived());
  EXPECT_TRUE(ToastShown());
  EXPECT_TRUE(rig.camera->activeSelf());
  EXPECT_FALSE(rig.player->PlayerCamera->activeSelf());
  // 2.9 s and then 0.2 s more put one check on each side of the 3 s mark.
  rig.world.Step(2.9);
  EXPECT_TRUE(rig.camera->activeSelf()) << "the close-up lasts 3 s";
  rig.world.Step(0.2);
  EXPECT_FALSE(rig.camera->activeSelf());
  EXPECT_TRUE(rig.player->PlayerCamera->activeSelf());

  rig.Board(10);  // a second departure asks for no rating again
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  EXPECT_EQ(ws::AppStore::RequestCount(), reviews + 1);
}

// Fills the train in two goes, nine and then one, to show that the quota itself starts the
// departure. The log is created after the arrival, so the opening of the doors is its first entry.
TEST(TrainCycle, TheTenthPassengerClosesTheDoorsAfter02sAndSendsTheTrainAfter08s) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  DoorLog doors(rig);
  rig.world.Step(TrainManager::kDoorsOpenAfter + 0.05);
  ASSERT_EQ(doors.entries.size(), 1u);
  EXPECT_TRUE(doors.entries[0].open);
  rig.world.Step(DoorAnim::kLeafSeconds);
  EXPECT_NEAR(rig.leaf->transform().localPosition().x, 1.f, 1e-4f) << "the leaf slid open";

  rig.Board(9);
  rig.world.Step(1.0);
  EXPECT_EQ(doors.entries.size(), 1u) << "nine of ten: the train waits";
  EXPECT_EQ(rig.label->text, "9/10");
  EXPECT_TRUE(rig.AtPlatform());

  // Both delays are measured from this moment, not from each other: the doors close 0.2 s after it
  // and the train moves 0.8 s after it.
  const double tenth = rig.now();
  rig.Board(1);
  EXPECT_FALSE(rig.train->_TrainCountParent->activeSelf());
  ASSERT_TRUE(rig.world.StepUntil([&] { return doors.entries.size() == 2; }, 1.0));
  EXPECT_FALSE(doors.entries[1].open);
  EXPECT_NEAR(doors.entries[1].at - tenth, TrainManager::kDoorsCloseAfter, 0.02);
  ASSERT_TRUE(rig.world.StepUntil([&] { return !rig.AtPlatform(); }, 2.0));
  // The margin is wider than for the doors, since AtPlatform turns false only once the train has
  // moved a little.
  EXPECT_NEAR(rig.now() - tenth, TrainManager::kDepartAfter, 0.04);
  rig.world.Step(DoorAnim::kLeafSeconds);
  EXPECT_NEAR(rig.leaf->transform().localPosition().x, 0.f, 1e-4f) << "back where it started";
}

// Times the absence from the moment the countdown starts: 20 s away, then 2 s rolling in, so the
// train stands again about 22 s later.
TEST(TrainCycle, TheCountdownShows020ClosesAtZeroAndTheTrainRollsIn2sLater) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  rig.Board(10);
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  const double left_at = rig.now();
  EXPECT_EQ(rig.counter->TimerText->text, "0:20");
  EXPECT_NEAR(rig.trainX(), TrainManager::kWaitingX, 1e-4f) << "out of sight at once";
  EXPECT_EQ(rig.train->phase(), TrainPhase::kAway);
  // 20 - 14.5 leaves 5.5 s, shown as 0:05: the label drops the part second.
  rig.world.Step(14.5);
  EXPECT_EQ(rig.counter->TimerText->text, "0:05");
  ASSERT_TRUE(rig.world.StepUntil([&] { return !rig.counter->isTimerON; }, 6.0));
  EXPECT_NEAR(rig.now() - left_at, TrainManager::kAwaySeconds, 0.05);
  EXPECT_FALSE(rig.AtPlatform());
  ASSERT_TRUE(rig.UntilArrived(3.0));
  EXPECT_NEAR(rig.now() - left_at, TrainManager::kAwaySeconds + TrainManager::kArriveSeconds, 0.1);
  EXPECT_EQ(rig.label->text, "0/10") << "the count starts again";
  EXPECT_EQ(rig.train->phase(), TrainPhase::kAtPlatform);
}

// Runs the same two arrivals and one departure for each side. The right-hand seats are attached in
// both runs, so the boarding reset is checked for both trains.
TEST(TrainCycle, OnlyTheLeftTrainSoundsAndTheRightArrivalRestartsItsPlatformsBoarding) {
  for (bool left : {true, false}) {
    TrainRig rig(left);
    auto* right_seats = rig.Make("RightSeats")->AddComponent<PlatFormSeatControllerRight>();
    rig.train->_platformSeatControllerRight = right_seats->ref<PlatFormSeatControllerRight>();
    // Play counts carry over from one run of the loop to the next, so each run compares against
    // its own starting values.
    const int train_sounds = ws::Audio::PlayCount("trainSound");
    const int whistles = ws::Audio::PlayCount("vistle");
    ASSERT_TRUE(rig.UntilArrived());
    // A leftover count that the next arrival has to clear.
    right_seats->_bordingCount = 11;
    rig.Board(10);
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
    ASSERT_TRUE(rig.UntilArrived());
    // The left train sounds once for each of its two arrivals and whistles once for its one
    // departure; the right one stays silent.
    EXPECT_EQ(ws::Audio::PlayCount("trainSound") - train_sounds, left ? 2 : 0) << left;
    EXPECT_EQ(ws::Audio::PlayCount("vistle") - whistles, left ? 1 : 0) << left;
    EXPECT_EQ(right_seats->_bordingCount, 0) << "every arrival lets the platform board again";
  }
}

TEST(TrainCycle, ADebugKeySendsTheTrainOffOnlyWithDebugKeysOn) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  // Off must come first: with the keys on, the train leaves and the second pass would have none
  // standing. Nobody boards, so nothing but the key can send it.
  for (bool debug : {false, true}) {
    ws::Input::SetDebugKeys(debug);
    ws::Input::SetKey(ws::Key::kDebugA, true);
    rig.world.Frames(2);
    ws::Input::SetKey(ws::Key::kDebugA, false);
    rig.world.Step(0.5);
    EXPECT_EQ(rig.AtPlatform(), !debug) << debug;
  }
  // The switch belongs to ws::Input and not to the rig, so it is put back for the tests that
  // follow.
  ws::Input::SetDebugKeys(false);
}

}  // namespace

namespace {

// A model change in every phase of the cycle: the train arrives once after it (arrivals are
// counted by the left train's arrival sound), shows the new model, and a standing train keeps
// its stop (count and readiness); a leaving one goes away for the usual time.
TEST(TrainCycle, AModelChangeInAnyPhaseSwapsTheModelAndArrivesOnce) {
  enum class When { kAway, kArriving, kBoarding, kLeaving };
  for (When when : {When::kAway, When::kArriving, When::kBoarding, When::kLeaving}) {
    // A failure names the phase by its number: 0 away, 1 arriving, 2 boarding, 3 leaving.
    SCOPED_TRACE(static_cast<int>(when));
    TrainRig rig;
    ws::GameObject* premium = rig.Make("Premium", rig.main);
    auto* premium_doors = premium->AddComponent<DoorAnim>();
    // Gives the new model the boarding points already in use. It starts switched off, so finding
    // it active later proves the swap.
    premium_doors->positions = rig.train->TrainPositions;
    premium->SetActive(false);
    rig.train->_PremiumTrains = {premium->ref()};
    ASSERT_TRUE(rig.UntilArrived());
    // Sets readiness directly instead of playing the cleaning game; the boarding case checks later
    // that the change has kept it.
    rig.zone->TrainIsReady(true);
    switch (when) {
      case When::kAway:
        rig.Board(10);
        ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
        rig.world.Step(5.0);
        break;
      case When::kArriving:
        rig.Board(10);
        ASSERT_TRUE(rig.world.StepUntil(
            [&] { return rig.train->phase() == TrainPhase::kArriving; }, 30.0));
        // About halfway through the 2 s roll in.
        rig.world.Step(1.0);
        break;
      case When::kBoarding:
        rig.world.Step(TrainManager::kDoorsOpenAfter + 0.5);
        rig.Board(3);
        break;
      case When::kLeaving:
        rig.Board(10);
        // 0.5 s lies between the closing at 0.2 s and the departure at 0.8 s.
        rig.world.Step(0.5);  // doors closed, departure not yet begun
        break;
    }
    // Read after the phase has been set up, so the arrivals needed to get there are not counted.
    const int arrivals = ws::Audio::PlayCount("trainSound");
    TrainVO upgraded;
    upgraded.isSpecial = true;
    rig.train->SetTrains(upgraded, true);
    rig.world.Step(TrainManager::kChangeOutSeconds + 0.05);
    EXPECT_TRUE(premium->activeSelf());
    EXPECT_FALSE(rig.train->_noramalTrains.front()->activeSelf());
    if (when == When::kLeaving) {
      EXPECT_EQ(rig.train->phase(), TrainPhase::kAway) << "the change ends the departure";
      EXPECT_TRUE(rig.counter->isTimerON);
    }
    // Long enough for the slowest case, a change while leaving, which still has the whole time
    // away and the roll in before it.
    ASSERT_TRUE(rig.UntilArrived(TrainManager::kAwaySeconds + TrainManager::kArriveSeconds + 1.0));
    EXPECT_EQ(ws::Audio::PlayCount("trainSound") - arrivals, 1);
    if (when == When::kBoarding) {
      EXPECT_EQ(rig.label->text, "3/10") << "the stop goes on with its count";
      EXPECT_TRUE(rig.zone->isTrainReady) << "and is not asked to be cleaned again";
      // 3 + 7 reaches the quota of 10, so the count kept through the change still leads to a
      // normal departure.
      rig.Board(7);
      ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
    } else {
      EXPECT_EQ(rig.label->text, "0/10");
    }
    // Nothing else was left pending: the train stands until it is filled.
    rig.world.Step(TrainManager::kAwaySeconds + 5.0);
    // The step of 25 s covers a full 20 s away and 2 s roll in. The boarding case was filled again
    // and so arrives a second time; in the other cases nobody boards and the count must stay at 1.
    EXPECT_EQ(ws::Audio::PlayCount("trainSound") - arrivals, when == When::kBoarding ? 2 : 1);
  }
}

// A train rolling in after a stop is arriving, not leaving: a change then drives it out and
// straight back in, without a second time away.
TEST(TrainCycle, AModelChangeWhileArrivingAfterAStopComesStraightBack) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  rig.zone->TrainIsReady(true);
  rig.Board(10);
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.train->phase() == TrainPhase::kArriving; }, 30.0));
  const double changed_at = rig.now();
  // The same default TrainVO is enough here, as the test is about timing and not about which model
  // shows.
  rig.train->SetTrains(TrainVO{}, true);
  // The limit is longer than a whole time away, so a needless second absence would fail the timing
  // check below with its figure instead of just running out.
  ASSERT_TRUE(rig.UntilArrived(TrainManager::kAwaySeconds + 10.0));
  // The sum holds the drive out, the pause and the roll in, but no kAwaySeconds; a second absence
  // would add 20 s, far beyond the 0.1 s margin.
  EXPECT_NEAR(rig.now() - changed_at,
              TrainManager::kChangeOutSeconds + TrainManager::kChangeToArrive + TrainManager::kArriveSeconds, 0.1);
}

// The quota follows the model: a bigger train takes more passengers a stop.
TEST(TrainCycle, TheQuotaFollowsTheCapacityLevel) {
  TrainRig rig;
  // Indexed by capacity level: level 0 takes 10 passengers, level 1 takes 12.
  rig.train->maxCounts = {10, 12};
  TrainVO bigger;
  bigger.capacityLevel = 1;
  // Lists the one model twice, so the model list has an entry for level 1 just as the quota table
  // does.
  rig.train->_noramalTrains.push_back(rig.train->_noramalTrains.front());
  rig.train->SetdDirect(bigger, false);
  EXPECT_EQ(rig.train->maxCount, 12);
  bigger.capacityLevel = 7;  // past the table: its last entry
  rig.train->SetdDirect(bigger, false);
  EXPECT_EQ(rig.train->maxCount, 12);
}

}  // namespace
