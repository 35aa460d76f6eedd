/*
 * Counts frame costs in buckets and answers rank queries by summing the counts upward until the
 * rank is reached; the median and percentiles are only ranks passed to that walk.
 */
#include "bot/RunReportHistogram.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPercent = 100;
}  // namespace

int FrameCostHistogram::BucketOf(double cost_us) {
  if (cost_us < kExactBelow) return static_cast<int>(cost_us);
  const double steps = std::log2(cost_us / kExactBelow) * kStepsPerDoubling;
  // 2048 µs is one doubling, so 128 steps, and lands in bucket 1024 + 128 = 1152; the min puts
  // costs past the range in the last bucket.
  return std::min(kBuckets - 1, kExactBelow + static_cast<int>(steps));
}

double FrameCostHistogram::ValueOf(int bucket) {
  if (bucket < kExactBelow) return bucket;
  // The bucket's geometric middle.
  const double steps = static_cast<double>(bucket - kExactBelow) + 0.5;
  return kExactBelow * std::exp2(steps / kStepsPerDoubling);
}

void FrameCostHistogram::Add(double cost_us) {
  // Must come before BucketOf, since a NaN or negative cost gives no valid array index.
  if (!std::isfinite(cost_us) || cost_us < 0.0) cost_us = 0.0;
  ++counts_[static_cast<size_t>(BucketOf(cost_us))];
  ++count_;
  max_ = std::max(max_, cost_us);
}

double FrameCostHistogram::AtRank(int64_t rank) const {
  if (count_ == 0) return 0.0;
  rank = std::clamp<int64_t>(rank, 1, count_);
  int64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts_[static_cast<size_t>(b)];
    // The last bucket also takes every cost past the range: the max stands for them.
    if (seen >= rank) return b == kBuckets - 1 ? max_ : std::min(ValueOf(b), max_);
  }
  return max_;
}

double FrameCostHistogram::Median() const {
  if (count_ % 2 == 1) return AtRank(count_ / 2 + 1);
  return (AtRank(count_ / 2) + AtRank(count_ / 2 + 1)) / 2.0;
}

double FrameCostHistogram::Percentile(int percent) const {
  // Rounds the rank up: 99 % of 250 frames gives (24750 + 99) / 100 = 248.
  return AtRank((static_cast<int64_t>(percent) * count_ + kPercent - 1) / kPercent);
}
