// The coffee kitchen: sources filling their trays, the chef's round between sources and shelves,
// and the shelves and sources finding the counter whatever order they start in.
#include <gtest/gtest.h>

#include <vector>

#include "stations/KitchenRig.h"

namespace {

using kitchentest::Kitchen;

// The time a chef spends before its first trip; tests add to it whatever the walk and the work
// need.
constexpr double kFirstTrip = AI_Cheff::kStartDelay + AI_Cheff::kFirstTripDelay;

// Steps `seconds` frame by frame, calling `watch` after each frame.
template <class Watch>
void StepWatching(Kitchen& k, double seconds, Watch watch) {
  // The end is taken from the rig's clock, so the last frame may run slightly past it. Watching
  // each frame catches short-lived chef states that one long step would hide.
  const double end = k.rig.now() + seconds;
  while (k.rig.now() < end) {
    k.rig.world.Frames(1);
    watch();
  }
}

// `i` must be below the number of slots, as the index is not checked here.
bool SlotShown(const ObjectGenerator& g, int i) { return g.ShelfPOsitions[static_cast<size_t>(i)]->activeSelf(); }

// Units land at 1.8, 4.8 and 7.8 s, and the checks sit 0.1 s from those moments. A fourth would
// land at 10.8 s, so the check at 13 s shows that three slots stop the filling. Removing a unit
// hides the highest filled slot, index 2.
TEST(Kitchen, ASourceFillsOneUnitEveryThreeSecondsUpToItsSlots) {
  Kitchen k(1);
  ObjectGenerator* source = k.Source(0, {0.f, 0.f, 10.f}, 3, 0, true);
  k.rig.world.Frames(1);
  EXPECT_FALSE(SlotShown(*source, 0)) << "an empty source shows no stock";
  // The first unit sets off after 1 s and lands 0.8 s later; then one every 3 s.
  const struct { double at; int stock; } kChecks[] = {{1.7, 0}, {1.9, 1}, {4.9, 2}, {7.9, 3}, {13.0, 3}};
  double now = 0.0;
  for (const auto& c : kChecks) {
    // The table holds absolute times, so only the difference is stepped: 1.7, then 0.2, then 3.0
    // s.
    k.rig.world.Step(c.at - now);
    now = c.at;
    EXPECT_EQ(source->IndCount, c.stock) << "at " << c.at << " s";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SlotShown(*source, i), i < c.stock) << "slot " << i << " at " << c.at;
  }
  source->RemoveObejctStack();
  EXPECT_EQ(source->IndCount, 2);
  EXPECT_FALSE(SlotShown(*source, 2));
}

TEST(Kitchen, ShelvesAndSourcesRegisterOnceWhetherTheCounterWakesBeforeOrAfter) {
  Kitchen k(2, /*with_counter=*/false);
  ObjectGenerator* early = k.Shelf(1, {0.f, 0.f, 0.f}, 2);
  ObjectGenerator* source = k.Source(1, {4.f, 0.f, 0.f}, 2, 0, false);
  k.rig.world.Step(0.5);  // no counter yet: they keep asking
  k.AddCounter();
  ObjectGenerator* late = k.Shelf(0, {0.f, 0.f, 4.f}, 2);
  k.rig.world.Step(1.0);
  // Exact sizes matter here: the early shelf asked repeatedly, and a second registration would
  // make this 3.
  ASSERT_EQ(k.counter->_InventoryPoints.size(), 2u);
  EXPECT_EQ(k.counter->_InventoryPoints[0].get(), late) << "the one that found the counter at once is first";
  EXPECT_EQ(k.counter->_InventoryPoints[1].get(), early);
  ASSERT_EQ(k.counter->_ItemInventoryPOint.size(), 1u);
  EXPECT_EQ(k.counter->_ItemInventoryPOint[0].get(), source);
  EXPECT_EQ(early->ShelfPOsitions.size(), 2u) << "slots gathered from the slot parent once";
}

TEST(Kitchen, TwoSourcesAreVisitedInTurnStartingWithTheSecond) {
  Kitchen k(2);
  k.Source(0, {4.f, 0.f, 0.f}, 4, 4, true);
  k.Source(1, {4.f, 0.f, 4.f}, 4, 4, true);
  k.Shelf(0, {0.f, 0.f, 0.f}, 6);
  k.Shelf(1, {0.f, 0.f, 4.f}, 6);
  AI_Cheff* chef = k.Chef({2.f, 0.f, 2.f}, 2);
  std::vector<int> visits;
  ChefState last = chef->state();
  StepWatching(k, 40.0, [&] {
    // Only the change into walking counts; without the comparison with `last`, every frame of one
    // walk would add a visit.
    if (chef->state() == ChefState::kWalkingToSource && last != ChefState::kWalkingToSource)
      visits.push_back(chef->id);
    last = chef->state();
  });
  // Guards the `begin() + 4` below, which would run past the end of a shorter list.
  ASSERT_GE(visits.size(), 4u);
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 4), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_GT(k.counter->_InventoryPoints[1]->ItemCount(), 0) << "the round lays food on the shelves";
}

