/*
 * Decides when the bot deals with rewarded ads and which button it presses for them. Both errands
 * aim at the player's own position, so the bot stands still and acts through Tap, whose press
 * AutoplayBot releases on its next tick. The first errand is wanted while an ad plays, and the
 * second gives way until that ad is gone. The second keeps no record of its stage: it works it out
 * afresh from whether the cheat panel is open and a try is due.
 */
#include "bot/BotAds.h"

#include <algorithm>

#include "bot/BotGoal.h"
#include "bot/BotTap.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "services/AdManager_Max.h"
#include "services/GameCheats.h"
#include "ui/AdPanel.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kStayPut = 1e6f;  // metres: watching needs no walking

// The panel an ad plays on now; nothing while no ad plays.
const AdPanel* PlayingPanel(const BotWorld& w) {
  for (const ws::Ref<AdPanel>& ref : w.All<AdPanel>())
    if (const AdPanel* panel = ref.get(); panel && panel->playing()) return panel;
  return nullptr;
}

class WatchTheAd : public BotGoal {
 public:
  const char* name() const override { return "watch the ad"; }
  float Want(const BotWorld& w) const override { return PlayingPanel(w) ? WantOf(BotWant::kWatchTheAd) : kNone; }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (!PlayingPanel(w)) return std::nullopt;
    return BotAim{w.playerPosition(), kStayPut};
  }
  // The seconds left, then the reward: both move while the ad plays.
  double Progress(const BotWorld& w) const override {
    // Choose compares readings for any change, so a falling count is progress too: 5.0, then 4.9,
    // and at last -1.0 once the reward is earned.
    const AdPanel* panel = PlayingPanel(w);
    if (!panel) return 0.0;
    return panel->rewardEarned() ? -1.0 : panel->secondsLeft();
  }
  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    const AdPanel* panel = PlayingPanel(w);
    if (!panel || !panel->rewardEarned()) return std::nullopt;
    return TapPoint(w.scene(), panel->closeButton.get());
  }
};

class TryTheTestAd : public BotGoal {
 public:
  // With next_try_ at 0 the first try is due at 120; a test ad tapped at 130 makes the next one
  // due at 730.
  static constexpr double kFirstTryAt = 120.0;   // seconds into the run: the station is going
  static constexpr double kTryEvery = 600.0;     // seconds between tries

  const char* name() const override { return "try the test ad"; }
  float Want(const BotWorld& w) const override {
    const GameCheats* cheats = Cheats(w);
    if (!cheats || PlayingPanel(w)) return kNone;
    const bool open = cheats->m_CheatInterface && cheats->m_CheatInterface->activeSelf();
    // An open panel is reason enough by itself, so the errand lasts until the panel is closed,
    // even when no try is due.
    return open || (Due(w) && AdManager_Max::RewardedAdReady()) ? WantOf(BotWant::kTryTheTestAd) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (Want(w) <= kNone) return std::nullopt;
    return BotAim{w.playerPosition(), kStayPut};
  }
  double Progress(const BotWorld&) const override { return taps_; }
  std::optional<ws::Vec2> Tap(const BotWorld& w) const override {
    const GameCheats* cheats = Cheats(w);
    if (!cheats || PlayingPanel(w)) return std::nullopt;
    const ws::GameObject* panel = cheats->m_CheatInterface.get();
    const bool open = panel && panel->activeSelf();
    const ws::Button* target = nullptr;
    const bool try_now = Due(w) && AdManager_Max::RewardedAdReady();
    // A closed panel with no try due leaves the target null.
    if (!open && try_now)
      target = cheats->toggleTab->GetComponent<ws::Button>();
    else if (open && try_now)
      target = cheats->showAdButton.get();
    else if (open)
      target = cheats->closeButton.get();
    const std::optional<ws::Vec2> at = TapPoint(w.scene(), target);
    if (!at) return std::nullopt;
    // Moved on at the tap, not at the ad's end, so the next look finds no try due and picks the
    // close button. If no tap point was found, the try stays due.
    if (target == cheats->showAdButton.get()) next_try_ = w.now() + kTryEvery;
    ++taps_;
    return at;
  }

 private:
  static const GameCheats* Cheats(const BotWorld& w) {
    for (const ws::Ref<GameCheats>& ref : w.All<GameCheats>())
      if (const GameCheats* cheats = ref.get(); cheats && cheats->toggleTab && cheats->toggleTab->activeSelf())
        return cheats;
    return nullptr;
  }
  bool Due(const BotWorld& w) const { return w.now() >= std::max(kFirstTryAt, next_try_); }

  // Mutable because Tap is const yet has to remember its tries and taps.
  mutable double next_try_ = 0.0;
  mutable int taps_ = 0;
};

}  // namespace

std::unique_ptr<BotGoal> MakeWatchTheAd() { return std::make_unique<WatchTheAd>(); }
std::unique_ptr<BotGoal> MakeTryTheTestAd() { return std::make_unique<TryTheTestAd>(); }
