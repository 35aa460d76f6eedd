#pragma once
// Haptic impacts (patterns, not plain vibration). The window front end routes
// them to a game controller's rumble where one is connected; else nothing.
#include <functional>

namespace ws {

enum class HapticImpact { kLight, kMedium, kHeavy };

struct Haptics {
  static void Impact(HapticImpact impact);
  static void SetBackend(std::function<void(HapticImpact)> backend);
  // Impacts requested since the program began, per kind; tests read it.
  static int Count(HapticImpact impact);
};

}  // namespace ws