// The source does not refill, so its two units are all the chef can get. Standing at the source
// removes the walk, which leaves only the take steps and the pause to be timed.
TEST(Kitchen, AChefTakesOnlyTheStockThereIsAndLeavesAfterThePause) {
  Kitchen k(1);
  ObjectGenerator* source = k.Source(0, {0.f, 0.f, 0.f}, 4, 2, false);
  ObjectGenerator* shelf = k.Shelf(0, {0.f, 0.f, 20.f}, 6);
  AI_Cheff* chef = k.Chef({0.f, 0.f, 0.f}, 3);  // standing at the source already
  k.rig.world.Step(kFirstTrip + 0.1);
  ASSERT_EQ(chef->state(), ChefState::kTakingItems);
  const double arrived = k.rig.now();
  double left = 0.0;
  StepWatching(k, 3.0, [&] {
    // Zero means "not left yet", so only the first departure is kept.
    if (left == 0.0 && chef->state() == ChefState::kWalkingToShelf) left = k.rig.now();
  });
  EXPECT_EQ(k.food[0]->built, 2) << "capacity 3, but only 2 units in stock";
  EXPECT_EQ(source->IndCount, 0);
  ASSERT_EQ(k.food[0]->built_at.size(), 2u);
  EXPECT_NEAR(k.food[0]->built_at[1] - k.food[0]->built_at[0], AI_Cheff::kTakeStep, 0.05);
  // One take step after each item, then the pause before walking off.
  EXPECT_NEAR(left - arrived, 2 * AI_Cheff::kTakeStep + AI_Cheff::kLeaveDelay, 0.15);
  EXPECT_EQ(chef->Items.size(), 2u);
  EXPECT_EQ(chef->tempInventoryPoint.get(), shelf);
}

// The chef holds kind 1 and the only shelf takes kind 0, so nothing can be laid. Repeated shelf
// trips prove that the round goes on; a chef stuck at the shelf would make just one.
TEST(Kitchen, AChefCarryingOnlyAnotherKindAtAShelfGoesOnToTheNextSource) {
  Kitchen k(2);
  k.Source(0, {0.f, 0.f, 0.f}, 4, 0, false);  // out of stock: the chef takes nothing
  ObjectGenerator* shelf = k.Shelf(0, {0.f, 0.f, 3.f}, 6);
  AI_Cheff* chef = k.Chef({0.f, 0.f, 0.f}, 3);
  ItemType* other = k.Item(1);
  // A carried item needs both the parent and the entry in `Items`, so the test sets the two
  // together.
  other->transform().SetParent(&chef->ItemParent->transform(), false);
  chef->Items.push_back(other->ref<ItemType>());
  int shelf_trips = 0;
  ChefState last = chef->state();
  StepWatching(k, kFirstTrip + 12.0, [&] {
    if (chef->state() == ChefState::kWalkingToShelf && last != ChefState::kWalkingToShelf) ++shelf_trips;
    last = chef->state();
  });
  EXPECT_GE(shelf_trips, 3) << "the chef is not held at the shelf by food it cannot lay there";
  EXPECT_NE(chef->state(), ChefState::kUnloading);
  EXPECT_EQ(shelf->ItemCount(), 0);
  ASSERT_EQ(chef->Items.size(), 1u) << "it keeps the other kind for that kind's shelf";
  EXPECT_EQ(chef->Items[0].get(), other);
}

// The hands hold kinds 0, 1, 0, 0 and the shelf has two slots. The chef lays the first 0, passes
// over the 1, lays another 0 and is then out of room, leaving 1, 0. Laying from the other end
// would leave 0, 1, so the order of the remaining items is checked too.
TEST(Kitchen, AChefLaysOnlyItsShelfsKindAndStopsWhenTheShelfIsFull) {
  Kitchen k(2);
  k.Source(0, {0.f, 0.f, 0.f}, 4, 0, false);
  ObjectGenerator* shelf = k.Shelf(0, {0.f, 0.f, 3.f}, 2);
  AI_Cheff* chef = k.Chef({0.f, 0.f, 0.f}, 3);
  for (int kind : {0, 1, 0, 0}) {
    ItemType* item = k.Item(kind);
    item->transform().SetParent(&chef->ItemParent->transform(), false);
    chef->Items.push_back(item->ref<ItemType>());
  }
  k.rig.world.Step(kFirstTrip + 4.0);
  EXPECT_EQ(shelf->ItemCount(), 2) << "two slots";
  ASSERT_EQ(chef->Items.size(), 2u);
  EXPECT_EQ(chef->Items[0]->id, 1);
  EXPECT_EQ(chef->Items[1]->id, 0) << "the one that did not fit stays with the chef";
  EXPECT_FALSE(shelf->ChekForEmptySpace());
}

}  // namespace
