/*
 * Draws one door for a new passenger; a dead door yields null, with no second draw.
 */
#include "passengers/EntryPoint.h"

#include "platform/services/Random.h"

ws::Transform* EntryPoint::GetEntryPoint() const {
  if (positions.empty()) return nullptr;
  const auto& pick = positions[static_cast<size_t>(
      ws::Random::Range(0, static_cast<int>(positions.size())))];
  return pick ? &pick->transform() : nullptr;
}
