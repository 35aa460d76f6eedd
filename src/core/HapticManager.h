#pragma once
// Haptic facade: light, medium and heavy impacts while haptics are on and the player has not
// switched vibration off (GameSettings).
#include "core/GenericS.h"

class HapticManager : public GenericS<HapticManager> {
 public:
  bool isHaptic = false;

  void Start() override { isHaptic = true; }
  void lightImpact();
  void mediumImpect();
  void HeavyImpect();
};
