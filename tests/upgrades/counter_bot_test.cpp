// The bot at the upgrade kiosk: with a hire made and a level affordable, it walks onto the
// plate, buys the level on the screen by its money button (no ad is ready) and closes nothing
// more than it opened.
#include <gtest/gtest.h>

#include "bot/AutoplayBot.h"
#include "bot/BotCounter.h"
#include "bot/BotWorld.h"
#include "persistence/DataManager.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "staff/HirePad.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "ui/UIScreen.h"
#include "upgrades/PlayerAndAIUpgrade.h"

namespace {

constexpr double kErrandSeconds = 90.0;

}  // namespace

TEST(CounterBot, AfterAHireTheBotBuysTheSpeedLevelAtTheKioskByMoney) {
  wstest::World world({.station = true});
  wstest::OpenStation(world);
  ws::Scene& scene = world.scene();
  scene.FindIncludingInactive("Station/Stations/Desk1/CashierPad")->GetComponent<HirePad>()->HireCall();
  PlayerController* player = PlayerController::Instance();
  const int price = DataManager::Instance()->AllUpdateCost.at(1);
  player->coin(price + 10);
  BotWorld view(scene);
  view.Refresh();
  EXPECT_TRUE(CounterComesFirst(view)) << "one hire and no level yet: the kiosk's turn";

  AutoplayBot bot(scene);
  const bool bought = world.StepUntil(
      [&] {
        bot.Tick();
        return player->_playerVo->SpeedLevel + player->_playerVo->capacityLevel > 0;
      },
      kErrandSeconds);
  bot.Release();
  ASSERT_TRUE(bought) << "the bot should walk onto the kiosk's plate and tap a row";
  EXPECT_EQ(player->_playerVo->SpeedLevel, 1) << "on a tie of prices the speed comes first";
  EXPECT_EQ(player->coinsSpent(), price) << "paid with money: the price shown and no more";
  const UIScreen* screen = scene.FindIncludingInactive("UI/playerUpgrade")->GetComponent<UIScreen>();
  EXPECT_TRUE(world.StepUntil([&] { return !screen->shown(); }, 2.0)) << "the screen is left closed";
}
