#pragma once
// FrameCostHistogram: every frame's cost, in a fixed number of buckets, so a run of any length
// keeps the same few kilobytes. Costs below kExactBelow microseconds fall into 1 µs buckets (a
// whole-microsecond cost comes back exactly); above, each doubling is cut into kStepsPerDoubling
// buckets (about 0.5 % wide). The largest cost is kept exactly.
#include <array>
#include <cstdint>

class FrameCostHistogram {
 public:
  static constexpr int kExactBelow = 1024;        // µs; 1 µs buckets up to here
  static constexpr int kStepsPerDoubling = 128;
  static constexpr int kDoublings = 22;           // 1024 µs · 2^22: over an hour per frame
  static constexpr int kBuckets = kExactBelow + kStepsPerDoubling * kDoublings;

  // A negative or non-finite cost counts as 0.
  void Add(double cost_us);
  int64_t count() const { return count_; }
  double max() const { return max_; }
  // The cost at 1-based `rank` in ascending order (clamped to 1..count); 0 when empty.
  double AtRank(int64_t rank) const;
  // The middle cost (the mean of the two middle ones for an even count).
  double Median() const;
  // Nearest rank: the smallest cost that at least `percent` % of the frames do not exceed.
  double Percentile(int percent) const;

 private:
  static int BucketOf(double cost_us);
  static double ValueOf(int bucket);

  std::array<int64_t, kBuckets> counts_{};
  int64_t count_ = 0;
  double max_ = 0.0;
};
