#pragma once
// ArowIndicator: sits on the player's arrow and points it at the tutorial's target while the
// target is more than 5 m away; within that the arrow hides.
#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ArowIndicator : public BaseTimingClass {
 public:
  ws::Ref<ws::GameObject> Target;         // set by the tutorial; empty = nothing to point at
  ws::Ref<ws::GameObject> childObject;    // the arrow that is shown and turned
  static constexpr float kHideWithin = 5.f;  // metres: close enough to see the target itself

  // Every frame on the shared tick: show and turn the arrow toward Target, or hide it nearby.
  void OnUpdate() override;
};
