// The train operation zone: the entry wait and the fill bar, the one start of
// the cleaning game, the boarding state after cleaning, and a hired cleaner.
#include <gtest/gtest.h>

#include "core/GD.h"
#include "minigames/CleaningRig.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/UIToast.h"

namespace {

using cleaningtest::CleaningRig;
using traintest::kAway;
using traintest::kZoneAt;
using traintest::TrainRig;

// Makes three entries: one long enough to start the bar, one that ends just short of the wait, and
// one that would show a wait left over from the second.
TEST(OperationZone, LeavingBeforeTheBarIsFullEmptiesItAndTheNextEntryWaits1sAgain) {
  TrainRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  rig.PlacePlayer(kZoneAt);
  rig.world.Step(0.9);
  EXPECT_FLOAT_EQ(rig.zone->fill(), 0.f) << "nothing grows during the entry wait";
  // 1.3 s after the entry: the 1 s wait is over and the bar has had about 0.3 s to grow, not
  // enough to fill it.
  rig.world.Step(0.4);
  EXPECT_GT(rig.zone->fill(), 0.f);
  EXPECT_LT(rig.zone->fill(), 1.f);

  rig.PlacePlayer(kAway);
  rig.world.Step(0.1);
  EXPECT_FLOAT_EQ(rig.zone->fill(), 0.f);
  rig.PlacePlayer(kZoneAt);
  rig.world.Step(0.9);
  EXPECT_FLOAT_EQ(rig.zone->fill(), 0.f) << "a new entry waits again";
  rig.PlacePlayer(kAway);  // out before the wait ends: the old wait does not fill later
  rig.world.Step(0.2);
  rig.PlacePlayer(kZoneAt);
  // By now 0.9 + 0.2 + 0.5 = 1.6 s have passed since the second entry. Had its wait kept running,
  // the bar would already be growing; the third entry alone has waited just 0.5 s.
  rig.world.Step(0.5);
  EXPECT_FLOAT_EQ(rig.zone->fill(), 0.f);
}

// Follows one train from the full bar through cleaning, boarding and departure to the next
// arrival. GD::isStadyCam serves as the sign that the cleaning game is running.
TEST(OperationZone, AFullBarStartsCleaningOnceAndTheCleanedTrainIsReadyUntilTheNextArrival) {
  CleaningRig rig;
  ASSERT_TRUE(rig.UntilArrived());
  rig.PlacePlayer(kZoneAt);
  ASSERT_TRUE(rig.world.StepUntil([&] { return GD::isStadyCam; }, 3.0));
  EXPECT_FALSE(rig.zone->myCollider->enabled()) << "the zone switches off when it starts a game";
  EXPECT_EQ(rig.game->_trainDetect.get(), rig.zone);
  rig.game->collectCount = 7;  // a second start would set it back to 0
  rig.PlacePlayer(kZoneAt);
  rig.world.Step(2.0);
  EXPECT_EQ(rig.game->collectCount, 7);

  // Takes the marker value back out before the real collecting. The loop relies on CollectOne
  // removing an object each time.
  rig.game->collectCount = 0;
  while (!rig.game->_CurrentObjects.empty()) rig.CollectOne();
  ASSERT_TRUE(rig.world.StepUntil([&] { return !GD::isStadyCam; }, 4.0));
  EXPECT_TRUE(rig.zone->isTrainReady);
  EXPECT_TRUE(rig.zone->isPassangerActive);
  // Readiness is checked as soon as the game ends, the change to boarding only after the done fill
  // has had its time.
  rig.world.Step(TrainOperationDetect::kDoneFillSeconds + 0.1);
  EXPECT_EQ(rig.zone->_CurrentOperation, TrainOperationDetect::kBoarding);
  EXPECT_FALSE(rig.zone->myCollider->enabled()) << "boarding: the zone is inert";
  EXPECT_FALSE(rig.zone->CanvasObj->activeSelf());

  rig.Board(10);
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  EXPECT_TRUE(rig.zone->isTrainReady) << "still set while the train is away";
  // The flag is cleared by the arrival, not by the departure, which is why it is checked on both
  // sides of this wait.
  ASSERT_TRUE(rig.UntilArrived());
  EXPECT_FALSE(rig.zone->isTrainReady) << "the next train needs cleaning again";
  EXPECT_EQ(rig.zone->_CurrentOperation, TrainOperationDetect::kCleaning);
  EXPECT_TRUE(rig.zone->myCollider->enabled());
}

// The player never enters the zone here, so readiness can come only from the hired cleaner.
TEST(OperationZone, WithACleanerHiredEveryArrivalIsReadyAtOnceWithoutAReminder) {
  TrainRig rig;
  ws::GameObject* cleaner = rig.Make("Cleaner");
  cleaner->SetActive(false);
  rig.train->CleannerObj = cleaner->ref();
  ws::GameObject* cleaner_door = rig.Make("CleanerDoor");
  cleaner_door->transform().SetPosition({5.f, 0.f, 5.f});
  rig.train->_doors2 = {cleaner_door->ref()};
  // Stored before the first frame. The first stop of a fresh install shows no reminder anyway, so
  // without this the toast check would prove nothing at stop 0.
  rig.prefs().SetInt(TrainManager::kFirstDepartureKey, 1);  // not a fresh install
  rig.world.Frames(1);
  TrainCleanerVO hired;
  hired.isBought = true;
  rig.train->SetClenner(hired);
  EXPECT_TRUE(cleaner->activeSelf());

  // Two stops, so that both the first arrival and one that follows a departure are covered.
  for (int stop = 0; stop < 2; ++stop) {
    ASSERT_TRUE(rig.UntilArrived()) << stop;
    EXPECT_TRUE(rig.zone->isTrainReady) << stop;
    EXPECT_FALSE(rig.zone->myCollider->enabled()) << stop;
    EXPECT_FALSE(rig.zone->CanvasObj->activeSelf()) << stop;
    EXPECT_FALSE(UIToast::Instance()->isMsgLive) << stop;
    EXPECT_FALSE(rig.camera->activeSelf()) << stop;
    rig.Board(10);
    ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  }
  // The cleaner object is switched off while inside the train, so its active flag traces the trip
  // in and out.
  EXPECT_TRUE(rig.world.StepUntil([&] { return !cleaner->activeSelf(); }, 4.0))
      << "the cleaner walks into the train";
  EXPECT_TRUE(rig.world.StepUntil([&] { return cleaner->activeSelf(); }, 6.0)) << "and back out";
}

}  // namespace
