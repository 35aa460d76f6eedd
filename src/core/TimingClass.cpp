#include "core/TimingClass.h"

void BaseTimingClass::OnEnable() {
  // Joined once: enabling again must not make the component tick twice a frame.
  if (ticking_) return;
  ticking_ = true;
  TimingClass::OnUpdate.Add(this, &BaseTimingClass::Tick);
}

void BaseTimingClass::OnDestroy() {
  if (!ticking_) return;
  ticking_ = false;
  TimingClass::OnUpdate.Remove(this, &BaseTimingClass::Tick);
}
