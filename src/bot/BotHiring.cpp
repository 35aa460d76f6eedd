// Hiring staff. A hire pad takes its coins while the player stands on its square, like an unlock
// pad, so the errand is the same: walk onto the pad and stand in its middle until it is paid.
#include "bot/BotHiring.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <optional>

#include "bot/BotCounter.h"
#include "bot/BotPurchases.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"
#include "staff/HirePad.h"

namespace {

constexpr float kNone = 0.f;


bool ForHire(const HirePad& pad) {
  return HirePad::HiringOpen() && !pad.IsBought() && pad.Count() > 0 && pad.CanServe() && pad.MyCollider &&
         pad.MyCollider->enabled();
}

class HireStaff : public BotGoal {
 public:
  const char* name() const override { return "hire staff"; }
  float Want(const BotWorld& w) const override {
    HirePad* pad = HirePadToPay(w);
    if (!pad) return kNone;
    std::optional<FlatBox> box = w.TriggerOf(pad->gameObject());
    const bool on_it = box && w.PlayerInside(*box);
    // The station comes first: no coins go to staff while an unlock pad waits for them, nor
    // while the upgrade kiosk has its turn.
    if (!on_it && (PadToPay(w) || ShortOfAPad(w) || CounterComesFirst(w))) return kNone;
    return on_it ? WantOf(BotWant::kHireUnderWay) : WantOf(BotWant::kHireStaff);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    HirePad* pad = HirePadToPay(w);
    return pad ? StandIn(w.TriggerOf(pad->gameObject())) : std::nullopt;
  }
  double Progress(const BotWorld& w) const override { return w.player() ? w.player()->coinsSpent() : 0; }
};

}  // namespace

HirePad* HirePadToPay(const BotWorld& w) {
  const int coins = w.coins();
  // A role nobody does yet comes before a second of one already at work.
  std::map<std::string_view, int> hired;
  for (const ws::Ref<HirePad>& ref : w.All<HirePad>())
    if (const HirePad* pad = ref.get(); pad && pad->IsBought()) ++hired[pad->RoleName()];
  HirePad* best = nullptr;
  std::tuple<int, int, float> best_key{std::numeric_limits<int>::max(), 0, 0.f};
  for (const ws::Ref<HirePad>& ref : w.All<HirePad>()) {
    HirePad* pad = ref.get();
    if (!pad || !ForHire(*pad) || pad->Count() > coins) continue;
    std::optional<FlatBox> box = w.TriggerOf(pad->gameObject());
    if (!box) continue;
    if (w.PlayerInside(*box)) return pad;  // under way: another one is for after
    const std::tuple<int, int, float> key{hired[pad->RoleName()], pad->Count(),
                                          FlatDistance(box->centre(), w.playerPosition())};
    if (!best || key < best_key) {
      best = pad;
      best_key = key;
    }
  }
  return best;
}

std::unique_ptr<BotGoal> MakeHireStaff() { return std::make_unique<HireStaff>(); }
