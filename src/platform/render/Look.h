#pragma once
// The station's light and air, in one place so the look can be tuned together.
#include "platform/engine/Math.h"

namespace ws::look {

// The sun stands high behind the player's left shoulder (the camera looks
// north), so the faces turned to the camera are lit and shadows fall away.
inline const Vec3 kSunDirection = glm::normalize(Vec3(-0.45f, 1.f, -0.55f));
inline constexpr Vec3 kSunColor{0.62f, 0.58f, 0.52f};
inline constexpr Vec3 kSkyFill{0.52f, 0.56f, 0.64f};     // cool light from above
inline constexpr Vec3 kGroundFill{0.36f, 0.33f, 0.31f};  // warm bounce from the floor
inline constexpr Vec3 kZenith{0.36f, 0.62f, 0.95f};
inline constexpr Vec3 kHorizon{0.80f, 0.90f, 0.99f};
inline constexpr Vec3 kBelowHorizon{0.62f, 0.70f, 0.78f};
inline constexpr Vec3 kHaze = kHorizon;
inline constexpr Vec2 kHazeRange{45.f, 160.f};  // metres from the camera
inline constexpr float kHazeMax = 0.55f;
inline constexpr float kInkWidth = 0.022f;      // metres of outline round characters

}  // namespace ws::look
