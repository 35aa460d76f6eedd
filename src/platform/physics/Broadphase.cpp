#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

constexpr float kCellSize = 2.f;            // metres; about a passenger's reach, a pad's half
constexpr int64_t kMaxCellsPerItem = 1024;  // larger shapes (floors, long zones) skip the grid
constexpr float kCellLimit = 32000.f;       // cells are clamped to ±this (±64 km)
constexpr uint64_t kSolidBit = uint64_t{1} << 31;  // in a sort key: solids after triggers

int32_t CellOf(float v) {
  float c = std::floor(v / kCellSize);
  return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

uint32_t CellKey(int32_t x, int32_t z) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(z);
}

// One integer per entry, so the sort compares a single number: cell, then
// triggers before solids, then item.
uint64_t SortKey(uint32_t cell, bool trigger, int item) {
  return (uint64_t{cell} << 32) | (trigger ? 0 : kSolidBit) | static_cast<uint32_t>(item);
}
uint32_t CellOfKey(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
int ItemOfKey(uint64_t key) { return static_cast<int>(key & (kSolidBit - 1)); }
bool TriggerOfKey(uint64_t key) { return (key & kSolidBit) == 0; }

bool Wanted(const BroadphaseItem& a, const BroadphaseItem& b) {
  return (a.trigger || b.trigger) && a.group != b.group && BoundsOverlap(a.bounds, b.bounds);
}

}  // namespace

void GridBroadphase::FindPairs(const std::vector<BroadphaseItem>& items,
                               std::vector<std::pair<int, int>>* pairs) {
  pairs->clear();
  entries_.clear();
  oversized_.clear();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const Aabb& b = items[static_cast<size_t>(i)].bounds;
    int32_t x0 = CellOf(b.min.x), x1 = CellOf(b.max.x);
    int32_t z0 = CellOf(b.min.z), z1 = CellOf(b.max.z);
    int64_t cells = (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1);
    if (cells > kMaxCellsPerItem) {
      oversized_.push_back(i);
      continue;
    }
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t z = z0; z <= z1; ++z)
        entries_.push_back(SortKey(CellKey(x, z), items[static_cast<size_t>(i)].trigger, i));
  }
  // Within a cell, triggers first: only pairs with a trigger are walked.
  std::sort(entries_.begin(), entries_.end());
  for (size_t start = 0; start < entries_.size();) {
    uint32_t cell = CellOfKey(entries_[start]);
    size_t end = start;
    while (end < entries_.size() && CellOfKey(entries_[end]) == cell) ++end;
    for (size_t i = start; i < end && TriggerOfKey(entries_[i]); ++i) {
      for (size_t j = i + 1; j < end; ++j) {
        int a = ItemOfKey(entries_[i]), b = ItemOfKey(entries_[j]);
        const BroadphaseItem& ia = items[static_cast<size_t>(a)];
        const BroadphaseItem& ib = items[static_cast<size_t>(b)];
        if (!Wanted(ia, ib)) continue;
        // A pair sharing several cells is reported only from the cell holding the
        // low corner of the overlap of their bounds.
        int32_t own_x = CellOf(std::max(ia.bounds.min.x, ib.bounds.min.x));
        int32_t own_z = CellOf(std::max(ia.bounds.min.z, ib.bounds.min.z));
        if (CellKey(own_x, own_z) != cell) continue;
        pairs->emplace_back(std::min(a, b), std::max(a, b));
      }
    }
    start = end;
  }
  // FIXME: oversized shapes are tested against everything; fine for a few floors and walls.
  for (size_t k = 0; k < oversized_.size(); ++k) {
    int a = oversized_[k];
    for (int b = 0; b < static_cast<int>(items.size()); ++b) {
      if (b == a) continue;
      bool b_oversized = std::binary_search(oversized_.begin(), oversized_.end(), b);
      if (b_oversized && b < a) continue;  // that pair is found from b's side
      if (Wanted(items[static_cast<size_t>(a)], items[static_cast<size_t>(b)]))
        pairs->emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  std::sort(pairs->begin(), pairs->end());
}

}  // namespace ws
