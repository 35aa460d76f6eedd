#pragma once
// The station as a player finds it who has bought every pad (and, for the staffed frame, hired
// every role): what the frame benchmarks measure (a new station hides most of itself behind its
// pads).
#include "platform/engine/Scene.h"
#include "progression/UnlockCollecter.h"
#include "staff/HirePad.h"

namespace bench {

inline void BuyEveryPad(ws::Scene& scene) {
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) pad->BuyOutright();
}

// Every role hired at once on every pad whose station can take the worker (call after the pads
// are bought, so the hire pads are out).
// Returns how many were hired.
inline int HireEveryRole(ws::Scene& scene) {
  int hired = 0;
  for (HirePad* pad : scene.FindObjectsOfType<HirePad>(true)) {
    if (pad->IsBought() || !pad->CanServe()) continue;
    pad->HireCall();
    ++hired;
  }
  return hired;
}

}  // namespace bench
