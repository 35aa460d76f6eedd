#include "platform/render/AnimatorPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/graphics/Animator.h"

namespace ws {

namespace {
constexpr const char* kWalkInput = "PlayerInput";  // the player's stick strength, 0..1
constexpr float kWalkInputThreshold = 0.05f;      // below this the player stands
constexpr float kStepsPerSecond = 2.2f;           // footfalls per second at full walk
constexpr float kBobHeight = 0.07f;               // metres up per footfall
constexpr float kSwayDegrees = 5.f;               // side to side roll per step
constexpr float kLeanDegrees = 6.f;               // forward lean at full walk
constexpr float kSitDrop = 0.3f;                  // metres lower when seated
constexpr float kSitSquash = 0.88f;               // seated models fold down a little
constexpr float kSitBlendSeconds = 0.25f;         // from standing to seated
constexpr float kBreathRate = 0.35f;              // idle breaths per second
constexpr float kBreathScale = 0.015f;            // idle chest rise
constexpr float kTwoPi = 6.28318530718f;

bool Contains(const std::string& state, const char* word) {
  std::string lower = state;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(word) != std::string::npos;
}

// How much the model walks, 0..1: the stick strength, else a walking state.
float WalkAmount(const Animator& a) {
  float input = a.GetFloat(kWalkInput);
  if (input > kWalkInputThreshold) return std::min(input, 1.f);
  const std::string& state = a.state();
  if (Contains(state, "walk") || Contains(state, "run") || Contains(state, "carry")) return 1.f;
  return 0.f;
}
}  // namespace

Mat4 AnimatorPoseMatrix(const Animator& animator, double time, float seed) {
  const std::string& state = animator.state();
  if (Contains(state, "sit")) {
    float t = Clamp01(static_cast<float>(time - animator.triggerTime()) / kSitBlendSeconds);
    float drop = kSitDrop * t;
    return TRS({0.f, -drop, 0.f}, QuatIdentity(), {1.f, Lerp(1.f, kSitSquash, t), 1.f});
  }
  float walk = WalkAmount(animator);
  float phase = static_cast<float>(time) * kStepsPerSecond * kTwoPi * 0.5f + seed * kTwoPi;
  if (walk > 0.f) {
    float bob = std::fabs(std::sin(phase)) * kBobHeight * walk;
    Quat tilt = Euler(kLeanDegrees * walk, 0.f, std::sin(phase) * kSwayDegrees * walk);
    float stretch = 1.f + 0.5f * bob;  // a touch of squash and stretch on each step
    return TRS({0.f, bob, 0.f}, tilt, {1.f / std::sqrt(stretch), stretch, 1.f / std::sqrt(stretch)});
  }
  float breath = 1.f + kBreathScale * std::sin(static_cast<float>(time) * kBreathRate * kTwoPi +
                                               seed * kTwoPi);
  return TRS({0.f, 0.f, 0.f}, QuatIdentity(), {1.f, breath, 1.f});
}

}  // namespace ws
