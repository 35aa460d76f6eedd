#pragma once
// Small utilities the game shares.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

class Helper {
 public:
  // Money label: clamp to 0..100,000; above 999 as thousands with one decimal and "K".
  static std::string KFormator(float number);
  // Runs `action` once after `seconds` of real time, on a routine of `host`
  // (deactivating or destroying the host's object cancels it).
  static ws::RoutineHandle Execute(ws::Component* host, std::function<void()> action, float seconds);
  // Clamped linear remap of val from current1..current2 onto target1..target2.
  static float Map(float current1, float current2, float target1, float target2, float val);
};
