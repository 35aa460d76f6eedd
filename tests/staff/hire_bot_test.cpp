// The bot's hiring errand: with the station bought and coins in hand it walks onto a hire pad
// and pays it; while an unlock pad still waits for coins it leaves the staff be.
#include <gtest/gtest.h>

#include <string>

#include "bot/AutoplayBot.h"
#include "bot/BotHiring.h"
#include "bot/BotWorld.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "staff/HirePad.h"
#include "support/OpenStation.h"
#include "support/World.h"

namespace {

constexpr double kHiringSeconds = 60.0;

int Hired(ws::Scene& scene) {
  int n = 0;
  for (HirePad* pad : scene.FindObjectsOfType<HirePad>(true)) n += pad->IsBought() ? 1 : 0;
  return n;
}

}  // namespace

TEST(HireBot, WithTheStationBoughtTheBotPaysAHirePad) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  PlayerController::Instance()->coin(300);
  AutoplayBot bot(world.scene());
  const bool hired = world.StepUntil(
      [&] {
        bot.Tick();
        return Hired(world.scene()) > 0;
      },
      kHiringSeconds);
  bot.Release();
  EXPECT_TRUE(hired);
}

TEST(HireBot, AnUnlockPadStillShownComesFirst) {
  wstest::World world({.station = true});
  wstest::OpenStation(world, {.leave_locked = {"UnlockRightPlatform"}});
  ws::GameObject* platform_pad = world.scene().FindIncludingInactive("Station/Unlocks/UnlockRightPlatform");
  ASSERT_NE(platform_pad, nullptr);
  platform_pad->SetActive(true);
  world.Frames(2);
  ASSERT_GT(platform_pad->GetComponent<UnlockCollecter>()->Count(), 260);
  PlayerController::Instance()->coin(260);  // a hire's worth, short of the platform
  BotWorld view(world.scene());
  view.Refresh();
  EXPECT_NE(HirePadToPay(view), nullptr) << "a hire pad is affordable";
  auto goals = DefaultGoals();
  int looked = 0;
  for (const auto& goal : goals) {
    if (std::string(goal->name()) != "hire staff") continue;
    ++looked;
    EXPECT_LE(goal->Want(view), 0.f);
  }
  EXPECT_EQ(looked, 1);
}
