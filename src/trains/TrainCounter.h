#pragma once
// TrainCounter: the panel counting down the time until the platform's train
// is back, as minutes and seconds ("0:20").
#include <string>

#include "core/TimingClass.h"
#include "platform/engine/Ref.h"

namespace ws {
class Text;
class UIOpenClose;
}  // namespace ws

class TrainCounter : public BaseTimingClass {
 public:
  static constexpr int kSecondsPerMinute = 60;

  ws::Ref<ws::Text> TimerText;
  ws::Ref<ws::UIOpenClose> panel;  // the panel's open/close animation
  float timeToDisplay = 0.f;
  float timeRemaining = 0.f;
  float currentTime = 0.f;
  bool isTimerON = false;

  void Start() override;
  void OnUpdate() override;
  void StartTime(float seconds);
  void HideTime();
  void resetTime();

  // "m:ss" of a time left in seconds.
  static std::string Format(float seconds);

 private:
  float Now() const;
  void DisplayTime(float seconds);
};
