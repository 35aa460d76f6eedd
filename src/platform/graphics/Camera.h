#pragma once
// Cameras are switched by activating their objects: the live camera is the
// most recently activated one that is still active, and the view blends to it
// (ease in-out, about a second). A follow camera keeps a follow offset from
// its target, in world space.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class Camera : public Component {
 public:
  float fieldOfView = 40.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 400.f;
  int priority = 0;  // among cameras activated in the same frame, the higher wins
  // Follow camera: when set, the camera stands at target + followOffset each
  // LateUpdate (its rotation is its own; tilt zones tween it).
  Ref<GameObject> follow;
  Vec3 followOffset{0.f, 10.f, -8.f};
  float followDamping = 0.f;  // 0: rigid; else seconds to catch up

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // When this camera last became active (for choosing the live one).
  uint64_t activation_serial() const { return activation_serial_; }

 private:
  uint64_t activation_serial_ = 0;
};

// The view the player sees: the live camera, blended from the previous one.
struct CameraView {
  Vec3 position{0.f, 10.f, -10.f};
  Quat rotation = QuatIdentity();
  float fieldOfView = 40.f;
  float nearClip = 0.3f;
  float farClip = 400.f;
};

class CameraBrain {
 public:
  static constexpr float kBlendSeconds = 1.f;
  // Picks the live camera and advances the blend; called once per frame after LateUpdate.
  static void Update(float unscaled_delta);
  static Camera* Live();
  static const CameraView& View();
  static bool Blending();
  static void Reset();  // a new scene
};

}  // namespace ws
