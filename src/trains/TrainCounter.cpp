/*
 * Counts down from the seconds given to StartTime and closes the panel at the end. Each update
 * derives the remainder from the clock time stored at the start, so frame length adds no drift.
 */
#include "trains/TrainCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"

// Negative time shows as zero and fractions are dropped: 65.9 gives 1 minute and 5 seconds,
// "1:05".
std::string TrainCounter::Format(float seconds) {
  const float left = std::max(seconds, 0.f);
  const int minutes = static_cast<int>(std::floor(left / kSecondsPerMinute));
  const int secs =
      static_cast<int>(std::floor(std::fmod(left, static_cast<float>(kSecondsPerMinute))));
  return std::to_string(minutes) + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
}

float TrainCounter::Now() const { return static_cast<float>(scene().clock().time); }

void TrainCounter::Start() {
  if (panel) panel->SetToStart();  // closed until a train leaves
}

void TrainCounter::OnUpdate() {
  if (!isTimerON) return;
  // The update that reaches zero still displays "0:00"; the next one hides the panel.
  if (timeRemaining > 0.f) {
    timeRemaining = timeToDisplay - (Now() - currentTime);
    DisplayTime(timeRemaining);
  } else {
    HideTime();
  }
}

void TrainCounter::StartTime(float seconds) {
  timeRemaining = Now();
  currentTime = Now();
  timeToDisplay = seconds;
  isTimerON = true;
  DisplayTime(seconds);
  if (panel) panel->Open();
}

void TrainCounter::HideTime() {
  isTimerON = false;
  if (panel) panel->Close();
  resetTime();
}

void TrainCounter::resetTime() {
  timeRemaining = Now();
  currentTime = Now();
}

void TrainCounter::DisplayTime(float seconds) {
  if (TimerText) TimerText->text = Format(seconds);
}
