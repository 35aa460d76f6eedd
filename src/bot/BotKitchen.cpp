#include "bot/BotKitchen.h"

#include <algorithm>

#include "bot/BotGoal.h"
#include "bot/BotNearest.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "core/Tags.h"
#include "player/PlayerController.h"
#include "stations/CTableVO.h"
#include "stations/ItemType.h"
#include "stations/ObjectGenerator.h"

namespace {

constexpr float kPlateWithin = 0.4f;  // on the shelf's plate, where its meter fills

// A guest sits at this seat and its bubble asks for food.
bool GuestWaits(const ws::Ref<CTableVO>& seat) { return seat && seat->FoodActive && seat->_AI; }

int FoodCarried(const PlayerController& p) {
  return static_cast<int>(std::count_if(p._itemTypes.begin(), p._itemTypes.end(),
                                        [](const ws::Ref<ItemType>& item) { return bool(item); }));
}

class StockFood : public BotGoal {
 public:
  const char* name() const override { return "stock food"; }
  float Want(const BotWorld& w) const override {
    return Shelf(w) ? WantOf(BotWant::kStockFood, static_cast<float>(Waiting(w))) : 0.f;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Shelf(w), tags::kShelf, kPlateWithin);
  }
  double Progress(const BotWorld& w) const override {
    const PlayerController* p = w.player();
    const ObjectGenerator* shelf = Shelf(w);
    return (p ? FoodCarried(*p) : 0) + (shelf ? shelf->PickUpFill() : 0.f);
  }

 private:
  // Guests waiting for a kind the player lacks.
  static int Waiting(const BotWorld& w) {
    const PlayerController* p = w.player();
    if (!p) return 0;
    int waiting = 0;
    for (const ws::Ref<CTableVO>& seat : w.All<CTableVO>())
      if (GuestWaits(seat) && !CarriesFood(*p, seat->id)) ++waiting;
    return waiting;
  }

  // The nearest shelf holding food of a kind some seated guest waits for and the player lacks;
  // none while the player's hands have no room for food.
  static ObjectGenerator* Shelf(const BotWorld& w) {
    const PlayerController* p = w.player();
    if (!p || FoodCarried(*p) >= p->Capacity) return nullptr;
    const auto& seats = w.All<CTableVO>();
    return Nearest<ObjectGenerator>(w, tags::kShelf, [&](ObjectGenerator& shelf) {
      if (!shelf.isCoffeStack || shelf.ItemCount() == 0 || CarriesFood(*p, shelf.id)) return false;
      return std::any_of(seats.begin(), seats.end(), [&](const ws::Ref<CTableVO>& seat) {
        return GuestWaits(seat) && seat->id == shelf.id;
      });
    });
  }
};

}  // namespace

std::unique_ptr<BotGoal> MakeStockFood() { return std::make_unique<StockFood>(); }

bool CarriesFood(const PlayerController& p, int kind) {
  return std::any_of(p._itemTypes.begin(), p._itemTypes.end(),
                     [kind](const ws::Ref<ItemType>& item) { return item && item->id == kind; });
}
