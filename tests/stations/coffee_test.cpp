// The coffee counter and its tables: who the counter calls into its line, what a guest asks
// for, one guest per laid table, and a meal paid with a loose note the player picks up.
#include <gtest/gtest.h>

#include <set>

#include "core/Tags.h"
#include "passengers/CoffAdder.h"
#include "passengers/PassengerRig.h"
#include "passengers/SeatAreaManager.h"
#include "platform/services/Log.h"
#include "stations/CTableController.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"
#include "stations/StationRig.h"
#include "ui/LocalizedText.h"

namespace {

using ws::Vec3;

constexpr double kNoteLanding = 1.2;  // the note's 1 s jump, and a little
constexpr double kNoteFlight = 0.8;   // a loose note's 0.6 s flight home, and a little

struct CoffeeRig : stationtest::Rig {
  std::shared_ptr<passenger_test::PassengerTemplate> passengers =
      std::make_shared<passenger_test::PassengerTemplate>();
  std::shared_ptr<stationtest::CountingTemplate> notes = std::make_shared<stationtest::CountingTemplate>(
      "LooseNote", [](ws::GameObject& o) {
        o.AddComponent<MoneyAnimation>();
        o.AddComponent<ws::BoxCollider>()->isTrigger = true;
      });
  CoffeeShopManager* shop = nullptr;
  CTableController* table = nullptr;
  std::vector<CTableVO*> seats;
  SeatAreaManager* area = nullptr;

  // A counter with a line of `places` at x 20 and one table of `seat_count` seats at x 30.
  explicit CoffeeRig(int places = 3, int seat_count = 2) {
    area = SeatAreaManager::Instance();
    ws::GameObject* counter = scene().CreateObject("Counter");
    counter->transform().SetPosition({20.f, 0.f, 0.f});
    shop = counter->AddComponent<CoffeeShopManager>();
    for (int i = 0; i < places; ++i) {
      ws::GameObject* stand = scene().CreateObject("Stand" + std::to_string(i), &counter->transform());
      stand->transform().SetPosition({20.f, 0.f, 2.f * static_cast<float>(i)});
      shop->StandPositions.push_back(stand->ref());
    }
    ws::GameObject* front = Zone("FrontOfLine", {20.f, 1.f, 0.f});
    front->transform().SetLocalScale({1.f, 2.f, 1.f});
    front->AddComponent<CoffAdder>()->_coffeeShopManager = shop->ref<CoffeeShopManager>();

    // The table's reset zone is its own trigger; each seat's is on the seat.
    ws::GameObject* t = Zone("Table", {30.f, 1.f, 0.f});
    t->transform().SetLocalScale({1.f, 2.f, 1.f});
    table = t->AddComponent<CTableController>();
    table->UiComponent = scene().CreateObject("Reset", &t->transform())->ref();
    table->FillImage = scene().CreateObject("Fill", &t->transform())->AddComponent<ws::Image>()->ref<ws::Image>();
    for (int i = 0; i < seat_count; ++i) {
      const Vec3 at{30.f + (i % 2 == 0 ? -3.f : 3.f), 1.f, 3.f * static_cast<float>(i / 2)};
      ws::GameObject* s = Zone("Seat" + std::to_string(i), at, tags::kCoffeeSeat);
      s->transform().SetLocalScale({1.f, 2.f, 1.f});
      auto* seat = s->AddComponent<CTableVO>();
      seat->isLeft = i % 2 == 0;
      seat->chair = scene().CreateObject("Chair", &s->transform())->ref();
      seat->refT = scene().CreateObject("Food", &s->transform())->ref();
      ws::GameObject* bubble = scene().CreateObject("Bubble", &s->transform());
      seat->Parent = bubble->ref();
      seat->DisplayImage = scene().CreateObject("Icon", &bubble->transform())->AddComponent<ws::Image>()->ref<ws::Image>();
      seat->_SPrites = {"cup", "heart", "check"};
      seat->Money = notes;
      table->_cTableVOs.push_back(seat->ref<CTableVO>());
      seats.push_back(seat);
    }
    world.Frames(2);  // everything starts
  }

  ObjectGenerator* Shelf(int kind) {
    auto* shelf = scene().CreateObject("Shelf" + std::to_string(kind))->AddComponent<ObjectGenerator>();
    shelf->id = kind;
    shop->_InventoryPoints.push_back(shelf->ref<ObjectGenerator>());
    return shelf;
  }

