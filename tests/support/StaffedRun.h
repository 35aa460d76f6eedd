#pragma once
// StaffedRun: a bought station left to its hired staff for minutes on end, with the player
// standing out of the way and a run report watching every frame.
#include <gtest/gtest.h>

#include <functional>

#include "bot/RunReport.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "support/World.h"

namespace wstest {

inline constexpr int kStaffWarmUpMinutes = 1;  // the first passengers are still on their way in
inline const ws::Vec3 kAwayFromEveryStation{24.f, 0.f, 5.f};

// Puts the player away and steps `seconds`, the report looking after each frame and `each_frame`
// (if any) after it. The report is finished.
inline void RunUnattended(World& world, RunReport& report, double seconds,
                          const std::function<void()>& each_frame = {}) {
  PlayerController::Instance()->transform().SetPosition(kAwayFromEveryStation);
  ws::Scene& scene = world.scene();
  world.StepUntil(
      [&] {
        report.Observe(scene, 0.0);
        if (each_frame) each_frame();
        return false;
      },
      seconds);
  report.Finish(scene);
}

// Every whole minute after the warm-up sold a ticket, passed security and boarded a train.
inline void ExpectEveryStageEachMinute(const RunReport& report) {
  for (const RunReport::Minute& m : report.timeline()) {
    const bool whole = m.end_minute >= m.minute - 1e-6;
    if (m.minute <= kStaffWarmUpMinutes || !whole) continue;
    EXPECT_GT(m.counts.ticketed, 0) << "minute " << m.minute;
    EXPECT_GT(m.counts.checked, 0) << "minute " << m.minute;
    EXPECT_GT(m.counts.boarded, 0) << "minute " << m.minute;
  }
}

}  // namespace wstest
