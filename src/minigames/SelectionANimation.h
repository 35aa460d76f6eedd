#pragma once
// SelectionANimation: a ring marker on the seat board. It jumps to a tile and pulses: blue
// under the passenger just picked, green on where it walks, yellow (for as long as it shows)
// on that passenger's own seat. The tutorial hand uses it only to be put somewhere.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {
class GameObject;
class Image;
}  // namespace ws

class SelectionANimation : public ws::Component {
 public:
  static constexpr ws::Vec4 kBlue{0.f, 0.f, 1.f, 1.f};
  static constexpr ws::Vec4 kGreen{0.f, 1.f, 0.f, 1.f};
  static constexpr ws::Vec4 kYellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kGrowSeconds = 0.6f;
  static constexpr float kPulseSeconds = 0.6f;
  static constexpr int kPulseFadeId = 787;
  static constexpr int kPulseGrowId = 878;

  ws::Ref<ws::Image> ring;
  ws::Ref<ws::Image> CIrcle;
  ws::Vec3 startSCle{1.f};
  bool isHand = false;

  void Awake() override;
  void AnimateRing(ws::GameObject& p);
  void AnimateRing2(ws::GameObject& p);
  void AnimateRing3(ws::GameObject& p);
  void setTutorialHand(ws::GameObject& t);

 private:
  void StopPulse();
  void Place(ws::GameObject& p, const ws::Vec4& color);
  void Pulse(float fade_seconds, int loops, int fade_id, int grow_id);
  bool scale_taken_ = false;
};