  // A passenger waiting in the seat area, fed already or not.
  AI* Waiting(bool fed) {
    AI* ai = scene().Instantiate(*passengers, {25.f, 0.f, 20.f}, ws::QuatIdentity())->GetComponent<AI>();
    ai->isCoffe = fed;
    area->AddAI(ai);
    return ai;
  }
  bool InLine(const AI* ai) const {
    for (const auto& r : shop->_AIs)
      if (r.get() == ai) return true;
    return false;
  }
  // Walks a passenger to where it is heading, a frame at a time (the zones see it come in).
  void WalkThere(AI* ai) {
    ASSERT_TRUE(ai->end);
    ai->transform().SetPosition(ai->end->transform().position());
    world.Frames(2);
  }
  // The seat the guest was sent to, once the counter has served it.
  CTableVO* SeatOf(const AI* ai) const { return ai->_CtableVO.get(); }

  // A food item of `kind` on the player's stack.
  ItemType* Carry(int kind) {
    ws::GameObject* o = scene().CreateObject("Food" + std::to_string(kind), &player->transform());
    auto* item = o->AddComponent<ItemType>();
    item->id = kind;
    player->_itemTypes.push_back(item->ref<ItemType>());
    return item;
  }

  // A hungry passenger called into the line, registered at its front and seated at the table.
  AI* SeatAGuest() {
    AI* ai = Waiting(false);
    world.Step(2.1);  // "CheckForAvalable" runs
    EXPECT_TRUE(InLine(ai));
    WalkThere(ai);  // into the zone at the front
    world.Step(1.1);  // the serve meter fills
    EXPECT_NE(SeatOf(ai), nullptr) << "sent to a seat";
    if (SeatOf(ai)) WalkThere(ai);
    return ai;
  }
};

TEST(CoffeeCounter, CallsOnlyPassengersWhoHaveNotEaten) {
  CoffeeRig rig;
  rig.Shelf(0);
  AI* fed = rig.Waiting(true);
  rig.world.Step(4.2);  // two calls
  EXPECT_FALSE(rig.InLine(fed)) << "a fed passenger first on the list is passed over";
  AI* hungry = rig.Waiting(false);
  rig.world.Step(2.1);
  EXPECT_TRUE(rig.InLine(hungry));
  EXPECT_FALSE(rig.InLine(fed));
  EXPECT_TRUE(rig.area->CoffeeOpen()) << "the counter with a table says it serves";
}

TEST(CoffeeCounter, AServedGuestIsNeverPulledAgain) {
  CoffeeRig rig;
  rig.Shelf(0);
  rig.area->SetGatesOpen(true);  // a fed passenger then waits in the seat area for a gate
  AI* guest = rig.SeatAGuest();
  ASSERT_TRUE(guest->isCoffe) << "marked at the front of the line";
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat && seat->FoodActive);
  rig.Carry(0);
  rig.PlacePlayer(seat->transform().position());
  rig.world.Step(1.7);  // served, eaten, gone
  ASSERT_FALSE(seat->_AI) << "the seat is free";
  EXPECT_TRUE(std::count(rig.area->_AIs.begin(), rig.area->_AIs.end(), guest->ref<AI>()))
      << "back in the seat area";
  rig.world.Step(6.5);  // three more calls
  EXPECT_FALSE(rig.InLine(guest));
  EXPECT_TRUE(rig.shop->_AIs.empty());
}

TEST(CoffeeCounter, TheZoneRegistersOnlyThoseInTheLineOncePerVisit) {
  CoffeeRig rig;
  rig.area->SetGatesOpen(true);
  AI* marked = rig.Waiting(true);  // marked already: still registered, or the line would stand
  marked->GOTOCoffeLine();
  ASSERT_TRUE(rig.InLine(marked));
  AI* passer_by = rig.Waiting(true);
  passer_by->transform().SetPosition({20.f, 0.f, 0.f});  // crosses the zone, not in the line
  rig.world.Frames(2);
  rig.WalkThere(marked);
  rig.world.Frames(2);
  marked->transform().SetPosition({25.f, 0.f, 20.f});  // out, and in again
  rig.world.Frames(2);
  rig.WalkThere(marked);
  ASSERT_EQ(rig.shop->_AIsConected.size(), 1u);
  EXPECT_EQ(rig.shop->_AIsConected.front().get(), marked);
}

