// The bot's food errand on a small floor: a seated guest waits for a kind, the bot walks (by the
// stick) onto that kind's shelf plate, not the other one, and stays until the food is in hand.
#include <gtest/gtest.h>

#include <memory>

#include "bot/AutoplayBot.h"
#include "passengers/AI.h"
#include "stations/CTableVO.h"
#include "stations/KitchenRig.h"
#include "support/WalkingPlayer.h"

namespace {

using kitchentest::Kitchen;

TEST(KitchenBot, AGuestWaitingForAKindSendsTheBotToThatShelfUntilItIsInHand) {
  Kitchen k(2);
  ws::Scene& s = k.scene();
  ws::GameObject* floor = s.CreateObject("Floor");
  floor->transform().SetPosition({0.f, -0.5f, 0.f});
  floor->transform().SetLocalScale({40.f, 1.f, 40.f});
  floor->AddComponent<ws::BoxCollider>();
  PlayerController* player = k.rig.player;
  player->Capacity = 3;
  player->ItemParent = s.CreateObject("ItemStack", &player->transform())->ref();
  wstest::SteerByStick(s, *player);

  // Two shelves with food, each with its plate trigger on its own object.
  ObjectGenerator* shelves[2];
  for (int kind = 0; kind < 2; ++kind) {
    ObjectGenerator* shelf = k.Shelf(kind, {kind == 0 ? -6.f : 6.f, 0.5f, 6.f}, 4);
    auto* zone = shelf->gameObject().AddComponent<ws::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {2.f, 1.f, 2.f};
    shelves[kind] = shelf;
  }
  k.rig.world.Step(0.2);
  for (int kind = 0; kind < 2; ++kind)
    for (int i = 0; i < 2; ++i) shelves[kind]->AddFood(&k.Item(kind)->gameObject());

  auto bot = std::make_unique<AutoplayBot>(s);
  auto run = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      bot->Tick();
      k.rig.world.Frames(1);
    }
  };
  run(2.0);
  EXPECT_TRUE(player->_itemTypes.empty()) << "nobody waits: no food is fetched";

  CTableVO* seat = s.CreateObject("Seat")->AddComponent<CTableVO>();
  seat->_AI = s.CreateObject("Guest")->AddComponent<AI>()->ref<AI>();
  seat->id = 1;
  seat->FoodActive = true;
  run(12.0);
  ASSERT_FALSE(player->_itemTypes.empty()) << "the bot fetched the food the guest waits for";
  for (const auto& item : player->_itemTypes) EXPECT_EQ(item->id, 1) << "only the asked-for kind";
  EXPECT_EQ(shelves[0]->ItemCount(), 2);
}

}  // namespace
