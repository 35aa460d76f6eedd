// Seats: registration by seat groups, the first free seat, the seat area's
// chairs and standing room, and the platform's full sign.
#include <gtest/gtest.h>

#include <vector>

#include "passengers/PassengerRig.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"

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

// The check sends each passenger on once and takes it off the list as it goes: a fed one at once
// while no gate is open, a hungry one only after waiting longer than the area's limit. Security
// counts each of them once, so the desks (which stop selling when that count is full) go on.
TEST(SeatArea, EachPassengerGoesOnToSecurityOnceAndSecurityCountsItOnce) {
  SeatRig rig;
  SeatAreaManager* area = SeatAreaManager::Instance();
  SecurityManager* security = SecurityManager::Instance();
  std::vector<SeatVO*> chairs = rig.SeatGroup(2, false, {20.f, 0.f, 30.f});
  rig.Step(1.1);
  area->longestWait = 10.f;

  AI* fed = rig.MakePassenger({20.f, 0.f, 20.f});
  fed->isCoffe = true;
  fed->GOTOSatArea();
  AI* hungry = rig.MakePassenger({20.f, 0.f, 20.f});
  hungry->GOTOSatArea();
  ASSERT_EQ(area->_AIs.size(), 2u);

  rig.Step(2.0);  // several runs of the check
  ASSERT_EQ(area->_AIs.size(), 1u) << "the fed one left, the hungry one waits for the counter";
  EXPECT_EQ(area->_AIs[0].get(), hungry);
  EXPECT_EQ(chairs[0]->ConnectedAI.get(), nullptr) << "the chair was let go";
  EXPECT_EQ(security->currentCount, 1);
  EXPECT_EQ(security->waitingAI.size(), 1u);
  EXPECT_LT(fed->BranchWait(), 0.f) << "the branch clock stops on leaving";

  rig.Step(10.0);
  EXPECT_TRUE(area->_AIs.empty()) << "past the limit the hungry one goes on as well";
  EXPECT_EQ(chairs[1]->ConnectedAI.get(), nullptr);
  rig.Step(3.0);
  EXPECT_EQ(security->currentCount, 2) << "each passenger counted once, however often the check ran";
  EXPECT_EQ(security->waitingAI.size(), 2u);
}

// With a gate open the fed passengers wait for it; the counter and the gates each find their
// own kind on the list.
TEST(SeatArea, WithAGateOpenTheFedWaitAndEachKindIsFoundOnTheList) {
  SeatRig rig;
  SeatAreaManager* area = SeatAreaManager::Instance();
  rig.SeatGroup(3, false, {20.f, 0.f, 30.f});
  rig.Step(1.1);
  area->SetGatesOpen(true);
  AI* hungry = rig.MakePassenger();
  hungry->GOTOSatArea();
  AI* fed = rig.MakePassenger();
  fed->isCoffe = true;
  fed->GOTOSatArea();
  rig.Step(2.0);
  EXPECT_EQ(area->_AIs.size(), 2u);
  EXPECT_EQ(area->FirstHungry(), hungry);
  EXPECT_EQ(area->FirstFed(), fed);
  EXPECT_GT(fed->BranchWait(), 1.5f);
}

// A desk's buyer stops here only while the coffee counter serves and a chair is free.
TEST(SeatArea, BuyersComeOnlyWhileTheCounterServesAndAChairIsFree) {
  SeatRig rig;
  SeatAreaManager* area = SeatAreaManager::Instance();
  std::vector<SeatVO*> chairs = rig.SeatGroup(1, false, {20.f, 0.f, 30.f});
  rig.Step(1.1);
  area->coffeeChance = 1.f;
  AI* first = rig.MakePassenger();
  first->AfterTicket({});
  EXPECT_TRUE(area->_AIs.empty()) << "the counter is closed: straight to security";
  EXPECT_EQ(SecurityManager::Instance()->waitingAI.size(), 1u);

  area->SetCoffeeOpen(true);
  AI* second = rig.MakePassenger();
  second->AfterTicket({});
  ASSERT_EQ(area->_AIs.size(), 1u);
  EXPECT_EQ(chairs[0]->ConnectedAI.get(), second);
  EXPECT_FALSE(area->TakesBuyers()) << "no chair left";
  AI* third = rig.MakePassenger();
  third->AfterTicket({});
  EXPECT_EQ(area->_AIs.size(), 1u);
  EXPECT_EQ(SecurityManager::Instance()->waitingAI.size(), 2u);
}

}  // namespace
