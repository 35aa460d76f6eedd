#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

constexpr float kCellSize = 2.f;            // metres; about a passenger's reach, a pad's half
constexpr int64_t kMaxCellsPerItem = 1024;  // larger shapes (floors, long zones) skip the grid
constexpr float kCellLimit = 32000.f;       // cells are clamped to ±this (±64 km)
constexpr uint64_t kSolidBit = uint64_t{1} << 31;  // in a sort key: solids after triggers
constexpr int64_t kMaxCellTable = int64_t{1} << 16;  // cells; a wider static area is searched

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

bool Wanted(const BroadphaseItem& a, const BroadphaseItem& b) { return WantedPair(a, b); }

}  // namespace

bool WantedPair(const BroadphaseItem& a, const BroadphaseItem& b) {
  return (a.trigger || b.trigger) && a.group != b.group && BoundsOverlap(a.bounds, b.bounds);
}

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

StaticGrid::Range StaticGrid::CellsOf(const Aabb& b) {
  Range r{CellOf(b.min.x), CellOf(b.max.x), CellOf(b.min.z), CellOf(b.max.z), false};
  r.oversized = (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.z1} - r.z0 + 1) > kMaxCellsPerItem;
  return r;
}

// A pair sharing several cells is owned by the cell holding the low corner of
// the overlap of their bounds, as in GridBroadphase.
bool StaticGrid::OwnsPair(int32_t x, int32_t z, const Aabb& a, const Aabb& b) {
  return CellOf(std::max(a.min.x, b.min.x)) == x && CellOf(std::max(a.min.z, b.min.z)) == z;
}

std::pair<size_t, size_t> StaticGrid::EntriesOf(int32_t x, int32_t z) const {
  if (!cell_entries_.empty()) {
    int32_t dx = x - cell_x0_, dz = z - cell_z0_;
    if (dx < 0 || dz < 0 || dx >= cells_x_ || dz >= cells_z_) return {0, 0};
    return cell_entries_[static_cast<size_t>(dx) * static_cast<size_t>(cells_z_) +
                         static_cast<size_t>(dz)];
  }
  uint64_t cell = CellKey(x, z);
  auto first = std::lower_bound(entries_.begin(), entries_.end(), cell << 32);
  auto last = std::upper_bound(first, entries_.end(), (cell << 32) | 0xffffffffu);
  return {static_cast<size_t>(first - entries_.begin()),
          static_cast<size_t>(last - entries_.begin())};
}

void StaticGrid::Build(const std::vector<BroadphaseItem>& items,
                       std::vector<std::pair<int, int>>* pairs) {
  items_ = items;
  entries_.clear();
  oversized_.clear();
  for (int i = 0; i < size(); ++i) {
    const BroadphaseItem& item = items_[static_cast<size_t>(i)];
    Range r = CellsOf(item.bounds);
    if (r.oversized) {
      oversized_.push_back(i);
      continue;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
      for (int32_t z = r.z0; z <= r.z1; ++z)
        entries_.push_back(SortKey(CellKey(x, z), item.trigger, i));
  }
  std::sort(entries_.begin(), entries_.end());
  grid_.FindPairs(items_, pairs);

  // A table of each cell's entries, so a lookup costs no search.
  cell_entries_.clear();
  bool any = false;
  int32_t x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  for (const BroadphaseItem& item : items_) {
    Range r = CellsOf(item.bounds);
    if (r.oversized) continue;
    x0 = any ? std::min(x0, r.x0) : r.x0;
    x1 = any ? std::max(x1, r.x1) : r.x1;
    z0 = any ? std::min(z0, r.z0) : r.z0;
    z1 = any ? std::max(z1, r.z1) : r.z1;
    any = true;
  }
  if (!any || (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1) > kMaxCellTable) return;
  cell_x0_ = x0;
  cell_z0_ = z0;
  cells_x_ = x1 - x0 + 1;
  cells_z_ = z1 - z0 + 1;
  cell_entries_.assign(static_cast<size_t>(cells_x_) * static_cast<size_t>(cells_z_), {0, 0});
  for (size_t first = 0; first < entries_.size();) {
    uint32_t cell = CellOfKey(entries_[first]);
    size_t last = first;
    while (last < entries_.size() && CellOfKey(entries_[last]) == cell) ++last;
    // Cells are clamped well inside 16 bits, so the key gives them back.
    int32_t x = static_cast<int16_t>(cell >> 16), z = static_cast<int16_t>(cell & 0xffffu);
    cell_entries_[static_cast<size_t>(x - x0) * static_cast<size_t>(cells_z_) +
                  static_cast<size_t>(z - z0)] = {static_cast<uint32_t>(first),
                                                  static_cast<uint32_t>(last)};
    first = last;
  }
}

}  // namespace ws
