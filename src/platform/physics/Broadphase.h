#pragma once
// GridBroadphase: a uniform grid on x–z. Each shape's bounds are filed under the
// cells they cover and candidate pairs come only from shared cells, so a step
// costs about the number of shapes, not its square. The station is flat, so
// height is left to the bounds test.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Shapes.h"

namespace ws {

struct BroadphaseItem {
  Aabb bounds;
  const void* group = nullptr;  // items of one group never pair (colliders of one object)
  bool trigger = false;         // a pair needs at least one trigger
};

class GridBroadphase {
 public:
  // Every (i, j), i < j, whose bounds overlap, from different groups and with at
  // least one trigger, sorted. Bounds must be finite.
  void FindPairs(const std::vector<BroadphaseItem>& items, std::vector<std::pair<int, int>>* pairs);

 private:
  std::vector<uint64_t> entries_;  // one per (cell, item): see SortKey in the .cpp
  std::vector<int> oversized_;
};

}  // namespace ws
