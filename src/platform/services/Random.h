#pragma once
// The game's one source of chance. A small generator of our own (xoshiro256**, seeded through
// splitmix64) so a seed gives the same run on every platform and standard library; `--seed`
// makes a whole run reproducible. Never seeded from the clock: unseeded runs use kDefaultSeed.
#include <array>
#include <cstdint>

namespace ws {

class RandomGenerator {
 public:
  // Used until someone seeds; any fixed value keeps unseeded runs repeatable.
  static constexpr std::uint64_t kDefaultSeed = 0x5713'5709'2024'0001ULL;

  explicit RandomGenerator(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t NextBits();

  // A whole number in [min, max_exclusive); min itself when the range is empty.
  int Range(int min, int max_exclusive);
  // A number between min and max, both ends included (either order).
  float Range(float min, float max);
  // A number in [0, 1], both ends included.
  float Value();
  // True with the given probability: never at 0 or below, always at 1 or above.
  bool Chance(float probability);

 private:
  std::array<std::uint64_t, 4> state_{};
};

// The shared generator the game draws from. Single-threaded like the game loop.
class Random {
 public:
  static void Seed(std::uint64_t seed) { Generator().Seed(seed); }
  static int Range(int min, int max_exclusive) { return Generator().Range(min, max_exclusive); }
  static float Range(float min, float max) { return Generator().Range(min, max); }
  static float Value() { return Generator().Value(); }
  static bool Chance(float probability) { return Generator().Chance(probability); }

  static RandomGenerator& Generator();
};

}  // namespace ws