TEST(CoffeeCounter, NobodyStandsInTheLineForGoodWithNoTableLaid) {
  CoffeeRig rig;
  rig.Shelf(0);
  rig.SeatAGuest();  // the only table is taken
  AI* waiting = rig.Waiting(false);
  AI* behind = rig.Waiting(false);
  rig.world.Step(4.2);
  ASSERT_TRUE(rig.InLine(waiting) && rig.InLine(behind));
  rig.WalkThere(waiting);
  rig.world.Step(60.0);
  EXPECT_TRUE(rig.InLine(waiting)) << "a minute is not too long";
  rig.world.Step(32.0);
  EXPECT_FALSE(rig.InLine(waiting));
  EXPECT_TRUE(rig.shop->_AIsConected.empty());
  EXPECT_LT(waiting->BranchWait(), 0.f) << "its branch wait stops in the security waiting area";
  EXPECT_FALSE(rig.InLine(behind)) << "called 2 s later, gone 2 s later";
}

TEST(CoffeeCounter, IsForgottenWithItsWorldSoALaterTableJoinsNoCounter) {
  { CoffeeRig ended; }  // the scene goes whole, its components never destroyed one by one
  EXPECT_FALSE(CoffeeShopManager::instance) << "the counter of a world that ended";
  stationtest::Rig next;
  ws::ScopedLogCapture log;
  next.scene().CreateObject("Table")->AddComponent<CTableController>();
  next.world.Frames(1);
  const std::vector<std::string> errors = log.Lines(ws::LogLevel::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("found no coffee counter to join"), std::string::npos) << errors[0];
}

TEST(CoffeeRequests, OnlyKindsTheRegisteredShelvesSell) {
  CoffeeRig rig;
  rig.Shelf(2);  // out of id order, kind 1 sold nowhere
  rig.Shelf(0);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(rig.shop->DrawRequest());
  EXPECT_EQ(drawn, (std::set<int>{0, 2}));

  AI* guest = rig.SeatAGuest();
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat);
  EXPECT_TRUE(seat->FoodActive);
  EXPECT_TRUE(seat->id == 0 || seat->id == 2);
  EXPECT_EQ(seat->DisplayImage->icon, seat->_SPrites[static_cast<size_t>(seat->id)]);
  EXPECT_TRUE(seat->Parent->activeSelf()) << "the bubble shows";
}

TEST(CoffeeRequests, NoShelfNoRequestUntilOneRegisters) {
  CoffeeRig rig;
  EXPECT_EQ(rig.shop->DrawRequest(), -1);
  AI* guest = rig.SeatAGuest();
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat);
  EXPECT_TRUE(seat->isOcupied) << "the guest sits";
  EXPECT_FALSE(seat->FoodActive);
  EXPECT_FALSE(seat->Parent->activeSelf()) << "no bubble without a kind to ask for";
  rig.Shelf(1);
  rig.world.Step(2.1);
  EXPECT_TRUE(seat->FoodActive) << "it asks once a shelf sells something";
  EXPECT_EQ(seat->id, 1);
}

TEST(CoffeeTables, ATableOfFourSeatsTakesOneGuestPerReset) {
  CoffeeRig rig(3, 4);
  rig.Shelf(0);
  AI* first = rig.SeatAGuest();
  AI* second = rig.Waiting(false);
  rig.world.Step(2.1);
  ASSERT_TRUE(rig.InLine(second));
  rig.WalkThere(second);
  rig.world.Step(5.0);
  EXPECT_EQ(rig.SeatOf(second), nullptr) << "three free seats, but the table is promised";

  // Served and gone: the table needs laying before the next guest.
  rig.Carry(0);
  rig.PlacePlayer(rig.SeatOf(first)->transform().position());
  rig.world.Step(1.7);
  EXPECT_TRUE(rig.table->NeedsReset());
  EXPECT_TRUE(rig.table->UiComponent->activeSelf()) << "its bar shows";
  rig.world.Step(3.0);
  EXPECT_EQ(rig.SeatOf(second), nullptr);

  rig.PlacePlayer({30.f, 1.f, 0.f});  // on the table's plate: 0.2 s, then 50 steps
  rig.world.Step(0.9);
  EXPECT_TRUE(rig.table->NeedsReset()) << "not full yet";
  rig.world.Step(0.5);
  EXPECT_FALSE(rig.table->NeedsReset());
  EXPECT_EQ(rig.shop->tally.tables_reset, 1);
  rig.PlayerAway();
  rig.world.Step(1.1);
  EXPECT_NE(rig.SeatOf(second), nullptr) << "the laid table takes the next guest";
}

