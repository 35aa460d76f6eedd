#pragma once
// Camera helpers of the scene: the tilt zone that swings the follow camera
// between its two views, a follower, the shared close-up camera, and a timed
// close-up shot of one object's own camera.
#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"

class CamTiltController : public BaseTimingClass {
 public:
  static constexpr float kSwitchDistance = 1.6f;   // past the zone's centre on x
  static constexpr float kTiltSeconds = 0.9f;
  static constexpr int kRotateTweenId = 8;
  static constexpr int kOffsetTweenId = 9;
  static inline const ws::Vec3 kNormalView{45.f, -32.9f, 0.f};
  static inline const ws::Vec3 kSteepView{60.f, -20.f, 0.f};
  static constexpr float kNormalOffsetX = 8.1f;
  static constexpr float kSteepOffsetX = 3.7f;

  bool isChnageCam = false;
  ws::Ref<ws::GameObject> player;
  ws::Ref<ws::Camera> cineCam;
  ws::Ref<ws::Camera> cineTransposer;  // the camera whose follow offset is tweened
  float distance = 0.f;
  float myFloat = 0.f;

  void OnTriggerEnter(ws::Collider& other) override;
  void OnUpdate() override;
  void CHnageCam(bool isNOrmal);
};

class CamFollower : public BaseTimingClass {
 public:
  ws::Ref<ws::GameObject> CamTrasn;
  bool isFollow = true;
  void OnUpdate() override;
  void StartFollow(bool on) { isFollow = on; }
};

class GlobalAnimCam : public ws::Component {
 public:
  static inline ws::Ref<GlobalAnimCam> instnace;
  ws::Ref<ws::GameObject> Cam;

  void Awake() override { instnace = ref<GlobalAnimCam>(); }
  void animCam(ws::Transform& t);
  void OffCam();
};

// A close-up shot: `delay` seconds from now `cam` takes over from the player's follow camera for
// `seconds`, then the follow camera comes back. Timed on the player (always awake) under the
// timer name `timer`, so the object shown may go to sleep meanwhile; skipped while a mini-game
// holds the camera.
void PlayCloseUp(ws::Ref<ws::GameObject> cam, float delay, float seconds, const char* timer);
