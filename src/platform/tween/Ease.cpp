/*
 * Maps tween progress to eased progress and looks up eases by name. EaseValue settles both ends
 * first, so the formulas only see t strictly between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace ws {

namespace {

constexpr float kPi = 3.14159265358979f;
// The bounce curve: four parabolas of shrinking height.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;
// How steep the exponential ease is (2^-10t).
constexpr float kExpoSteepness = 10.f;

// 7.5625 is 2.75 squared, so each parabola meets the next at exactly 1. For t = 0.5 the second
// applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
  if (t < 1.f / kBounceSpan) return kBounceScale * t * t;
  if (t < 2.f / kBounceSpan) {
    t -= 1.5f / kBounceSpan;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceScale * t * t + 0.984375f;
}

// A new ease needs a row here and a larger size; without the row EaseFromName cannot find it.
constexpr std::array<std::pair<std::string_view, Ease>, 13> kEaseNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"OutExpo", Ease::OutExpo},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  // Needed by OutExpo, whose formula only reaches about 0.999 at t = 1.
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.f * t * t;
      // The second half mirrors the first, meeting it at 0.5: t = 0.75 gives u = 0.5 and 0.875.
      float u = -2.f * t + 2.f;
      return 1.f - u * u / 2.f;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = -2.f * t + 2.f;
      return 1.f - u * u * u / 2.f;
    }
    case Ease::OutExpo: return 1.f - std::pow(2.f, -kExpoSteepness * t);
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, e] : kEaseNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace ws
