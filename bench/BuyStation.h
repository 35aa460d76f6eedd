#pragma once
// The station as a player finds it who has bought every pad: what the frame benchmarks measure
// (a new station hides most of itself behind its pads).
#include "platform/engine/Scene.h"
#include "progression/UnlockCollecter.h"

namespace bench {

inline void BuyEveryPad(ws::Scene& scene) {
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) pad->BuyOutright();
}

}  // namespace bench
