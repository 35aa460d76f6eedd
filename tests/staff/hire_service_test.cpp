// Hired staff keep the station going with nobody standing anywhere: the cashier sells at the desk,
// the checker passes security, the cleaner readies every train, minute after minute.
#include <gtest/gtest.h>

#include <string>

#include "bot/RunReport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "staff/HireRoles.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/StaffedRun.h"
#include "support/World.h"

namespace {

constexpr double kRunSeconds = 600.0;
constexpr double kRestockEvery = 4.0;  // stands in for the ticket runner, another pad's hire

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
  TicketMachine* desk = scene.FindIncludingInactive("Station/Stations/Desk1")->GetComponent<TicketMachine>();

  RunReport report(1);
  double next_restock = 0.0;
  int made = 0;
  wstest::RunUnattended(world, report, kRunSeconds, [&] {
    if (scene.clock().time < next_restock) return;
    next_restock = scene.clock().time + kRestockEvery;
    if (desk->currentTicketTemp < desk->maxTicketCount)
      desk->AddTicket(&scene.CreateObject("Ticket" + std::to_string(++made))->transform(), false);
  });

  ASSERT_GE(report.timeline().size(), 10u);
  wstest::ExpectEveryStageEachMinute(report);
  const RunReport::Standing::Hires hired = report.standing().hires;
  EXPECT_EQ(hired, (RunReport::Standing::Hires{.cashier = 1, .security_checker = 1, .cleaner = 1, .runner = 0}));
  EXPECT_TRUE(report.errors().empty());
}
