// The window's frame pacing: 60 frames a second whatever the display's rate, no catch-up burst
// after a stall.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using Clock = FramePacer::Clock;
using std::chrono::duration;
using std::chrono::duration_cast;

// Runs frames for `seconds` of fake time, each taking `frame_seconds` of work and swap, and
// returns how many started.
int FramesIn(double seconds, double frame_seconds, int fps, Clock::time_point start = {}) {
  FramePacer pacer(start);
  Clock::time_point now = start;
  const Clock::time_point end = start + duration_cast<Clock::duration>(duration<double>(seconds));
  int frames = 0;
  while (now < end) {
    ++frames;
    now += duration_cast<Clock::duration>(duration<double>(frame_seconds));
    now += pacer.Next(now, fps);
  }
  return frames;
}

TEST(FramePacer, HoldsTheGamesRateOnAnyDisplay) {
  struct Case {
    const char* display;
    double frame_seconds;
    int fps, expected;
  };
  const Case cases[] = {
      {"144 Hz swap", 1.0 / 144.0, 60, 600},
      {"240 Hz swap", 1.0 / 240.0, 60, 600},
      {"no vsync, quick frames", 0.0005, 60, 600},
      {"60 Hz swap", 1.0 / 60.0, 60, 600},
      {"no rate set yet", 0.001, -1, 600},
      {"slow frames are not sped up", 1.0 / 30.0, 60, 300},
  };
  for (const Case& c : cases) {
    const int frames = FramesIn(10.0, c.frame_seconds, c.fps);
    EXPECT_NEAR(frames, c.expected, 2) << c.display;
  }
}

TEST(FramePacer, AStallIsNotMadeUpWithABurst) {
  FramePacer pacer(Clock::time_point{});
  Clock::time_point now{};
  now += pacer.Next(now, 60);
  now += std::chrono::seconds(2);  // the window was dragged, the machine was busy
  const auto wait = pacer.Next(now, 60);
  EXPECT_EQ(wait, Clock::duration::zero());
  now += wait;
  EXPECT_GT(pacer.Next(now, 60), std::chrono::milliseconds(15)) << "the next frame waits its turn";
}

}  // namespace
