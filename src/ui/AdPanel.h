#pragma once
// AdPanel: the full-screen panel a rewarded ad plays on. It covers the whole station (touches
// stop at it) and counts down a few seconds; the reward is earned when the count reaches zero.
// The close button works all along: closing before the end gives no reward. The countdown runs
// on real time, like a video, while the station goes on underneath: staff keep working and
// trains keep their timetable, so watching an ad costs the player nothing but the seconds.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Ui.h"
#include "ui/ScreenType.h"
#include "platform/engine/Registry.h"

class AdPanel : public ws::Listed<AdPanel> {
 public:
  static constexpr ScreenType kScreen = ScreenType::AdPanel;
  static constexpr const char* kCountdownText = "Reward in ";  // followed by the seconds left
  static constexpr const char* kEarnedText = "Reward earned!";
  static constexpr const char* kWatchingHint = "Close now and you get no reward";
  static constexpr const char* kEarnedHint = "Tap X to go back to the station";

  ws::Ref<ws::Text> countdownText;  // the seconds left, large
  ws::Ref<ws::Text> hintText;       // what closing now means
  ws::Ref<ws::Image> progressFill;  // fills as the ad plays
  ws::Ref<ws::Button> closeButton;

  void Start() override;
  void Update() override;

  // Plays an ad of `seconds`: `earned` runs once when the countdown ends, `closed` when the
  // player closes the panel (with whether the reward was earned). Asked while playing, it
  // changes nothing and returns false.
  bool Play(float seconds, std::function<void()> earned, std::function<void(bool earned)> closed);
  // The close button: hides the panel and reports the close. Nothing while no ad plays.
  void Close();

  bool playing() const { return playing_; }
  bool rewardEarned() const { return earned_; }
  float secondsLeft() const { return seconds_left_; }

 private:
  void Refresh();
  void ShowScreen(bool open);

  bool playing_ = false;
  bool earned_ = false;
  float seconds_total_ = 0.f;
  float seconds_left_ = 0.f;
  std::function<void()> on_earned_;
  std::function<void(bool)> on_closed_;
};
