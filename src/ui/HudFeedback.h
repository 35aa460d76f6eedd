#pragma once
// Small HUD and scene feedback: the proximity popup, the floating text, an
// object set switch, a turning object and a scrolling texture.
#include <vector>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Text.h"

// Grows `PopUp` as the player comes near the zone's centre.
class ZoomInoutPopup : public ws::Component {
 public:
  static constexpr float kFarDistance = 4.f, kNearDistance = 3.f;
  static constexpr float kShortFarDistance = 3.f, kShortNearDistance = 2.f;
  ws::Ref<ws::GameObject> PopUp;
  float MaxScale = 1.f;
  bool issortdistance = false;

  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;
};

class TaxtANim : public ws::Component {
 public:
  static constexpr float kShowSeconds = 2.f;
  static inline ws::Ref<TaxtANim> instance;  // the last one that came to life
  ws::Ref<ws::Text> Text;
  ws::Vec4 fadeIncolor{1.f, 1.f, 1.f, 1.f};
  ws::Vec4 fadeOutColor{1.f, 1.f, 1.f, 0.f};
  ws::Vec3 startText{1.f};

  void Awake() override;
  void ANimText(const std::string& s);
  void HideText();
};

class EnvironmentHandller : public ws::Component {
 public:
  std::vector<ws::Ref<ws::GameObject>> _ALlObejcts;
  void AllOnObejcts();
  void OffAllObejcts();
};

class RotaterY : public BaseTimingClass {
 public:
  float speed = 90.f;  // degrees per second
  void OnUpdate() override;
};

class UvScroller : public BaseTimingClass {
 public:
  ws::MaterialRef targetMaterial;
  float speedX = 0.f, speedY = 0.f;  // texture units per second
  ws::Vec2 offset{0.f}, initOffset{0.f};

  void Start() override;
  void OnUpdate() override;
  void OnDisable() override;
};
