// Paying pads and emptying the cash machine. A pad takes its coins while the player stands on
// its square; the cash machine pays while the player stands on its plate. Both only ask the bot
// to stand still inside a zone, so the aim is the zone's middle, well inside it.
#include "bot/BotPurchases.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "money/ATMMachine.h"
#include "platform/engine/GameObject.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kStandWithin = 0.3f;   // how close to a zone's middle the player stops
constexpr float kInsideShare = 0.5f;   // and never farther than this share of its half side
constexpr int kAtmWorthAWalk = 20;     // coins in the cash machine that are worth the walk

std::optional<FlatBox> Square(const BotWorld& w, const UnlockCollecter& pad) {
  return w.TriggerOf(pad.gameObject());
}

bool Shown(const UnlockCollecter& pad) { return !pad.isUnlock && pad.Count() > 0; }


// Walks onto the pad it can pay and stands there until the pad is bought.
class PayAPad : public BotGoal {
 public:
  const char* name() const override { return "pay a pad"; }
  float Want(const BotWorld& w) const override {
    UnlockCollecter* pad = PadToPay(w);
    if (!pad) return kNone;
    std::optional<FlatBox> box = Square(w, *pad);
    return box && w.PlayerInside(*box) ? WantOf(BotWant::kPayAPadUnderWay) : WantOf(BotWant::kPayAPad);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    UnlockCollecter* pad = PadToPay(w);
    return pad ? StandIn(Square(w, *pad)) : std::nullopt;
  }
  // Coins paid in: the wait before a pad takes its first coin is shorter than a stall.
  double Progress(const BotWorld& w) const override { return w.player() ? w.player()->coinsSpent() : 0; }
};

// The cash machine with the most in it, open and holding enough to be worth the walk: stand on
// its plate until it pays, then leave it be while it fills again. One that does not pay within a
// few seconds of standing there is left be as long.
class UseTheAtm : public BotGoal {
 public:
  const char* name() const override { return "use the cash machine"; }
  float Want(const BotWorld& w) const override {
    Watch(w);
    ATMMachine* atm = Pick(w);
    if (!atm) return kNone;
    std::optional<FlatBox> plate = w.TriggerOf(atm->gameObject());
    if (plate && w.PlayerInside(*plate)) return WantOf(BotWant::kUseTheAtmUnderWay);
    return WantOf(BotWant::kUseTheAtm, static_cast<float>(atm->amount()));
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    ATMMachine* atm = Pick(w);
    return atm ? StandIn(w.TriggerOf(atm->gameObject())) : std::nullopt;
  }
  double Progress(const BotWorld& w) const override { return w.coins(); }

 private:
  // The machine's own refill pace, back up to worth the walk.
  static constexpr double kRefillSeconds =
      static_cast<double>(ATMMachine::kRefillSeconds) * kAtmWorthAWalk / ATMMachine::kRefillUnit;
  static constexpr double kPaysWithinSeconds = 5.0;  // the meter fills in under two; notes fly

  bool Resting(const BotWorld& w, ATMMachine& atm) const {
    auto found = resting_until_.find(atm.ref<ATMMachine>().weak());
    return found != resting_until_.end() && found->second > w.now();
  }
  ATMMachine* Pick(const BotWorld& w) const {
    ATMMachine* best = nullptr;
    for (const ws::Ref<ATMMachine>& ref : w.All<ATMMachine>()) {
      ATMMachine* atm = ref.get();
      if (!atm || !atm->isOpen() || atm->amount() < kAtmWorthAWalk || Resting(w, *atm) ||
          !w.TriggerOf(atm->gameObject()))
        continue;
      if (!best || atm->amount() > best->amount()) best = atm;
    }
    return best;
  }
  // Follows the visit to the plate the player stands on: paid (coins rose) or not paying.
  void Watch(const BotWorld& w) const {
    ATMMachine* here = nullptr;
    for (const ws::Ref<ATMMachine>& ref : w.All<ATMMachine>()) {
      std::optional<FlatBox> plate = ref ? w.TriggerOf(ref->gameObject()) : std::nullopt;
      if (plate && w.PlayerInside(*plate)) here = ref.get();
    }
    if (here != on_plate_.get()) {
      on_plate_ = here ? here->ref<ATMMachine>() : ws::Ref<ATMMachine>();
      entered_at_ = w.now();
      coins_at_entry_ = w.coins();
      return;
    }
    if (!here) return;
    if (w.coins() > coins_at_entry_ || w.now() - entered_at_ > kPaysWithinSeconds)
      resting_until_[here->ref<ATMMachine>().weak()] = w.now() + kRefillSeconds;
  }

  // The visit under way, and the machines left be until a time.
  mutable ws::Ref<ATMMachine> on_plate_;
  mutable double entered_at_ = 0.0;
  mutable int coins_at_entry_ = 0;
  mutable std::map<std::weak_ptr<ATMMachine>, double, std::owner_less<std::weak_ptr<ATMMachine>>> resting_until_;
};

}  // namespace

std::optional<BotAim> StandIn(const std::optional<FlatBox>& box) {
  if (!box) return std::nullopt;
  return BotAim{box->centre(), std::min(kStandWithin, box->halfSide() * kInsideShare)};
}

UnlockCollecter* PadToPay(const BotWorld& w) {
  const int coins = w.coins();
  UnlockCollecter* best = nullptr;
  int best_price = std::numeric_limits<int>::max();
  float best_distance = std::numeric_limits<float>::max();
  for (const ws::Ref<UnlockCollecter>& ref : w.All<UnlockCollecter>()) {
    UnlockCollecter* pad = ref.get();
    if (!pad || !Shown(*pad) || pad->Count() > coins) continue;
    std::optional<FlatBox> box = Square(w, *pad);
    if (!box) continue;
    if (w.PlayerInside(*box)) return pad;  // under way: a cheaper one is for after
    const float distance = FlatDistance(box->centre(), w.playerPosition());
    if (pad->Count() < best_price || (pad->Count() == best_price && distance < best_distance)) {
      best = pad;
      best_price = pad->Count();
      best_distance = distance;
    }
  }
  return best;
}

bool ShortOfAPad(const BotWorld& w) {
  bool shown = false;
  for (const ws::Ref<UnlockCollecter>& ref : w.All<UnlockCollecter>()) {
    const UnlockCollecter* pad = ref.get();
    shown = shown || (pad && Shown(*pad) && Square(w, *pad));
  }
  return shown && !PadToPay(w);
}

std::unique_ptr<BotGoal> MakePayAPad() { return std::make_unique<PayAPad>(); }
std::unique_ptr<BotGoal> MakeUseTheAtm() { return std::make_unique<UseTheAtm>(); }
