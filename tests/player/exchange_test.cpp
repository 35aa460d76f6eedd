// The player's exchange with stations: collecting tickets from the generator, handing them
// to a desk, rolls beside tickets, the max sign and the tutorial money.
#include <gtest/gtest.h>

#include <set>

#include "core/Tags.h"
#include "money/ListHolder.h"
#include "money/TMonyANim.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "player/PlayerController.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "support/World.h"

namespace {

using ws::Vec3;

struct ExchangeRig {
  wstest::World world;
  PlayerController* player;

  ExchangeRig() {
    ws::Scene& s = world.scene();
    player = PlayerController::Instance();
    ws::GameObject& p = player->gameObject();
    p.transform().SetPosition({0.f, 1.f, -20.f});
    p.AddComponent<ws::CharacterMover>();
    player->Capacity = 5;
    player->PaperCapacity = 3;
    player->TicketTrans = s.CreateObject("TicketTrans", &p.transform())->ref();
    player->RollTrans = s.CreateObject("RollTrans", &p.transform())->ref();
    ws::GameObject* sign = s.CreateObject("max", &p.transform());
    sign->SetActive(false);
    player->maxText = sign->ref();
    world.Frames(2);
  }

  // A station object with a child trigger zone tagged `tag` at `at`.
  ws::GameObject* Station(const std::string& name, const std::string& tag, Vec3 at) {
    ws::Scene& s = world.scene();
    ws::GameObject* station = s.CreateObject(name);
    station->transform().SetPosition(at);
    ws::GameObject* zone = s.CreateObject(name + "Zone", &station->transform());
    zone->tag = tag;
    auto* box = zone->AddComponent<ws::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.f, 3.f, 2.f};
    return station;
  }
  std::vector<ws::Ref<ws::GameObject>> Tickets(int n) {
    std::vector<ws::Ref<ws::GameObject>> out;
    for (int i = 0; i < n; ++i) out.push_back(world.scene().CreateObject("ticket" + std::to_string(i))->ref());
    return out;
  }
  void WalkTo(Vec3 at) { player->transform().SetPosition(at + Vec3(0.f, 1.f, 0.f)); }
  bool SignShown() { return player->maxText->activeSelf(); }
};

TEST(PlayerExchange, ACollectionRunTakesTheTopTicketsUpToCapacity) {
  ExchangeRig rig;
  auto* gen = rig.Station("Generator", tags::kTicketPickUp, {5.f, 0.f, 0.f})->AddComponent<TicketGenerator>();
  gen->_tickets = rig.Tickets(8);
  std::vector<ws::Ref<ws::GameObject>> pile = gen->_tickets;
  rig.WalkTo({5.f, 0.f, 0.f});
  rig.world.Frames(3);  // in the zone: the first ticket is placed at once
  EXPECT_TRUE(rig.player->IsTicketCollecting);
  EXPECT_EQ(rig.player->Tickets.size(), 1u);
  rig.world.Step(0.2);
  EXPECT_EQ(rig.player->Tickets.size(), 3u) << "one ticket per 0.1 s";
  rig.world.Step(0.5);
  ASSERT_EQ(rig.player->Tickets.size(), 5u);
  EXPECT_TRUE(rig.SignShown());
  EXPECT_EQ(rig.player->Tickets[0], pile[7]) << "taken from the top of the pile";
  EXPECT_EQ(rig.player->Tickets[4], pile[3]);
  EXPECT_EQ(gen->_tickets.size(), 3u) << "the generator keeps the rest";
  EXPECT_NEAR(rig.player->Tickets[4]->transform().localPosition().y, 4.f / 12.5f, 1e-5f);
  rig.world.Step(1.6);
  EXPECT_FALSE(rig.SignShown()) << "the sign hides 1.5 s after it showed";

  rig.WalkTo({5.f, 0.f, -30.f});
  rig.world.Frames(3);
  EXPECT_FALSE(rig.player->IsTicketCollecting);
  rig.WalkTo({5.f, 0.f, 0.f});  // full stack: only the sign
  rig.world.Frames(3);
  EXPECT_TRUE(rig.SignShown());
  rig.world.Step(0.5);
  EXPECT_EQ(gen->_tickets.size(), 3u);
}

// The printer hands the player a ticket that stays listed on its stack until the run strikes
// it; the run must not place it a second time (a desk would count it twice).
TEST(PlayerExchange, ACollectionRunSkipsTicketsAlreadyCarried) {
  ExchangeRig rig;
  auto* gen = rig.Station("Generator", "GetTc", {5.f, 0.f, 0.f})->AddComponent<TicketGenerator>();
  gen->_tickets = rig.Tickets(4);
  rig.player->AddTicketDirect(gen->_tickets[3]->transform());
  rig.WalkTo({5.f, 0.f, 0.f});
  rig.world.Step(0.6);
  std::set<ws::GameObject*> distinct;
  for (const auto& t : rig.player->Tickets) distinct.insert(t.get());
  EXPECT_EQ(rig.player->Tickets.size(), 4u);
  EXPECT_EQ(distinct.size(), rig.player->Tickets.size()) << "a ticket is carried once";
  EXPECT_TRUE(gen->_tickets.empty()) << "every carried ticket is struck off the stack";
}

