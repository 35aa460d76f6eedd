#include "platform/navigation/CrowdGrid.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

bool CrowdGrid::Init(int items, float cell_size) {
  if (items <= 0 || !(cell_size > 0.f)) return false;
  inv_cell_size_ = 1.f / cell_size;
  room_ = items;
  added_.reserve(static_cast<size_t>(items));
  added_buckets_.reserve(static_cast<size_t>(items));
  filed_.resize(static_cast<size_t>(items));
  const auto buckets = static_cast<size_t>(NextPowerOfTwo(items));
  bucket_mask_ = static_cast<uint32_t>(buckets - 1);
  ends_.assign(buckets, 0);
  counts_.assign(buckets, 0);
  used_buckets_.clear();
  used_buckets_.reserve(static_cast<size_t>(items));
  Clear();
  return true;
}

int CrowdGrid::CellOf(float v) const { return static_cast<int>(std::floor(v * inv_cell_size_)); }

// Spreads neighbouring cells over the buckets; unsigned, so that far cells wrap rather than overflow.
int CrowdGrid::Bucket(int x, int y) const {
  const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
  return static_cast<int>(h & bucket_mask_);
}

void CrowdGrid::Clear() {
  for (uint32_t b : used_buckets_) counts_[b] = 0;
  used_buckets_.clear();
  added_.clear();
  added_buckets_.clear();
  most_id_ = -1;
  sealed_ = false;
}

// A walker is filed in every cell its box touches, while there is room: once the room is used
// up, later cells (and walkers) are left out, as Detour's grid leaves them.
CrowdGrid::Cells CrowdGrid::CellsOf(float min_x, float min_y, float max_x, float max_y) const {
  return {CellOf(min_x), CellOf(min_y), CellOf(max_x), CellOf(max_y)};
}

void CrowdGrid::Add(uint16_t id, const Cells& cells) {
  if (sealed_) return;  // filed already: the next Clear starts again
  for (int y = cells.y0; y <= cells.y1; ++y) {
    for (int x = cells.x0; x <= cells.x1; ++x) {
      if (static_cast<int>(added_.size()) >= room_) return;
      added_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), id});
      added_buckets_.push_back(static_cast<uint32_t>(Bucket(x, y)));
      most_id_ = std::max(most_id_, static_cast<int>(id));
    }
  }
}

// Only the buckets in use are counted and laid out: a step of a few walkers costs a few entries,
// not the whole table.
void CrowdGrid::Seal() {
  if (sealed_ || counts_.empty()) return;
  for (uint32_t b : added_buckets_)
    if (counts_[b]++ == 0) used_buckets_.push_back(b);
  uint32_t at = 0;
  for (uint32_t b : used_buckets_) {
    ends_[b] = at;  // where the bucket starts, until filing below moves it to its end
    at += counts_[b];
  }
  for (size_t i = added_.size(); i-- > 0;) filed_[ends_[added_buckets_[i]]++] = added_[i];
  sealed_ = true;
}

int CrowdGrid::Query(float min_x, float min_y, float max_x, float max_y, uint16_t* ids, int most,
                     Marks* marks) const {
  if (!sealed_ || most_id_ < 0) return 0;
  if (marks->query_of_.size() <= static_cast<size_t>(most_id_))
    marks->query_of_.resize(static_cast<size_t>(most_id_) + 1, 0u);
  if (++marks->query_ == 0) {  // wrapped: every old mark would look new
    std::fill(marks->query_of_.begin(), marks->query_of_.end(), 0u);
    marks->query_ = 1;
  }
  const uint32_t query = marks->query_;
  uint32_t* seen = marks->query_of_.data();
  const int x0 = CellOf(min_x), y0 = CellOf(min_y), x1 = CellOf(max_x), y1 = CellOf(max_y);
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto b = static_cast<size_t>(Bucket(x, y));
      const uint32_t n_in = counts_[b];
      if (n_in == 0) continue;
      const Entry* end = filed_.data() + ends_[b];
      const Entry* e = end - n_in;
      for (; e != end; ++e) {
        if (e->x != x || e->y != y || seen[e->id] == query) continue;
        if (n >= most) return n;
        seen[e->id] = query;
        ids[n++] = e->id;
      }
    }
  }
  return n;
}

}  // namespace ws
