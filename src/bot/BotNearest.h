#pragma once
// The errands' shared ways of choosing a station and where to stand at it.
#include <limits>
#include <optional>
#include <string>

#include "bot/BotGoal.h"
#include "bot/BotWorld.h"
#include "platform/engine/Component.h"

// The station of kind T whose zone is nearest the player, among those `ok` accepts.
template <class T, class Ok>
T* Nearest(const BotWorld& w, const std::string& tag, Ok ok) {
  T* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const ws::Ref<T>& ref : w.All<T>()) {
    T* item = ref.get();
    if (!item || !ok(*item)) continue;
    std::optional<ws::Vec3> at = w.ZoneOf(item->gameObject(), tag);
    if (!at) continue;
    float d = FlatDistance(*at, w.playerPosition());
    if (d < best_d) {
      best_d = d;
      best = item;
    }
  }
  return best;
}

// Stand in the zone of `station` (or its trigger tagged `tag`), within `within` metres.
inline std::optional<BotAim> AimAt(const BotWorld& w, const ws::Component* station,
                                   const std::string& tag, float within) {
  if (!station) return std::nullopt;
  std::optional<ws::Vec3> at = w.ZoneOf(station->gameObject(), tag);
  if (!at) return std::nullopt;
  return BotAim{*at, within};
}
