#include "bot/BotAds.h"

#include <algorithm>

#include "bot/BotGoal.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "services/AdManager_Max.h"
#include "services/GameCheats.h"
#include "ui/AdPanel.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kStayPut = 1e6f;  // metres: watching needs no walking

// Where a person taps a button: its middle, in window pixels.
ws::Vec2 MiddleOf(const ws::GameObject& object) {
  const ws::UiPlacement at = ws::UiLayout::PlacementOf(object, ws::Input::ScreenSize());
  return ws::Vec2(at.pixels.x + at.pixels.w * 0.5f, at.pixels.y + at.pixels.h * 0.5f);
}

class WatchTheAd : public BotGoal {
 public:
  const char* name() const override { return "watch the ad"; }
  float Want(const BotWorld& w) const override { return Playing(w) ? WantOf(BotWant::kWatchTheAd) : kNone; }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (!Playing(w)) return std::nullopt;
    return BotAim{w.playerPosition(), kStayPut};
  }
  // The seconds left, then the reward: both move while the ad plays.
  double Progress(const BotWorld& w) const override {
    const AdPanel* panel = Playing(w);
    if (!panel) return 0.0;
    return panel->rewardEarned() ? -1.0 : panel->secondsLeft();
  }
  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    const AdPanel* panel = Playing(w);
    if (!panel || !panel->rewardEarned()) return std::nullopt;
    const ws::Button* close = panel->closeButton.get();
    if (!close) return std::nullopt;
    return MiddleOf(close->gameObject());
  }

 private:
  static const AdPanel* Playing(const BotWorld& w) {
    for (const ws::Ref<AdPanel>& ref : w.All<AdPanel>())
      if (const AdPanel* panel = ref.get(); panel && panel->playing()) return panel;
    return nullptr;
  }
};

class TryTheTestAd : public BotGoal {
 public:
  static constexpr double kFirstTryAt = 120.0;   // seconds into the run: the station is going
  static constexpr double kTryEvery = 600.0;     // seconds between tries

  const char* name() const override { return "try the test ad"; }
  float Want(const BotWorld& w) const override {
    const GameCheats* cheats = Cheats(w);
    if (!cheats || Playing(w)) return kNone;
    const bool open = cheats->m_CheatInterface && cheats->m_CheatInterface->activeSelf();
    return open || (Due(w) && AdReady()) ? WantOf(BotWant::kTryTheTestAd) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (Want(w) <= kNone) return std::nullopt;
    return BotAim{w.playerPosition(), kStayPut};
  }
  double Progress(const BotWorld&) const override { return taps_; }
  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    const GameCheats* cheats = Cheats(w);
    if (!cheats || Playing(w)) return std::nullopt;
    const ws::GameObject* panel = cheats->m_CheatInterface.get();
    const bool open = panel && panel->activeSelf();
    const ws::GameObject* target = nullptr;
    if (!open && Due(w) && AdReady()) {
      target = cheats->toggleTab.get();
    } else if (open && Due(w) && AdReady() && cheats->showAdButton) {
      target = &cheats->showAdButton->gameObject();
      next_try_ = w.now() + kTryEvery;
    } else if (open && cheats->closeButton) {
      target = &cheats->closeButton->gameObject();
    }
    if (!target) return std::nullopt;
    ++taps_;
    return MiddleOf(*target);
  }

 private:
  static const GameCheats* Cheats(const BotWorld& w) {
    for (const ws::Ref<GameCheats>& ref : w.All<GameCheats>())
      if (const GameCheats* cheats = ref.get(); cheats && cheats->toggleTab && cheats->toggleTab->activeSelf())
        return cheats;
    return nullptr;
  }
  static bool Playing(const BotWorld& w) {
    for (const ws::Ref<AdPanel>& ref : w.All<AdPanel>())
      if (const AdPanel* panel = ref.get(); panel && panel->playing()) return true;
    return false;
  }
  static bool AdReady() {
    const AdManager_Max* ads = AdManager_Max::Instance.get();
    return ads && !ads->destroyed() && ads->IsRewardedAdReady();
  }
  bool Due(const BotWorld& w) const { return w.now() >= std::max(kFirstTryAt, next_try_); }

  mutable double next_try_ = 0.0;
  mutable int taps_ = 0;
};

}  // namespace

std::unique_ptr<BotGoal> MakeWatchTheAd() { return std::make_unique<WatchTheAd>(); }
std::unique_ptr<BotGoal> MakeTryTheTestAd() { return std::make_unique<TryTheTestAd>(); }
