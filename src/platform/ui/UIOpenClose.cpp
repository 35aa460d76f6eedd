/*
 * Drives a UI element between two poses through one number, the progress: PlayTo tweens it
 * linearly, and Apply eases it and blends position, scale, rotation and alpha from it. Open,
 * Close, SetToStart and SetToEnd all kill the running tween before they touch the progress, so two
 * tweens never write it at once. The fade goes to a CanvasGroup if there is one, otherwise to
 * graphics whose own alphas are gathered once.
 */
#include "platform/ui/UIOpenClose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace ws {

namespace {

float Mix(float a, float b, float t) { return a * (1.f - t) + b * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return a * (1.f - t) + b * t; }

}  // namespace

void UIOpenClose::Awake() {
  if (startClosed) SetToStart();
}

void UIOpenClose::OnDestroy() { tween_.Kill(); }

void UIOpenClose::Open() { PlayTo(1.f, delay); }

void UIOpenClose::Close() { PlayTo(0.f, 0.f); }

void UIOpenClose::SetToStart() {
  tween_.Kill();
  progress_ = 0.f;
  Apply(progress_);
}

void UIOpenClose::SetToEnd() {
  tween_.Kill();
  progress_ = 1.f;
  Apply(progress_);
}

void UIOpenClose::PlayTo(float target, float wait) {
  tween_.Kill();
  // Scaled by the distance left: with duration 0.3 and progress 0.5, a close takes 0.3 * 0.5 =
  // 0.15 seconds. A negative duration counts as 0.
  float time = std::max(duration, 0.f) * std::fabs(target - progress_);
  // With no time and no wait the pose is set within this call and no tween is made; a wait alone
  // still needs the tween to hold it.
  if (time <= 0.f && wait <= 0.f) {
    progress_ = target;
    Apply(progress_);
    return;
  }
  tween_ = scene()
               .tweens()
               .Value(TweenTarget(this), progress_, target, time,
                      [this](float p) {
                        // Kept current at each step, so a Close or Open that interrupts the tween
                        // starts from where the element stands.
                        progress_ = p;
                        Apply(p);
                      })
               .Ease(Ease::Linear)  // the pose's own ease is applied to the progress
               .Delay(wait)
               .Unscaled(ignoreTimeScale)
               .handle();
}

void UIOpenClose::Apply(float progress) {
  float t = EaseValue(ease, progress);
  if (auto* rt = GetComponent<RectTransform>()) {
    if (animatePosition) rt->anchoredPosition = Mix(startPosition, endPosition, t);
    if (animateScale) rt->scale = Mix(startScale, endScale, t);
    if (animateRotation) rt->rotation = Mix(startRotation, endRotation, t);
  }
  if (animateFade) ApplyFade(Mix(startAlpha, endAlpha, t));
}

void UIOpenClose::ApplyFade(float alpha) {
  if (auto* group = GetComponent<CanvasGroup>()) {
    group->alpha = std::clamp(alpha, 0.f, 1.f);
    return;
  }
  // The own alphas must be read before the first fade writes to them; gathering again later would
  // take faded values for the originals.
  if (!collected_) CollectFaded();
  for (const Faded& f : faded_) {
    Component* c = f.graphic.get();
    if (!c) continue;
    // An image with its own alpha 0.5 under a fade of 0.5 shows 0.25, and returns to 0.5 when the
    // fade reaches 1.
    float a = std::clamp(f.alpha * alpha, 0.f, 1.f);
    if (auto* image = dynamic_cast<Image*>(c)) image->color.a = a;
    else if (auto* text = dynamic_cast<Text*>(c)) text->color.a = a;
  }
}

void UIOpenClose::CollectFaded() {
  collected_ = true;
  faded_.clear();
  for (Image* image : gameObject().GetComponentsInChildren<Image>(true))
    faded_.push_back({image->ref<Component>(), image->color.a});
  for (Text* text : gameObject().GetComponentsInChildren<Text>(true))
    faded_.push_back({text->ref<Component>(), text->color.a});
}

}  // namespace ws
