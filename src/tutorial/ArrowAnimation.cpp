/*
 * Runs an endless bob as a chain: a delayed first call, then each finished punch starts the next,
 * until disabling cancels both the timer and the tween.
 */
#include "tutorial/ArrowAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kBobTimer = "PunchAnim";
}  // namespace

void ArrowAnimation::OnEnable() {
  // Taken only once, so a later showing cannot adopt a shifted position as its start.
  if (!isLocation) {
    startPOs = transform().localPosition();
    isLocation = true;
  }
  ws::Ref<ArrowAnimation> self = ref<ArrowAnimation>();
  Invoke(kBobTimer, kFirstBobDelay, [self] {
    if (ArrowAnimation* arrow = self.get()) arrow->PunchAnim();
  });
}

void ArrowAnimation::OnDisable() {
  CancelInvoke(kBobTimer);
  // Only this arrow's bob stops: other arrows on screen keep bobbing.
  ws::tw::KillTweensOf(gameObject());
  // Comes after the kill, so no running punch can move the arrow off its start again.
  transform().SetLocalPosition(startPOs);
}

void ArrowAnimation::PunchAnim() {
  ws::Ref<ArrowAnimation> self = ref<ArrowAnimation>();
  ws::tw::PunchPosition(gameObject(), {0.f, kBobHeight, 0.f}, kBobSeconds, kBobVibrato,
                        kBobElasticity)
      .Id(kBobTweenId)
      .OnComplete([self] {
        if (ArrowAnimation* arrow = self.get(); arrow && arrow->isActiveAndEnabled())
          arrow->PunchAnim();
      });
}
