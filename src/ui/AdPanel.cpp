/*
 * Runs one ad at a time as a countdown. Play stores the two callbacks and opens the panel, Update
 * counts down on unscaled time and runs `earned` at zero, and Close hides the panel and passes the
 * outcome to `closed`. playing_ stays true until Close, even after the reward is earned.
 */
#include "ui/AdPanel.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"

void AdPanel::Start() {
  if (ws::Button* close = closeButton.get()) {
    // The listener holds a Ref that it checks on each click, so it does nothing once the panel is
    // gone.
    ws::Ref<AdPanel> self = ref<AdPanel>();
    close->onClick.Add([self] {
      if (AdPanel* panel = self.get()) panel->Close();
    }, this);
  } else {
    ws::Log::Error("AdPanel " + gameObject().name + ": closeButton is empty, an ad could not be closed");
  }
}

void AdPanel::ShowScreen(bool open) {
  UIController* screens = GenericS<UIController>::Find();  // never made for an ad
  if (screens && screens->Find(kScreen)) {
    if (open)
      screens->ShowThisScreen(kScreen);
    else
      screens->HideThisScreen(kScreen);
  } else if (UIScreen* own = GetComponent<UIScreen>()) {
    own->AnimationPenal(open);
  }
}

bool AdPanel::Play(float seconds, std::function<void()> earned, std::function<void(bool)> closed) {
  if (playing_) return false;
  playing_ = true;
  earned_ = false;
  seconds_total_ = seconds;
  seconds_left_ = seconds;
  on_earned_ = std::move(earned);
  on_closed_ = std::move(closed);
  Refresh();
  ShowScreen(true);
  return true;
}

void AdPanel::Update() {
  if (!playing_ || earned_) return;
  seconds_left_ -= scene().clock().unscaled_delta_time;
  if (seconds_left_ <= 0.f) {
    seconds_left_ = 0.f;
    earned_ = true;
    Refresh();
    if (auto earned = std::move(on_earned_)) earned();
    return;
  }
  Refresh();
}

void AdPanel::Close() {
  if (!playing_) return;
  // Cleared before `closed` runs, so that callback may start another ad with Play.
  playing_ = false;
  ShowScreen(false);
  if (!earned_) ws::Log::Info("Ad closed before its end: no reward");
  on_earned_ = nullptr;
  if (auto closed = std::move(on_closed_)) closed(earned_);
}

void AdPanel::Refresh() {
  // Rounded up: 2.1 s left reads 3, and 0 does not appear while time remains.
  if (ws::Text* text = countdownText.get())
    text->text = earned_ ? std::string(kEarnedText)
                         : kCountdownText + std::to_string(static_cast<int>(std::ceil(seconds_left_)));
  if (ws::Text* text = hintText.get()) text->text = earned_ ? kEarnedHint : kWatchingHint;
  // With 5 s in all and 2 s left the bar stands at 0.6. A length of 0 shows it full instead of
  // dividing by zero.
  if (ws::Image* fill = progressFill.get())
    fill->fillAmount = seconds_total_ > 0.f ? 1.f - seconds_left_ / seconds_total_ : 1.f;
}
