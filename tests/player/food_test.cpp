// The player's food stack: the shelf's pick-up meter while the player stands on its plate, the
// capacity for food, and where carried items sit.
#include <gtest/gtest.h>

#include "stations/KitchenRig.h"
#include "stations/StationKit.h"

namespace {

using kitchentest::Kitchen;

// Follows food from a shelf into the player's hands and checks the amounts, the timing and the
// resting places. ShelfAtHand builds a kitchen, gives the player a parent for carried items, and
// fills a shelf that has its own trigger box. Standing in that box fills the shelf's meter, and
// each full meter hands over one item; AddItems takes an item directly, without the meter.
struct ShelfAtHand {
  Kitchen k{2};
  ObjectGenerator* shelf = nullptr;

  // A shelf of kind 0 holding `items` items, its own trigger the player's plate, at (10, 1, 0).
  explicit ShelfAtHand(int items, int kind = 0) {
    k.rig.player->ItemParent = k.scene().CreateObject("ItemStack", &k.rig.player->transform())->ref();
    shelf = k.Shelf(kind, {10.f, 1.f, 0.f}, 6);
    shelf->gameObject().AddComponent<ws::BoxCollider>()->size = {4.f, 2.f, 4.f};
    shelf->gameObject().GetComponent<ws::BoxCollider>()->isTrigger = true;
    k.rig.world.Frames(1);
    for (int i = 0; i < items; ++i) shelf->AddFood(&k.Item(kind)->gameObject());
    k.rig.world.Step(0.6);
  }
  int carried() const { return static_cast<int>(k.rig.player->_itemTypes.size()); }
};

TEST(Food, ThePlateMeterGivesOneItemEveryFortyStepsUpToCapacity) {
  ShelfAtHand s(3);
  // Fewer than the 3 items on the shelf, so the picking must stop for lack of room and not for
  // lack of food.
  s.k.rig.player->Capacity = 2;
  s.k.rig.PlacePlayer({10.f, 1.f, 0.f});
  s.k.rig.world.Step(0.02);
  EXPECT_TRUE(s.shelf->UiComponent->activeSelf());
  EXPECT_EQ(s.shelf->Plate->OwnMaterial().color, stations::kPlateGreen);
  s.k.rig.world.Step(0.38);  // about 20 steps of 0.02 / 0.8
  EXPECT_NEAR(s.shelf->PickUpFill(), 0.5f, 0.05f);
  EXPECT_EQ(s.carried(), 0);
  // The total is now 0.82 s, just past the 40 steps of 0.02 s that one fill takes, so exactly one
  // item has moved.
  s.k.rig.world.Step(0.42);
  EXPECT_EQ(s.carried(), 1);
  EXPECT_EQ(s.shelf->ItemCount(), 2);
  s.k.rig.world.Step(0.8);
  EXPECT_EQ(s.carried(), 2);
  // Long enough for two more fills, so a third item would show up here.
  s.k.rig.world.Step(2.0);
  EXPECT_EQ(s.carried(), 2) << "capacity reached: the shelf keeps the rest";
  EXPECT_EQ(s.shelf->ItemCount(), 1);
  EXPECT_FLOAT_EQ(s.shelf->PickUpFill(), 0.f) << "the meter stands while the hands are full";

  s.k.rig.PlayerAway();
  s.k.rig.world.Step(0.1);
  EXPECT_FALSE(s.shelf->UiComponent->activeSelf());
  EXPECT_EQ(s.shelf->Plate->OwnMaterial().color, stations::kPlateWhite);
}

TEST(Food, FoodCountsApartFromTickets) {
  ShelfAtHand s(2);
  PlayerController* p = s.k.rig.player;
  p->Capacity = 2;
  // The tickets alone equal the capacity; if they shared it with food, nothing could be picked up.
  for (int i = 0; i < 2; ++i) p->Tickets.push_back(s.k.scene().CreateObject("Ticket")->ref());
  s.k.rig.PlacePlayer({10.f, 1.f, 0.f});
  s.k.rig.world.Step(2.0);
  EXPECT_EQ(s.carried(), 2);
}

TEST(Food, CarriedItemsStackFromTheBottomAtTheirCarryScale) {
  ShelfAtHand s(3);
  PlayerController* p = s.k.rig.player;
  p->Capacity = 5;
  for (int i = 0; i < 3; ++i) {
    p->AddItems(*s.shelf);
    s.k.rig.world.Step(0.3);  // the jump lands
  }
  ASSERT_EQ(s.carried(), 3);
  // The first item sits at 0.05 and each further one 0.025 higher, so the third is at 0.05 + 2 *
  // 0.025 = 0.1.
  const float kHeights[] = {0.05f, 0.075f, 0.1f};
  for (int i = 0; i < 3; ++i) {
    const ws::Transform& t = p->_itemTypes[static_cast<size_t>(i)]->transform();
    // The local values below are relative to this parent, so they mean nothing unless it is the
    // right one.
    EXPECT_EQ(t.parent(), &p->ItemParent->transform());
    EXPECT_NEAR(t.localPosition().y, kHeights[i], 1e-4f) << "item " << i;
    EXPECT_NEAR(t.localPosition().z, 0.03f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().y, 90.f, 0.01f);
    EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4f);
  }
  EXPECT_EQ(s.shelf->ItemCount(), 0);
  // The player still has room for two, so the unchanged count comes from the empty shelf.
  p->AddItems(*s.shelf);  // an empty shelf gives nothing
  EXPECT_EQ(s.carried(), 3);
}

}  // namespace
