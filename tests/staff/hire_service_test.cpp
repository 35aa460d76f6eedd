// Hired staff keep the station going with nobody standing anywhere: the cashier sells at the desk,
// the checker passes security, the cleaner readies every train, minute after minute.
#include <gtest/gtest.h>

#include <string>

#include "bot/RunReport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "staff/HireRoles.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/World.h"

namespace {

constexpr double kRunSeconds = 600.0;
constexpr double kRestockEvery = 4.0;  // stands in for the ticket runner, another pad's hire
constexpr int kWarmUpMinutes = 1;      // the first passengers are still on their way in
const ws::Vec3 kAway{24.f, 0.f, 5.f};

}  // namespace

TEST(HireService, EachHiredRoleServesWithNobodyStandingThere) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  ws::Scene& scene = world.scene();
  for (const char* path : {"Station/Stations/Desk1/CashierPad", "Station/Stations/Security1/CheckerPad",
                           "Station/Stations/LeftPlatformSeats/CleanerPad"}) {
    ws::GameObject* object = scene.FindIncludingInactive(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<HirePad>()->HireCall();
  }
  PlayerController::Instance()->transform().SetPosition(kAway);
  TicketMachine* desk = scene.FindIncludingInactive("Station/Stations/Desk1")->GetComponent<TicketMachine>();

  RunReport report(1);
  double next_restock = 0.0;
  int made = 0;
  world.StepUntil(
      [&] {
        report.Observe(scene, 0.0);
        if (scene.clock().time >= next_restock) {
          next_restock = scene.clock().time + kRestockEvery;
          if (desk->currentTicketTemp < desk->maxTicketCount)
            desk->AddTicket(&scene.CreateObject("Ticket" + std::to_string(++made))->transform(), false);
        }
        return false;
      },
      kRunSeconds);
  report.Finish(scene);

  ASSERT_GE(report.timeline().size(), 10u);
  for (const RunReport::Minute& m : report.timeline()) {
    const bool whole = m.end_minute >= m.minute - 1e-6;
    if (m.minute <= kWarmUpMinutes || !whole) continue;
    EXPECT_GT(m.counts.ticketed, 0) << "minute " << m.minute;
    EXPECT_GT(m.counts.checked, 0) << "minute " << m.minute;
    EXPECT_GT(m.counts.boarded, 0) << "minute " << m.minute;
  }
  const RunReport::Standing::Hires hired = report.standing().hires;
  EXPECT_EQ(hired, (RunReport::Standing::Hires{.cashier = 1, .security_checker = 1, .cleaner = 1, .runner = 0}));
  EXPECT_TRUE(report.errors().empty());
}
