#include "core/HapticManager.h"

#include "platform/services/Haptics.h"

void HapticManager::lightImpact() {
  if (isHaptic) ws::Haptics::Impact(ws::HapticImpact::kLight);
}
void HapticManager::mediumImpect() {
  if (isHaptic) ws::Haptics::Impact(ws::HapticImpact::kMedium);
}
void HapticManager::HeavyImpect() {
  if (isHaptic) ws::Haptics::Impact(ws::HapticImpact::kHeavy);
}