TEST(CoffeeTables, AGuestLeftWithoutFoodGetsUpUnpaidAndFreesTheTable) {
  CoffeeRig rig;
  rig.Shelf(0);
  AI* guest = rig.SeatAGuest();
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat && seat->FoodActive);
  rig.world.Step(CTableVO::kFoodPatience - 1.0);
  EXPECT_EQ(seat->_AI.get(), guest) << "still waiting";
  rig.world.Step(1.5);
  EXPECT_FALSE(seat->_AI);
  EXPECT_FALSE(seat->FoodActive);
  EXPECT_FALSE(seat->Parent->activeSelf());
  EXPECT_TRUE(rig.table->NeedsReset());
  EXPECT_EQ(rig.notes->built, 0) << "nothing paid";
  EXPECT_EQ(rig.shop->tally.meals_served, 0);
}

TEST(CoffeeMeal, PaidWithALooseNoteThePlayerPicksUpForTwoCoins) {
  CoffeeRig rig;
  rig.Shelf(0);
  rig.Shelf(1);
  AI* guest = rig.SeatAGuest();
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat && seat->FoodActive);
  const int other = seat->id == 0 ? 1 : 0;
  ItemType* wrong = rig.Carry(other);
  ItemType* right = rig.Carry(seat->id);
  ItemType* spare = rig.Carry(seat->id);

  rig.PlacePlayer(seat->transform().position());
  rig.world.Frames(2);
  EXPECT_FALSE(seat->FoodActive) << "served";
  ASSERT_EQ(rig.player->_itemTypes.size(), 2u) << "the first of its kind from the bottom went";
  EXPECT_EQ(rig.player->_itemTypes[0].get(), wrong);
  EXPECT_EQ(rig.player->_itemTypes[1].get(), spare);
  EXPECT_FLOAT_EQ(spare->transform().localPosition().y, wrong->transform().localPosition().y + 0.025f)
      << "the stack closes up";
  EXPECT_EQ(right->transform().parent(), &seat->refT->transform()) << "the food is on the table";
  EXPECT_FALSE(seat->Parent->activeSelf());
  rig.PlayerAway();

  rig.world.Step(1.6);  // the guest gets up
  ASSERT_EQ(rig.notes->built, 1);
  ws::GameObject* note = rig.scene().Find("LooseNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->tag, tags::kLooseNote);
  EXPECT_TRUE(seat->refT->transform().children().empty()) << "the meal is cleared";
  EXPECT_TRUE(guest->isCoffe) << "fed, off to the seat area";
  rig.world.Step(kNoteLanding);
  const Vec3 at = note->transform().position();
  const Vec3 from = seat->transform().position();
  const float side = seat->isLeft ? from.x - at.x : at.x - from.x;
  EXPECT_GE(side, 1.5f);
  EXPECT_LE(side, 2.f);
  EXPECT_LE(std::abs(at.z - from.z), 3.f);

  const int before = rig.player->coin();
  rig.PlacePlayer({at.x, 1.f, at.z});
  rig.world.Step(kNoteFlight);
  EXPECT_EQ(rig.player->coin(), before + 2);
  EXPECT_EQ(rig.shop->tally.meals_served, 1);
  EXPECT_EQ(rig.shop->tally.guests_seated, 1);
}

TEST(CoffeeTables, TheChairTurnsOnlyAboutItsUprightAxis) {
  CoffeeRig rig;
  rig.Shelf(0);
  ws::GameObject* chair = rig.seats[0]->chair.get();
  chair->transform().SetLocalEulerAngles({10.f, 0.f, 5.f});
  rig.world.Step(2.1);  // the start pose is stored
  AI* guest = rig.SeatAGuest();
  CTableVO* seat = rig.SeatOf(guest);
  ASSERT_TRUE(seat);
  ws::Transform& c = seat->chair->transform();
  c.SetLocalEulerAngles({10.f, 0.f, 5.f});
  rig.Carry(seat->id);
  rig.PlacePlayer(seat->transform().position());
  rig.world.Step(1.9);  // eaten, pushed (0.2 s)
  const Vec3 e = c.localEulerAngles();
  EXPECT_NEAR(e.x, 10.f, 0.01f);
  EXPECT_NEAR(e.z, 5.f, 0.01f);
  const float turn = e.y > 180.f ? e.y - 360.f : e.y;
  EXPECT_GE(turn, -25.f);
  EXPECT_LE(turn, 24.f);
  EXPECT_NEAR(turn, std::round(turn), 0.01f) << "whole degrees";
}

}  // namespace
