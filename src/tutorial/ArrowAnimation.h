#pragma once
// ArrowAnimation: the arrow bobbing above a place the tutorial wants the player to go. Each
// time it is shown it starts from the place it first stood, with the first bob a second later.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class ArrowAnimation : public ws::Component {
 public:
  static constexpr float kFirstBobDelay = 1.f;
  static constexpr float kBobHeight = 0.5f;
  static constexpr float kBobSeconds = 1.f;
  static constexpr int kBobVibrato = 1;
  static constexpr float kBobElasticity = 1.f;
  static constexpr int kBobTweenId = 58;

  ws::Vec3 startPOs{0.f};   // local position when first shown
  bool isLocation = false;  // startPOs has been taken

  void OnEnable() override;
  void OnDisable() override;
  // One bob; its end starts the next.
  void PunchAnim();
};
