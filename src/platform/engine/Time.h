#pragma once
// Game clock. Headless runs advance exactly 1/60 s per frame; real-time runs
// measure the frame and clamp it. Physics steps are a fixed 0.02 s.
#include <cstdint>

namespace ws {

inline constexpr float kFixedDeltaTime = 0.02f;    // one physics step
inline constexpr double kFixedStep = 0.02;         // the same, for the clock
inline constexpr double kHeadlessFrame = 1.0 / 60.0;
inline constexpr double kMaxFrameDelta = 0.1;      // longest real-time frame we simulate
inline constexpr double kTimeEpsilon = 1e-6;      // due-time comparisons

struct Clock {
  double time = 0.0;           // game time at the start of this frame (scaled)
  double unscaled_time = 0.0;  // real time of the simulation
  double fixed_time = 0.0;     // game time of the current physics step
  float delta_time = 0.f;
  float unscaled_delta_time = 0.f;
  float time_scale = 1.f;
  int64_t frame_count = 0;
  bool in_fixed_step = false;
  int target_frame_rate = -1;
};

// Static access to the current scene's clock, for game code.
struct Time {
  static double time();
  static double unscaledTime();
  static float deltaTime();  // the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float s);
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();
};

}  // namespace ws
