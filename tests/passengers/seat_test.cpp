// Seats: registration by seat groups, the first free seat, the seat area's
// chairs and standing room, and the platform's full sign.
#include <gtest/gtest.h>

#include <vector>

#include "passengers/PassengerRig.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatController.h"
#include "passengers/SeatVO.h"

namespace {

using passenger_test::PassengerRig;
using ws::Vec3;

struct SeatRig : PassengerRig {
  PlatformSeatController* platform = nullptr;
  ws::GameObject* full_sign = nullptr;

  SeatRig() {
    platform = scene().CreateObject("platform seats")->AddComponent<PlatformSeatController>();
    full_sign = Point("full sign", {0.f, 3.f, 30.f});
    full_sign->SetActive(false);
    platform->FullImage = full_sign->ref();
  }
  // A group of `count` chairs in a row that registers itself 1 s after it starts.
  std::vector<SeatVO*> SeatGroup(int count, bool platform_seats, const Vec3& first) {
    auto* group = scene().CreateObject("seat group")->AddComponent<SeatController>();
    group->isPatformSeat = platform_seats;
    group->_PSC = platform->ref<PlatformSeatController>();
    std::vector<SeatVO*> seats;
    for (int i = 0; i < count; ++i) {
      auto* seat = Point("chair", first + Vec3(float(i), 0.f, 0.f))->AddComponent<SeatVO>();
      group->_setVos.push_back(seat->ref<SeatVO>());
      seats.push_back(seat);
    }
    return seats;
  }
};

TEST(SeatRegistration, GroupsRegisterAfterOneSecondAndTheFirstFreeSeatIsInOrder) {
  SeatRig rig;
  std::vector<SeatVO*> first = rig.SeatGroup(2, true, {0.f, 0.f, 30.f});
  std::vector<SeatVO*> second = rig.SeatGroup(1, true, {0.f, 0.f, 32.f});
  std::vector<SeatVO*> area = rig.SeatGroup(2, false, {20.f, 0.f, 30.f});
  rig.Frames(55);
  EXPECT_FALSE(rig.platform->ChekChairsUnlock());
  EXPECT_EQ(rig.platform->GetEmptySpace(), nullptr);
  rig.Step(0.2);
  EXPECT_TRUE(rig.platform->ChekChairsUnlock());
  ASSERT_EQ(rig.platform->SeatVos.size(), 3u);
  EXPECT_EQ(SeatAreaManager::Instance()->SeatVos.size(), 2u) << "the other group went to the seat area";

  EXPECT_EQ(rig.platform->GetEmptySpace(), first[0]);
  first[0]->IsOccupie = true;
  first[1]->IsOccupie = true;
  EXPECT_EQ(rig.platform->GetEmptySpace(), second[0]) << "registration order, group by group";
  second[0]->IsOccupie = true;
  EXPECT_EQ(rig.platform->GetEmptySpace(), nullptr);
  first[1]->Free();
  EXPECT_EQ(rig.platform->GetEmptySpace(), first[1]);
  EXPECT_EQ(SeatAreaManager::Instance()->GetEmptySpace(), area[0]);
}

TEST(SeatPlatform, TheFullSignShowsWhileEverySeatIsHeld) {
  SeatRig rig;
  rig.Frames(5);
  EXPECT_FALSE(rig.full_sign->activeSelf()) << "no seats yet: the sign is left alone";
  std::vector<SeatVO*> seats = rig.SeatGroup(2, true, {0.f, 0.f, 30.f});
  rig.Step(1.1);
  EXPECT_FALSE(rig.full_sign->activeSelf());
  EXPECT_TRUE(rig.platform->ChekAreaSpace());

  AI* a = rig.MakePassenger();
  a->GOTOPlatform(rig.platform, rig.platform->GetEmptySpace());
  rig.Frames(1);
  EXPECT_FALSE(rig.full_sign->activeSelf());
  AI* b = rig.MakePassenger();
  b->GOTOPlatform(rig.platform, rig.platform->GetEmptySpace());
  rig.Frames(1);
  EXPECT_TRUE(rig.full_sign->activeSelf());
  EXPECT_FALSE(rig.platform->ChekAreaSpace());
  EXPECT_EQ(seats[0]->ConnectedAI.get(), a);
  EXPECT_EQ(seats[1]->ConnectedAI.get(), b);
  EXPECT_EQ(rig.platform->GetEmptySpace(), nullptr);
}

// A passenger destroyed while holding a chair (without freeing it) leaves the chair free, so
// security can send the next one there instead of waiting for ever.
TEST(SeatPlatform, AChairWhosePassengerIsGoneIsFreeAgain) {
  SeatRig rig;
  std::vector<SeatVO*> seats = rig.SeatGroup(1, true, {0.f, 0.f, 30.f});
  rig.Step(1.1);
  AI* a = rig.MakePassenger();
  a->GOTOPlatform(rig.platform, rig.platform->GetEmptySpace());
  rig.Frames(1);
  ASSERT_EQ(rig.platform->GetEmptySpace(), nullptr);
  EXPECT_FALSE(rig.platform->ChekAreaSpace());
  rig.scene().Destroy(&a->gameObject());
  rig.Frames(1);
  EXPECT_EQ(rig.platform->GetEmptySpace(), seats[0]);
  EXPECT_TRUE(rig.platform->ChekAreaSpace());
  seats[0]->Free();
  seats[0]->IsOccupie = true;  // marked taken with no passenger: stays taken
  EXPECT_EQ(rig.platform->GetEmptySpace(), nullptr);
}

TEST(SeatArea, AFreeChairIsTakenOtherwiseThePassengerStandsAndWaits) {
  SeatRig rig;
  ws::GameObject* floor = rig.Point("standing room", {20.f, 0.f, 36.f});
  floor->transform().SetLocalScale({4.f, 0.1f, 2.f});
  SeatAreaManager* area = SeatAreaManager::Instance();
  area->chairWaitingArea = {floor->AddComponent<ws::MeshRenderer>()->ref<ws::MeshRenderer>()};
  std::vector<SeatVO*> chairs = rig.SeatGroup(1, false, {20.f, 0.f, 30.f});
  rig.Step(1.1);

  AI* sitter = rig.MakePassenger({20.f, 0.f, 20.f});
  sitter->GOTOSatArea();
  EXPECT_EQ(sitter->end.get(), &chairs[0]->gameObject());
  EXPECT_TRUE(sitter->isSeat);
  EXPECT_TRUE(sitter->isChir);
  EXPECT_FALSE(sitter->isWaiting);
  EXPECT_EQ(chairs[0]->ConnectedAI.get(), sitter);

  AI* stander = rig.MakePassenger({20.f, 0.f, 20.f});
  stander->GOTOSatArea();
  EXPECT_FALSE(stander->isSeat);
  EXPECT_TRUE(stander->isWaiting);
  EXPECT_EQ(stander->currentZOne, AI::kZoneSeats);
  EXPECT_GE(stander->randomPose.x, 18.f);
  EXPECT_LE(stander->randomPose.x, 22.f);
  EXPECT_GE(stander->randomPose.z, 35.f);
  EXPECT_LE(stander->randomPose.z, 37.f);
  ASSERT_EQ(area->_AIs.size(), 2u);
  EXPECT_EQ(area->_AIs[0].get(), sitter);
  EXPECT_EQ(area->_AIs[1].get(), stander);
}

}  // namespace
