#pragma once
// FramePacer: holds the window's frames to the rate the game asks for (60 a second), whatever
// the display's refresh rate or whether the driver waits for it, so rules counted in frames
// (a passenger's patience) last as long on a 144 Hz screen as on a 60 Hz one. Deadlines are
// absolute, so a frame that waited on the display's swap waits that much less here; a frame
// that runs late is not made up with a burst of quick ones.
#include <algorithm>
#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kDefaultFramesPerSecond = 60;  // until the game sets its rate

  explicit FramePacer(Clock::time_point start) : deadline_(start) {}

  // The rate to pace at: the game's own, held down to the player's cap (the settings' 30 or
  // 60). Either may be unset (<= 0).
  static int Rate(int game_rate, int player_cap) {
    if (player_cap <= 0) return game_rate;
    if (game_rate <= 0) return player_cap;
    return std::min(game_rate, player_cap);
  }

  // Called once a frame is done, at `now`: how long to wait before the next one starts.
  // `frames_per_second` <= 0 means the game has set no rate yet.
  Clock::duration Next(Clock::time_point now, int frames_per_second) {
    const int fps = frames_per_second > 0 ? frames_per_second : kDefaultFramesPerSecond;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline_ += period;
    // More than a frame behind (a slow frame, the app was away): start again from now.
    if (now - deadline_ > period) deadline_ = now;
    return std::max(Clock::duration::zero(), deadline_ - now);
  }

 private:
  Clock::time_point deadline_;
};
