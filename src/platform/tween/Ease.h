#pragma once
// Easing curves: progress 0..1 in, eased progress out (the classic Penner formulas).
#include <optional>
#include <string_view>

namespace ws {

enum class Ease : unsigned char {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutExpo,
  InBounce,
  OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so tweens land on their end values.
float EaseValue(Ease ease, float t);

// The ease called `name` ("OutBounce", "Linear", ...), for scene data.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace ws
