#include "platform/services/Random.h"

#include <algorithm>
#include <limits>

namespace ws {
namespace {

// Floats are drawn from the top 24 bits: exactly as many as a float's mantissa holds, so every
// step of the grid is representable and both ends of [0, 1] can come up.
constexpr int kFloatBits = 24;
constexpr std::uint64_t kFloatSteps = (1ULL << kFloatBits) - 1;

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the whole state, which must not be all zero.
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomGenerator::NextBits() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

int RandomGenerator::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
  // Redraw the few values past the last whole multiple of span so every outcome is equally
  // likely.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t leftover = (kMax % span + 1) % span;
  std::uint64_t bits = NextBits();
  while (leftover != 0 && bits > kMax - leftover) bits = NextBits();
  return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float RandomGenerator::Range(float min, float max) {
  const float t = Value();
  const float value = min + (max - min) * t;
  // Rounding must never carry the result past either end.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

float RandomGenerator::Value() {
  return static_cast<float>(NextBits() >> (64 - kFloatBits)) / static_cast<float>(kFloatSteps);
}

bool RandomGenerator::Chance(float probability) {
  // Drawn from [0, 1) so that a probability of 1 always holds.
  const float draw = static_cast<float>(NextBits() >> (64 - kFloatBits)) /
                     static_cast<float>(kFloatSteps + 1);
  return draw < probability;
}

RandomGenerator& Random::Generator() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace ws
