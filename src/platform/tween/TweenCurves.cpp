#include "platform/tween/TweenCurves.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
// A punch always goes out and comes back.
constexpr int kMinPunchSwings = 2;
// Keeps vibrato × duration from losing a whole swing to float rounding (10 × 0.3 s is 3).
constexpr float kSwingRounding = 1e-4f;
}  // namespace

float JumpArcHeight(float s, float height, int jumps) {
  if (!(s > 0.f) || s >= 1.f) return 0.f;
  jumps = std::max(jumps, 1);
  float p = s * static_cast<float>(jumps);
  float u = p - std::floor(p);  // progress through the current arc
  // Up decelerating to the top, down accelerating again: one ease played there and back.
  float rise = 1.f - std::fabs(2.f * u - 1.f);
  return height * EaseValue(Ease::OutQuad, rise);
}

int PunchSwings(float duration, int vibrato) {
  int n = static_cast<int>(static_cast<float>(vibrato) * duration + kSwingRounding);
  return std::max(n, kMinPunchSwings);
}

float PunchFactor(float t, int swings, float elasticity, Ease ease) {
  if (!(t > 0.f) || t >= 1.f) return 0.f;
  swings = std::max(swings, kMinPunchSwings);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  auto key = [&](int i) {
    if (i < 0 || i >= swings - 1) return 0.f;  // rest before the first and after the last
    if (i == 0) return 1.f;
    float size = 1.f - static_cast<float>(i) / static_cast<float>(swings);
    return (i % 2 != 0) ? -size * elasticity : size;
  };
  // Swing i lasts (i + 1) parts of the whole.
  float total_parts = static_cast<float>(swings * (swings + 1)) / 2.f;
  float parts = t * total_parts;
  for (int i = 0; i < swings; ++i) {
    float length = static_cast<float>(i + 1);
    if (parts < length || i == swings - 1) {
      float local = EaseValue(ease, std::min(parts / length, 1.f));
      float from = key(i - 1);
      return from * (1.f - local) + key(i) * local;
    }
    parts -= length;
  }
  return 0.f;
}

}  // namespace ws
