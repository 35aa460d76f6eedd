/*
 * Sends a note to the player in one of three ways, which differ in their start, final scale and
 * pay. Coins are paid in the callback handed to the flight, not at pickup; the VIP route hands
 * over none.
 */
#include "money/MoneyAnimation.h"

#include "core/SoundManager.h"
#include "money/NoteFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Haptics.h"
#include "platform/services/Random.h"

void MoneyAnimation::aniateCoin(ws::Transform* from) {
  randomF = money::DrawFlightSeconds(kMinFlight, kMaxFlight);
  // With no source given, the note bursts from where it lies.
  ws::Vec3 burst_from = from ? from->position() : transform().position();
  money::FlyHome(gameObject(), &burst_from, randomF, kHomeScale, [] { money::Pay(kPileNotePay); });
}

void MoneyAnimation::CollectEMoney() {
  ws::Haptics::Impact(ws::HapticImpact::kLight);
  SoundManager::Cue(&SoundManager::playMoneCollectionSound);
  // Switched off before the flight so the moving note cannot be touched and collected again.
  if (ws::Collider* c = GetComponent<ws::Collider>()) c->SetEnabled(false);
  money::HomeIn(gameObject(), transform().localScale() / kLooseShrink, kLooseSeconds,
                [] { money::Pay(kLooseNotePay); });
}

void MoneyAnimation::collectVIpMoney() {
  ws::Haptics::Impact(ws::HapticImpact::kLight);
  HomeLikeVip();
}

void MoneyAnimation::COmpliteANimation() {
  // Detached first, so the old parent no longer carries the note during the random wait.
  transform().SetParent(nullptr, true);
  Invoke("HomeLikeVip", ws::Random::Range(kSettleMin, kSettleMax), [this] { HomeLikeVip(); });
}

void MoneyAnimation::HomeLikeVip() {
  // Shown only: these notes pay nothing.
  if (ws::Collider* c = GetComponent<ws::Collider>()) c->SetEnabled(false);
  money::HomeIn(gameObject(), transform().localScale() * kVipShrink, kLooseSeconds, nullptr);
}
