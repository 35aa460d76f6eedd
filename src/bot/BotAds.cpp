#include "bot/BotAds.h"

#include "bot/BotGoal.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "ui/AdPanel.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kStayPut = 1e6f;  // metres: watching needs no walking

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
    const ws::UiPlacement at = ws::UiLayout::PlacementOf(close->gameObject(), ws::Input::ScreenSize());
    return ws::Vec2(at.pixels.x + at.pixels.w * 0.5f, at.pixels.y + at.pixels.h * 0.5f);
  }

 private:
  static const AdPanel* Playing(const BotWorld& w) {
    for (const ws::Ref<AdPanel>& ref : w.All<AdPanel>())
      if (const AdPanel* panel = ref.get(); panel && panel->playing()) return panel;
    return nullptr;
  }
};

}  // namespace

std::unique_ptr<BotGoal> MakeWatchTheAd() { return std::make_unique<WatchTheAd>(); }
