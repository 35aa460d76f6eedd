#pragma once
// Small pieces the crowd's step files share.
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

namespace ws {

// Puts `item` into the `count` ranked `items` (room for `most`), ahead of the first it does not
// rank ahead of, and returns the new count: a full list drops its last, and an item ranked no
// better than the last of a full list stays out. Detour's crowd keeps its neighbours, and its
// walkers waiting for a path search or a topology check, this way.
template <typename T, typename Ahead>
int InsertRanked(T* items, int count, int most, const T& item, const Ahead& ahead) {
  int at = count;
  if (count > 0 && ahead(item, items[count - 1])) {
    at = 0;
    while (at < count && ahead(items[at], item)) ++at;
  } else if (count >= most) {
    return count;
  }
  const int moved = std::min(count - at, most - at - 1);
  if (moved > 0) std::copy_backward(items + at, items + at + moved, items + at + moved + 1);
  items[at] = item;
  return std::min(count + 1, most);
}

// Walking a path (not standing, not steered by a velocity of its own).
inline bool FollowsPath(const dtCrowdAgent& a) {
  return a.targetState != DT_CROWDAGENT_TARGET_NONE && a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

}  // namespace ws
