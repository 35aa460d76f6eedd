// Buying the player's own upgrades. The kiosk's plate opens the upgrade screen like a pad: the
// bot stands in its middle until the screen shows, then taps like a person would, one button at
// a time, waiting for the screen to settle between taps.
#include "bot/BotCounter.h"

#include <optional>

#include "bot/BotGoal.h"
#include "bot/BotPurchases.h"
#include "bot/BotTap.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"
#include "staff/HirePad.h"
#include "ui/UIScreen.h"
#include "upgrades/PlayerAndAIUpgrade.h"
#include "upgrades/UpgradeButtonVO.h"
#include "upgrades/UpgradeCounter.h"

namespace {

constexpr float kNone = 0.f;
constexpr double kTapSettleSeconds = 0.6;  // the screen's open and close take 0.3 s: look again after
constexpr int kAdEvery = 3;                // one purchase in three by ad, when an ad is ready
constexpr float kStepOff = 2.6f;           // metres in front of the plate's middle: off it
constexpr float kOffWithin = 0.4f;
constexpr float kStayPut = 1e6f;           // metres: tapping needs no walking
constexpr float kShownAlpha = 0.5f;        // a screen this opaque can be read and tapped

UpgradeCounter* Counter(const BotWorld& w) {
  for (const ws::Ref<UpgradeCounter>& ref : w.All<UpgradeCounter>()) {
    UpgradeCounter* counter = ref.get();
    if (counter && counter->isOpen() && counter->MyCollider && counter->MyCollider->isActiveAndEnabled())
      return counter;
  }
  return nullptr;
}

PlayerAndAIUpgrade* Screen(const BotWorld& w) {
  const auto& all = w.All<PlayerAndAIUpgrade>();
  return all.empty() ? nullptr : all.front().get();
}

bool Shown(const PlayerAndAIUpgrade* screen) {
  const UIScreen* panel = screen ? screen->GetComponent<UIScreen>() : nullptr;
  return panel && panel->shown() && ws::UiLayout::GroupAlpha(screen->gameObject()) >= kShownAlpha;
}

struct Pick {
  UpgradeButtonVO* row = nullptr;
  int price = 0;
};

// The bot buys the player's own levels (the report follows them); the runners' rows it leaves to
// a person.
bool Buys(const PlayerAndAIUpgrade::Row& r) { return r.id == UpgradeButtonVO::kPlayerRow; }

// The cheapest of those rows the coins cover (the screen's order breaks ties: speed first).
std::optional<Pick> Affordable(const BotWorld& w, const PlayerAndAIUpgrade& screen) {
  std::optional<Pick> best;
  for (const PlayerAndAIUpgrade::Row& r : screen.Rows()) {
    if (!Buys(r)) continue;
    UpgradeButtonVO* row = r.row.get();
    std::optional<int> price = row ? row->NextPrice(r.id, r.pad) : std::nullopt;
    if (!price || *price > w.coins()) continue;
    if (!best || *price < best->price) best = Pick{row, *price};
  }
  return best;
}

bool AnyLeft(const PlayerAndAIUpgrade& screen) {
  for (const PlayerAndAIUpgrade::Row& r : screen.Rows())
    if (const UpgradeButtonVO* row = r.row.get(); Buys(r) && row && row->NextPrice(r.id, r.pad)) return true;
  return false;
}

int LevelsBought(const BotWorld& w) {
  const PlayerController* player = w.player();
  return player && player->_playerVo ? player->_playerVo->SpeedLevel + player->_playerVo->capacityLevel : 0;
}

int StaffHired(const BotWorld& w) {
  int hired = 0;
  for (const ws::Ref<HirePad>& ref : ws::Registry<HirePad>::All(w.scene()))
    if (const HirePad* pad = ref.get(); pad && pad->IsBought()) ++hired;
  return hired;
}

// A level is worth the walk: affordable, and no unlock pad waits for the coins.
bool Worth(const BotWorld& w) {
  const PlayerAndAIUpgrade* screen = Screen(w);
  return Counter(w) && screen && Affordable(w, *screen) && !PadToPay(w) && !ShortOfAPad(w);
}

class UpgradeAtTheCounter : public BotGoal {
 public:
  const char* name() const override { return "upgrade at the counter"; }
  float Want(const BotWorld& w) const override {
    if (Shown(Screen(w))) return WantOf(BotWant::kUpgradeAtTheCounterUnderWay);
    asked_ad_ = false;  // the screen is shut: the next visit may ask again
    UpgradeCounter* counter = Counter(w);
    if (!counter || !Worth(w)) return kNone;
    std::optional<FlatBox> plate = w.TriggerOf(counter->gameObject());
    const bool waiting_on_plate = plate && w.PlayerInside(*plate) && counter->fill() < 1.f;
    return WantOf(waiting_on_plate ? BotWant::kUpgradeAtTheCounterUnderWay : BotWant::kUpgradeAtTheCounter);
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (Shown(Screen(w))) return BotAim{w.playerPosition(), kStayPut};
    UpgradeCounter* counter = Counter(w);
    if (!counter) return std::nullopt;
    std::optional<FlatBox> plate = w.TriggerOf(counter->gameObject());
    if (!plate) return std::nullopt;
    // The plate opened the screen already this visit: off it first, to stand on it afresh.
    if (w.PlayerInside(*plate) && counter->fill() >= 1.f)
      return BotAim{plate->centre() + ws::Vec3(0.f, 0.f, -kStepOff), kOffWithin};
    return StandIn(plate);
  }
  double Progress(const BotWorld& w) const override {
    const UpgradeCounter* counter = Counter(w);
    return (w.player() ? w.player()->coinsSpent() : 0) + taps_ + (counter ? counter->fill() : 0.f);
  }
  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    PlayerAndAIUpgrade* screen = Screen(w);
    if (!Shown(screen) || w.now() - last_tap_ < kTapSettleSeconds) return std::nullopt;
    std::optional<ws::Vec2> at;
    if (std::optional<Pick> pick = Affordable(w, *screen)) {
      const bool by_ad = !asked_ad_ && purchases_ % kAdEvery == kAdEvery - 1 && AdManager_Max::RewardedAdReady();
      at = TapPoint(w.scene(), (by_ad ? pick->row->_videoBtn : pick->row->_CostBtn).get());
      if (at) {
        asked_ad_ = asked_ad_ || by_ad;
        ++purchases_;
      }
    } else {
      at = TapPoint(w.scene(), screen->closeBtn.get());
    }
    if (at) {
      last_tap_ = w.now();
      ++taps_;
    }
    return at;
  }

 private:

  mutable double last_tap_ = -1e9;
  mutable int taps_ = 0;
  mutable int purchases_ = 0;
  mutable bool asked_ad_ = false;  // this visit asked for an ad: money or close from here on
};

}  // namespace

bool CounterComesFirst(const BotWorld& w) {
  const PlayerAndAIUpgrade* screen = Screen(w);
  return Counter(w) && screen && AnyLeft(*screen) && LevelsBought(w) < StaffHired(w);
}

std::unique_ptr<BotGoal> MakeUpgradeAtTheCounter() { return std::make_unique<UpgradeAtTheCounter>(); }
