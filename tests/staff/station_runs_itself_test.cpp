// A station with every pad bought and every role hired keeps going with nobody playing: the runner
// fetches the printer's paper itself, so passengers are ticketed, checked and boarded every minute.
#include <gtest/gtest.h>

#include "bot/RunReport.h"
#include "platform/engine/Scene.h"
#include "staff/AI_Ticketer.h"
#include "staff/HirePad.h"
#include "support/OpenStation.h"
#include "support/StaffedRun.h"
#include "support/World.h"

namespace {

constexpr double kRunSeconds = 600.0;

}  // namespace

TEST(StationRunsItself, EveryStageMovesEachMinuteWithOnlyStaff) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  ws::Scene& scene = world.scene();
  int pads = 0;
  for (HirePad* pad : scene.FindObjectsOfType<HirePad>(true)) {
    pad->HireCall();
    ++pads;
  }
  ASSERT_GE(pads, 4) << "a cashier, a checker, a cleaner and a runner at least";

  RunReport report(1);
  bool mixed_load = false;
  wstest::RunUnattended(world, report, kRunSeconds, [&] {
    for (AI_Ticketer* runner : scene.FindObjectsOfType<AI_Ticketer>())
      if (!runner->Rolls.empty() && !runner->Tickets.empty()) mixed_load = true;
  });

  EXPECT_GE(report.standing().hires.runner, 1);
  ASSERT_GE(report.timeline().size(), 10u);
  wstest::ExpectEveryStageEachMinute(report);
  EXPECT_GT(report.totals().runner_paper_runs, 0) << "nobody else brings paper";
  EXPECT_FALSE(mixed_load) << "a runner carried rolls and tickets at once";
  EXPECT_TRUE(report.errors().empty());
}
