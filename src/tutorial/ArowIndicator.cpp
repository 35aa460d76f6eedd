/*
 * Measures from this object, not from the arrow child, and hides the arrow at exactly kHideWithin
 * too; without a target the arrow keeps its last state.
 */
#include "tutorial/ArowIndicator.h"

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

void ArowIndicator::OnUpdate() {
  ws::GameObject* target = Target.get();
  ws::GameObject* arrow = childObject.get();
  if (!target || !arrow) return;
  const ws::Vec3 goal = target->transform().position();
  if (ws::Distance(transform().position(), goal) > kHideWithin) {
    arrow->SetActive(true);
    arrow->transform().LookAt(goal);
  } else {
    arrow->SetActive(false);
  }
}
