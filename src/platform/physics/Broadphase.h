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

// Wanted: from different groups, with a trigger among them, bounds overlapping.
bool WantedPair(const BroadphaseItem& a, const BroadphaseItem& b);

class GridBroadphase {
 public:
  // Every (i, j), i < j, whose bounds overlap, from different groups and with at
  // least one trigger, sorted. Bounds must be finite.
  void FindPairs(const std::vector<BroadphaseItem>& items, std::vector<std::pair<int, int>>* pairs);

 private:
  std::vector<uint64_t> entries_;  // one per (cell, item): see SortKey in the .cpp
  std::vector<int> oversized_;
};

// The same grid for items that stay put: filed once, then asked for the items
// a moving one may pair with.
class StaticGrid {
 public:
  // Files `items` (kept by copy) and returns, in `pairs`, their wanted pairs
  // among themselves as FindPairs would.
  void Build(const std::vector<BroadphaseItem>& items, std::vector<std::pair<int, int>>* pairs);
  // Calls fn(j) once for each filed item j that `item` (one not filed) is wanted
  // with, in no particular order.
  template <class Fn>
  void ForEachWanted(const BroadphaseItem& item, Fn fn) const;
  int size() const { return static_cast<int>(items_.size()); }

 private:
  static constexpr uint64_t kSolidBit = uint64_t{1} << 31;  // as in GridBroadphase's sort keys
  struct Range {
    int32_t x0, x1, z0, z1;
    bool oversized;
  };
  static Range CellsOf(const Aabb& b);
  // The filed entries of one cell: [first, last).
  std::pair<size_t, size_t> EntriesOf(int32_t x, int32_t z) const;
  static bool OwnsPair(int32_t x, int32_t z, const Aabb& a, const Aabb& b);

  GridBroadphase grid_;
  std::vector<BroadphaseItem> items_;
  std::vector<uint64_t> entries_;  // sorted as GridBroadphase's
  std::vector<int> oversized_;
  // Each cell's entries [first, last), over the cells the filed items cover
  // (x-major from (cell_x0_, cell_z0_)); empty when that area is too large.
  std::vector<std::pair<uint32_t, uint32_t>> cell_entries_;
  int32_t cell_x0_ = 0, cell_z0_ = 0, cells_x_ = 0, cells_z_ = 0;
};

template <class Fn>
void StaticGrid::ForEachWanted(const BroadphaseItem& item, Fn fn) const {
  Range r = CellsOf(item.bounds);
  if (r.oversized) {
    for (int j = 0; j < size(); ++j)
      if (WantedPair(item, items_[static_cast<size_t>(j)])) fn(j);
    return;
  }
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t z = r.z0; z <= r.z1; ++z) {
      auto [first, last] = EntriesOf(x, z);
      for (size_t k = first; k < last; ++k) {
        int j = static_cast<int>(entries_[k] & (kSolidBit - 1));
        bool trigger = (entries_[k] & kSolidBit) == 0;
        if (!trigger && !item.trigger) break;  // solids come after triggers
        const BroadphaseItem& other = items_[static_cast<size_t>(j)];
        if (WantedPair(item, other) && OwnsPair(x, z, item.bounds, other.bounds)) fn(j);
      }
    }
  }
  for (int j : oversized_)
    if (WantedPair(item, items_[static_cast<size_t>(j)])) fn(j);
}

}  // namespace ws
