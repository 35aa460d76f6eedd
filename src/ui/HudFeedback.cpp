/*
 * Holds separate scene components that share no state with one another. The popup follows the
 * player's distance from inside a trigger, the text shows itself and hides through a timed call,
 * and the object set is switched as a whole. The turning object and the scrolling texture advance
 * a little on each tick, in step with the time passed.
 */
#include "ui/HudFeedback.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

void ZoomInoutPopup::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  ws::GameObject* popup = PopUp.get();
  if (!popup) return;
  float d = ws::Distance(transform().position(), other.transform().position());
  float far = issortdistance ? kShortFarDistance : kFarDistance;
  float near = issortdistance ? kShortNearDistance : kNearDistance;
  // Both differences are negative between the two distances, so t grows as the player comes
  // closer. With far 4 and near 3, d = 3.5 gives -0.5 / -1 = 0.5, half of MaxScale; beyond 4 it is
  // 0, within 3 it is 1.
  float t = std::clamp((d - far) / (near - far), 0.f, 1.f);
  popup->transform().SetLocalScale(ws::Vec3(MaxScale * t));
}

void ZoomInoutPopup::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (ws::GameObject* popup = PopUp.get()) popup->transform().SetLocalScale(ws::Vec3(0.f));
}

void TaxtANim::Awake() {
  if (auto* t = Text.get()) {
    startText = t->transform().localScale();
    t->gameObject().SetActive(false);
  }
  instance = ref<TaxtANim>();
}

void TaxtANim::ANimText(const std::string& s) {
  auto* t = Text.get();
  if (!t) return;
  t->transform().SetLocalScale(startText);
  t->text = s;
  t->gameObject().SetActive(true);
  Invoke("HideText", kShowSeconds, [this] { HideText(); });
}

void TaxtANim::HideText() {
  // Drops the pending timed call, so hiding early leaves none behind to cut a later text short.
  CancelInvoke("HideText");
  if (auto* t = Text.get()) {
    t->gameObject().SetActive(false);
    t->transform().SetLocalScale(startText);
  }
}

void EnvironmentHandller::AllOnObejcts() {
  for (auto& o : _ALlObejcts)
    if (auto* g = o.get()) g->SetActive(true);
}

void EnvironmentHandller::OffAllObejcts() {
  for (auto& o : _ALlObejcts)
    if (auto* g = o.get()) g->SetActive(false);
}

// At 90 degrees per second a tick of 0.02 s turns 1.8 degrees.
void RotaterY::OnUpdate() { transform().Rotate({0.f, speed * ws::Time::deltaTime(), 0.f}); }

void UvScroller::Start() {
  if (targetMaterial) offset = initOffset = targetMaterial->texture_offset;
}

void UvScroller::OnUpdate() {
  // The shared tick reaches disabled components too; a disabled scroller holds
  // the material at its first offset until it is enabled again.
  if (!isActiveAndEnabled() || !targetMaterial) return;
  offset += ws::Vec2(speedX, speedY) * ws::Time::deltaTime();
  targetMaterial->texture_offset = offset;
}

void UvScroller::OnDisable() {
  if (targetMaterial) targetMaterial->texture_offset = initOffset;
}
