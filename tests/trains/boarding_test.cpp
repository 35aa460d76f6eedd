// Passengers and the train: the platform's seats send nobody until the zone
// calls the train ready, and each passenger reaching the train's "TDD" trigger
// counts once toward the quota.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "passengers/PassengerRig.h"
#include "passengers/PlatformSeatController.h"
#include "trains/TrainRig.h"

namespace {

using traintest::TrainRig;

// The platform's seats beside the rig's train, holding `riders` passengers far from the doors.
struct Platform {
  PlatformSeatController* seats = nullptr;
  std::vector<ws::Ref<AI>> riders;
};
Platform SeatsWithRiders(TrainRig& rig, const passenger_test::PassengerTemplate& passenger,
                         int riders) {
  Platform out;
  out.seats = rig.Make("PlatformSeats")->AddComponent<PlatformSeatController>();
  out.seats->isLeft = true;
  out.seats->TOD = rig.zone->ref<TrainOperationDetect>();
  out.seats->_trainManager = rig.train->ref<TrainManager>();
  rig.train->_platformSeatController = out.seats->ref<PlatformSeatController>();
  for (int i = 0; i < riders; ++i) {
    ws::GameObject* p = rig.scene().Instantiate(passenger);
    p->transform().SetPosition({-30.f, 0.f, 3.f * static_cast<float>(i)});
    out.riders.push_back(p->GetComponent<AI>()->ref<AI>());
    out.seats->_AIs.push_back(out.riders.back());
  }
  return out;
}

// A train door trigger ("TDD") round kAtDoor: a passenger placed there steps aboard.
const ws::Vec3 kAtDoor{40.f, 0.f, 40.f};
void AddDoor(TrainRig& rig) {
  ws::GameObject* door = rig.Make("TrainDoor");
  door->tag = tags::kTrainDoor;
  door->transform().SetPosition(kAtDoor);
  door->transform().SetLocalScale({4.f, 2.f, 4.f});
  door->AddComponent<ws::BoxCollider>()->isTrigger = true;
}

TEST(TrainBoarding, SeatsBoardOnlyAReadyTrainAndEachArrivalCountsOnce) {
  TrainRig rig;
  rig.train->maxCount = 2;
  passenger_test::PassengerTemplate passenger_template;
  auto [seats, riders] = SeatsWithRiders(rig, passenger_template, 2);
  ASSERT_TRUE(rig.UntilArrived());
  rig.world.Step(1.5);
  EXPECT_EQ(seats->_AIs.size(), 2u) << "a train waiting to be cleaned takes nobody";

  rig.zone->TrainIsReady(true);
  rig.world.Step(0.5);
  EXPECT_TRUE(seats->_AIs.empty());
  ASSERT_TRUE(riders[0]);
  EXPECT_EQ(riders[0]->_TrainManager.get(), rig.train);
  EXPECT_EQ(riders[0]->end.get(), rig.train->TrainPositions.front().get())
      << "walks to a boarding point";

  AddDoor(rig);
  riders[0]->transform().SetPosition(kAtDoor);
  rig.world.Step(0.1);
  EXPECT_FALSE(riders[0]) << "on board";
  EXPECT_EQ(rig.label->text, "1/2");
  EXPECT_TRUE(rig.AtPlatform());
  riders[1]->transform().SetPosition(kAtDoor);
  rig.world.Step(1.0);
  EXPECT_EQ(rig.label->text, "2/2");
  EXPECT_FALSE(rig.AtPlatform()) << "the quota is on board: the train leaves";
}

// A passenger lost on the way to the doors frees the place: another one is sent, the train
// still fills and leaves once.
TEST(TrainBoarding, APassengerLostOnTheWayIsReplacedAndTheTrainLeavesOnce) {
  TrainRig rig;
  rig.train->maxCount = 2;
  passenger_test::PassengerTemplate passenger_template;
  auto [seats, riders] = SeatsWithRiders(rig, passenger_template, 3);
  ASSERT_TRUE(rig.UntilArrived());
  rig.zone->TrainIsReady(true);
  rig.world.Step(1.5);
  ASSERT_EQ(seats->_AIs.size(), 1u) << "two places, two sent";
  EXPECT_EQ(rig.train->BoardingRoom(), 0);

  rig.scene().Destroy(&riders[0]->gameObject());  // gone before reaching a door
  rig.world.Step(0.5);
  EXPECT_TRUE(seats->_AIs.empty()) << "the free place goes to the one still seated";

  AddDoor(rig);
  for (int i : {1, 2}) {
    ASSERT_TRUE(riders[static_cast<size_t>(i)]);
    riders[static_cast<size_t>(i)]->transform().SetPosition(kAtDoor);
    rig.world.Step(0.1);
  }
  EXPECT_EQ(rig.label->text, "2/2");
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.counter->isTimerON; }, 6.0));
  rig.train->updateAICOunt();  // a late arrival after the quota starts nothing more
  rig.world.Step(1.0);
  EXPECT_EQ(rig.train->phase(), TrainPhase::kAway) << "no second departure";
}

}  // namespace
