#include "core/HapticManager.h"

#include "core/GameSettings.h"
#include "platform/services/Haptics.h"

namespace {
// The facade's own switch and the player's vibration setting must both be on.
bool Allowed(const HapticManager& m) { return m.isHaptic && GameSettings::Current().vibration; }
}  // namespace

void HapticManager::lightImpact() {
  if (Allowed(*this)) ws::Haptics::Impact(ws::HapticImpact::kLight);
}
void HapticManager::mediumImpect() {
  if (Allowed(*this)) ws::Haptics::Impact(ws::HapticImpact::kMedium);
}
void HapticManager::HeavyImpect() {
  if (Allowed(*this)) ws::Haptics::Impact(ws::HapticImpact::kHeavy);
}
