/*
 * Puts a coloured ring on a tile and pulses its circle with two tweens, a fade to clear and a
 * growth in scale. The AnimateRing variants stop earlier tweens, then restore place, colour and
 * size, then start the new pulse, because the tweens leave alpha and scale changed.
 */
#include "minigames/SelectionANimation.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kNoId = 0;
constexpr int kOnce = 1;
}  // namespace

void SelectionANimation::Awake() {
  // The flag keeps a later Awake from saving a scale that a pulse has already changed.
  if (isHand || scale_taken_) return;
  if (CIrcle) startSCle = CIrcle->transform().localScale();
  scale_taken_ = true;
}

void SelectionANimation::Place(ws::GameObject& p, const ws::Vec4& color) {
  transform().SetPosition(p.transform().position());
  if (ring) ring->color = color;
  if (CIrcle) {
    CIrcle->color = color;
    CIrcle->transform().SetLocalScale(startSCle);
  }
  gameObject().SetActive(true);
}

void SelectionANimation::Pulse(float fade_seconds, int loops, int fade_id, int grow_id) {
  ws::Image* circle = CIrcle.get();
  if (!circle) return;
  ws::Ref<ws::Image> c = CIrcle;
  // The lambdas hold their own Ref and test it on each call, reading 0 and writing nothing once it
  // is empty.
  auto& fade = ws::tw::To<float>(
                   c, [c] { return c ? c->color.a : 0.f; },
                   [c](float a) {
                     if (c) c->color.a = a;
                   },
                   0.f, fade_seconds)
                   .Ease(ws::Ease::InSine);
  auto& grow = ws::tw::Scale(circle->gameObject(), ws::Vec3(1.f), kGrowSeconds);
  if (loops != kOnce) {
    fade.Loops(loops);
    grow.Loops(loops);
  }
  if (fade_id != kNoId) fade.Id(fade_id);
  if (grow_id != kNoId) grow.Id(grow_id);
}

void SelectionANimation::StopPulse() {
  if (!CIrcle) return;
  // The fade was started on the image and the growth on its game object, so each is killed through
  // its own target.
  ws::tw::KillTweensOf(static_cast<const void*>(CIrcle.get()));
  ws::tw::KillTweensOf(CIrcle->gameObject());
}

void SelectionANimation::AnimateRing(ws::GameObject& p) {
  StopPulse();
  Place(p, kBlue);
  Pulse(kFadeSeconds, kOnce, kNoId, kNoId);
}

void SelectionANimation::AnimateRing2(ws::GameObject& p) {
  StopPulse();
  Place(p, kGreen);
  Pulse(kFadeSeconds, kOnce, kNoId, kNoId);
}

void SelectionANimation::AnimateRing3(ws::GameObject& p) {
  // This pulse loops forever, so a repeat call must end the earlier loop, found by its ids.
  ws::tw::KillTweens(kPulseFadeId);
  ws::tw::KillTweens(kPulseGrowId);
  Place(p, kYellow);
  Pulse(kPulseSeconds, ws::kLoopForever, kPulseFadeId, kPulseGrowId);
}

void SelectionANimation::setTutorialHand(ws::GameObject& t) {
  gameObject().SetActive(true);
  transform().SetPosition(t.transform().position());
}
