// Buying station upgrades. The pad opens its popup once its bar fills; the errand then taps a
// button like a person would. A popup opened on the way somewhere else is answered too (bought
// when affordable, else closed), so it never stays on screen.
#include "bot/BotUpgrades.h"

#include <limits>
#include <optional>
#include <tuple>

#include "bot/BotPurchases.h"
#include "bot/BotTap.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"
#include "upgrades/UpgradePads.h"
#include "upgrades/UpgradeUIController.h"

namespace {

constexpr float kNone = 0.f;
constexpr int kAdEvery = 4;           // every fourth popup is answered with the ad, when one is ready
constexpr float kStepOffMetres = 2.6f;  // a full bar with no popup: step this far off and back on

bool OnSale(const UpgradePad& pad) {
  return pad.CanUpgrade() && pad.MyCollider && pad.MyCollider->enabled();
}

UpgradeUIController* ShownPopup() {
  UpgradeUIController* popup = UpgradeUIController::Find();
  return popup && popup->shown() ? popup : nullptr;
}

class BuyAnUpgrade : public BotGoal {
 public:
  const char* name() const override { return "buy an upgrade"; }

  float Want(const BotWorld& w) const override {
    if (ShownPopup()) return WantOf(BotWant::kUpgradeUnderWay);
    UpgradePad* pad = UpgradePadToBuy(w);
    if (!pad) return kNone;
    std::optional<FlatBox> box = w.TriggerOf(pad->gameObject());
    const bool on_it = box && w.PlayerInside(*box);
    // Unlock pads come first: no coins go to upgrades while one waits for them.
    if (!on_it && (PadToPay(w) || ShortOfAPad(w))) return kNone;
    return on_it ? WantOf(BotWant::kUpgradeUnderWay) : WantOf(BotWant::kBuyAnUpgrade);
  }

  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (ShownPopup()) return BotAim{w.playerPosition(), 10.f};  // stand still and tap
    UpgradePad* pad = UpgradePadToBuy(w);
    if (!pad) return std::nullopt;
    std::optional<FlatBox> box = w.TriggerOf(pad->gameObject());
    // The bar filled and the popup went (an ad that paid nothing): the pad opens again only
    // after stepping off it.
    if (box && w.PlayerInside(*box) && pad->fill() >= 1.f)
      return BotAim{box->centre() + ws::Vec3(0.f, 0.f, -kStepOffMetres), 0.4f};
    return StandIn(box);
  }

  double Progress(const BotWorld& w) const override {
    const UpgradePad::Purchases& bought = UpgradePad::purchases();
    double fill = 0.0;
    if (UpgradePad* pad = UpgradePadToBuy(w)) fill = pad->fill();
    return (bought.money + bought.ad) * 1000.0 + fill * 100.0 + (ShownPopup() ? 1.0 : 0.0) +
           (w.player() ? w.player()->coinsSpent() : 0);
  }

  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    UpgradeUIController* popup = ShownPopup();
    if (!popup) {
      was_shown_ = false;
      return std::nullopt;
    }
    if (!was_shown_) {  // a new popup: choose how to answer it once
      was_shown_ = true;
      ++popups_;
    }
    const ws::Button* buy = popup->NormalBuyBtn.get();
    const bool can_buy = buy && buy->gameObject().activeInHierarchy() && popup->pad() && popup->pad()->CanUpgrade();
    const bool ad_ready = AdManager_Max::RewardedAdReady();
    const ws::Button* choice = popup->closeBtn.get();
    if (ad_ready && popups_ % kAdEvery == 0)
      choice = popup->PremiumBuyBtn.get();
    else if (can_buy)
      choice = buy;
    return TapPoint(w.scene(), choice);
  }

 private:
  mutable bool was_shown_ = false;
  mutable int popups_ = 0;
};

}  // namespace

UpgradePad* UpgradePadToBuy(const BotWorld& w) {
  const int coins = w.coins();
  UpgradePad* best = nullptr;
  std::tuple<int, float> best_key{std::numeric_limits<int>::max(), 0.f};
  for (const ws::Ref<UpgradePad>& ref : w.All<UpgradePad>()) {
    UpgradePad* pad = ref.get();
    if (!pad || !pad->isActiveAndEnabled() || !OnSale(*pad) || pad->Price() >= coins) continue;
    std::optional<FlatBox> box = w.TriggerOf(pad->gameObject());
    if (!box) continue;
    if (w.PlayerInside(*box)) return pad;  // under way
    const std::tuple<int, float> key{pad->Price(), FlatDistance(box->centre(), w.playerPosition())};
    if (!best || key < best_key) {
      best = pad;
      best_key = key;
    }
  }
  return best;
}

std::unique_ptr<BotGoal> MakeBuyAnUpgrade() { return std::make_unique<BuyAnUpgrade>(); }