// Tickets handed over while the player stands on after its run ended are struck off when it
// leaves: the next visit must not take them again from wherever they are by then (a desk, a
// passenger's hand), which left the stack holding tickets that were gone.
TEST(PlayerExchange, TicketsHandedAfterTheRunAreStruckOffWhenThePlayerLeaves) {
  ExchangeRig rig;
  auto* gen = rig.Station("Generator", tags::kTicketPickUp, {5.f, 0.f, 0.f})->AddComponent<TicketGenerator>();
  gen->_tickets = rig.Tickets(1);
  rig.WalkTo({5.f, 0.f, 0.f});
  rig.world.Step(0.5);  // the run took the one ticket and ended
  ASSERT_EQ(rig.player->Tickets.size(), 1u);
  std::vector<ws::Ref<ws::GameObject>> printed = rig.Tickets(1);
  gen->_tickets.push_back(printed[0]);  // printed while the player stands on: handed at once
  rig.player->AddTicketDirect(printed[0]->transform());
  rig.WalkTo({5.f, 0.f, -30.f});
  rig.world.Frames(3);
  EXPECT_TRUE(gen->_tickets.empty()) << "a ticket in the player's hands is no longer on the stack";
  rig.player->Tickets.clear();  // handed to a desk
  rig.WalkTo({5.f, 0.f, 0.f});
  rig.world.Step(0.5);
  EXPECT_TRUE(rig.player->Tickets.empty()) << "nothing is taken twice";
}

TEST(PlayerExchange, TheEleventhTicketSitsAtHeightPointEight) {
  ExchangeRig rig;
  rig.player->Capacity = 20;
  auto* gen = rig.Station("Generator", tags::kTicketPickUp, {5.f, 0.f, 0.f})->AddComponent<TicketGenerator>();
  gen->_tickets = rig.Tickets(11);
  rig.WalkTo({5.f, 0.f, 0.f});
  rig.world.Step(1.5);
  ASSERT_EQ(rig.player->Tickets.size(), 11u);
  EXPECT_NEAR(rig.player->Tickets[10]->transform().localPosition().y, 0.8f, 1e-5f);
}

TEST(PlayerExchange, AHandOverWalksTopDownAndGoesOnAfterThePlayerLeaves) {
  ExchangeRig rig;
  auto* desk = rig.Station("Desk", tags::kTicketDrop, {-5.f, 0.f, 0.f})->AddComponent<TicketMachine>();
  desk->maxTicketCount = 3;
  desk->TicketPose = rig.world.scene().CreateObject("stock", &desk->transform())->ref();
  for (auto& t : rig.Tickets(5)) rig.player->Tickets.push_back(t);
  std::vector<ws::Ref<ws::GameObject>> carried = rig.player->Tickets;
  rig.WalkTo({-5.f, 0.f, 0.f});
  rig.world.Frames(3);
  EXPECT_TRUE(rig.player->arrangingTicket);
  rig.WalkTo({-5.f, 0.f, -30.f});  // leave at once
  rig.world.Step(1.0);
  EXPECT_FALSE(rig.player->arrangingTicket);
  EXPECT_EQ(desk->currentTicketTemp, 3) << "the desk took what it had room for";
  ASSERT_EQ(desk->_tickets.size(), 3u);
  EXPECT_EQ(desk->_tickets[0], carried[4]) << "the top ticket goes first";
  ASSERT_EQ(rig.player->Tickets.size(), 2u) << "the rest stay with the player";
  EXPECT_EQ(rig.player->Tickets[0], carried[0]);

  rig.WalkTo({-5.f, 0.f, 0.f});  // the desk is full: the hand-over ends at once
  rig.world.Step(0.5);
  EXPECT_EQ(rig.player->Tickets.size(), 2u);
}

TEST(PlayerExchange, RollsTicketsAndTheSignHaveTheirOwnCapacities) {
  ExchangeRig rig;
  for (auto& t : rig.Tickets(5)) rig.player->Tickets.push_back(t);
  for (int i = 0; i < 4; ++i)
    rig.player->AddRoll(rig.world.scene().CreateObject("roll")->transform());
  EXPECT_EQ(rig.player->Rolls.size(), 3u) << "PaperCapacity 3, beside 5 tickets";
  EXPECT_TRUE(rig.SignShown());
  EXPECT_FALSE(rig.player->GetRollCapacityStaus());
  rig.world.Step(0.2);
  EXPECT_NEAR(rig.player->Rolls[2]->transform().localPosition().y, 2 * 0.24f, 1e-5f);
}

TEST(PlayerExchange, TheTutorialMoneyPaysOncePerRun) {
  ExchangeRig rig;
  ws::GameObject* zone = rig.Station("TutorialMoney", tags::kTutorialMoney, {0.f, 0.f, 5.f});
  auto* holder = zone->AddComponent<ListHolder>();
  for (int i = 0; i < 3; ++i) {
    ws::GameObject* note = rig.world.scene().CreateObject("note", &zone->transform());
    note->AddComponent<ws::BoxCollider>();
    note->AddComponent<TMonyANim>();
    holder->childs.push_back(note->ref());
  }
  int before = rig.player->coin();
  rig.WalkTo({0.f, 0.f, 5.f});
  rig.world.Frames(3);
  EXPECT_EQ(rig.player->coin(), before + 300) << "300 at once";
  rig.world.Step(2.0);
  EXPECT_EQ(rig.player->coin(), before + 303) << "and one per note as it arrives";
  rig.WalkTo({0.f, 0.f, -30.f});
  rig.world.Frames(3);
  rig.WalkTo({0.f, 0.f, 5.f});
  rig.world.Step(2.0);
  EXPECT_EQ(rig.player->coin(), before + 303) << "once per run of the game";
}

}  // namespace
