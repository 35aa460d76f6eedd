#pragma once
// The UI open/close tween of the screens: one element between a start pose (closed) and an
// end pose (open) — anchored position, scale, rotation, and a fade of the element and its
// children — over its own duration. Open() plays forward to the end pose, Close() backward to
// the start pose, each from wherever the element stands (a close halfway through an opening
// takes half the time). The way back retraces the way out: the ease is applied to the
// progress, not restarted.
//
// The delay holds only the opening; a close starts at once, so it ends after Duration(), which
// is what a screen waits before it switches its canvas off.
//
// Scale and rotation are the RectTransform's own, so the engine's transform tweens (punches,
// pulses) still add on top. The fade drives the element's CanvasGroup when it has one,
// otherwise the alpha of every Image and Text on it and below it (each keeps its own alpha,
// scaled by the fade).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace ws {

class UIOpenClose : public Component {
 public:
  bool animatePosition = false;
  Vec2 startPosition{0.f};
  Vec2 endPosition{0.f};
  bool animateScale = true;
  Vec2 startScale{0.f};
  Vec2 endScale{1.f};
  bool animateRotation = false;
  float startRotation = 0.f;  // degrees
  float endRotation = 0.f;
  bool animateFade = false;
  float startAlpha = 0.f;
  float endAlpha = 1.f;
  float duration = 0.3f;  // seconds
  float delay = 0.f;      // seconds before an opening starts
  Ease ease = kDefaultEase;
  bool ignoreTimeScale = false;
  // Put the element at its start pose when it wakes, ready to open.
  bool startClosed = true;

  void Open();
  void Close();
  float Duration() const { return duration; }
  // The authoring commands: straight to a pose, stopping any tween.
  void SetToStart();
  void SetToEnd();

  // 0 at the start pose, 1 at the end pose.
  float progress() const { return progress_; }
  bool playing() const { return tween_.active(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Faded {
    Ref<Component> graphic;  // an Image or a Text
    float alpha = 1.f;       // its own alpha, before the fade
  };
  void PlayTo(float target, float wait);
  void Apply(float progress);
  void ApplyFade(float alpha);
  void CollectFaded();

  float progress_ = 0.f;
  TweenHandle tween_;
  std::vector<Faded> faded_;
  bool collected_ = false;
};

}  // namespace ws
