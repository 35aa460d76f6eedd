#include "bot/BotCoffee.h"

#include <limits>
#include <optional>

#include "bot/BotKitchen.h"
#include "bot/BotNearest.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "stations/CTableController.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"
#include "stations/ItemType.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kSeatWithin = 0.3f;   // the seat's zone is small: walk right in
constexpr float kTableWithin = 0.3f;  // stay on the plate until the bar fills
constexpr float kNoteWithin = 0.3f;

// The scene's one coffee counter, while it serves (it wakes when its pad opens the shop).
CoffeeShopManager* Shop() {
  CoffeeShopManager* shop = CoffeeShopManager::instance.get();
  return shop && shop->isActiveAndEnabled() ? shop : nullptr;
}

// A seat whose guest asks for a kind the player carries: walk into its zone.
class ServeTheGuest : public BotGoal {
 public:
  const char* name() const override { return "serve the guest"; }
  float Want(const BotWorld& w) const override { return Seat(w) ? WantOf(BotWant::kServeTheGuest) : kNone; }
  std::optional<BotAim> Aim(const BotWorld& w) const override { return AimAt(w, Seat(w), "", kSeatWithin); }
  double Progress(const BotWorld& w) const override {
    const PlayerController* p = w.player();
    return p ? -static_cast<double>(p->_itemTypes.size()) : 0.0;
  }

 private:
  static CTableVO* Seat(const BotWorld& w) {
    const PlayerController* p = w.player();
    if (!p || p->_itemTypes.empty()) return nullptr;
    return Nearest<CTableVO>(w, "", [p](const CTableVO& s) { return s.FoodActive && CarriesFood(*p, s.id); });
  }
};

// A table its guest has left: stand on its plate until it is laid. Wanted more for each
// passenger waiting in the coffee line, whom the laid table would take.
class ResetATable : public BotGoal {
 public:
  const char* name() const override { return "reset tables"; }
  float Want(const BotWorld& w) const override {
    if (!Table(w)) return kNone;
    const CoffeeShopManager* shop = Shop();
    const float waiting = shop ? static_cast<float>(shop->_AIs.size()) : 0.f;
    return WantOf(BotWant::kResetATable, waiting);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override { return AimAt(w, Table(w), "", kTableWithin); }
  double Progress(const BotWorld& w) const override {
    const CTableController* t = Table(w);
    return t && t->FillImage ? t->FillImage->fillAmount : 0.0;
  }

 private:
  static CTableController* Table(const BotWorld& w) {
    return Nearest<CTableController>(w, "", [](const CTableController& t) { return t.NeedsReset(); });
  }
};

// The nearest note lying on the floor: walk over it.
class PickUpLooseNotes : public BotGoal {
 public:
  const char* name() const override { return "pick up loose notes"; }
  float Want(const BotWorld&) const override {
    CoffeeShopManager* shop = Shop();
    if (!shop) return kNone;
    const size_t notes = shop->LooseNotes().size();
    return notes > 0 ? WantOf(BotWant::kPickUpLooseNotes, static_cast<float>(notes)) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    const ws::GameObject* note = Note(w);
    if (!note) return std::nullopt;
    return BotAim{note->transform().position(), kNoteWithin};
  }
  double Progress(const BotWorld& w) const override { return w.coins(); }

 private:
  static const ws::GameObject* Note(const BotWorld& w) {
    CoffeeShopManager* shop = Shop();
    if (!shop) return nullptr;
    const ws::GameObject* best = nullptr;
    float best_d = std::numeric_limits<float>::max();
    for (const ws::Ref<ws::GameObject>& r : shop->LooseNotes()) {
      const ws::GameObject* note = r.get();
      if (!note) continue;
      const float d = FlatDistance(note->transform().position(), w.playerPosition());
      if (d < best_d) {
        best_d = d;
        best = note;
      }
    }
    return best;
  }
};

}  // namespace

std::unique_ptr<BotGoal> MakeServeTheGuest() { return std::make_unique<ServeTheGuest>(); }
std::unique_ptr<BotGoal> MakeResetATable() { return std::make_unique<ResetATable>(); }
std::unique_ptr<BotGoal> MakePickUpLooseNotes() { return std::make_unique<PickUpLooseNotes>(); }
