// The rows of the player upgrade screen: the level shown and the price of the next one, the
// price charged being the price shown (never more than the purse holds), the top level and the
// tables each level must index, the ad's remembered step, and the runners' rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "staff/HireRoles.h"
#include "upgrades/CounterRig.h"

namespace {

using countertest::MakeRow;
using countertest::Purse;

std::string Shown(const ws::Ref<ws::Text>& label) { return label ? label->text : "(none)"; }

TEST(CounterRows, TheMoneyButtonChargesThePriceShownForEachLevel) {
  struct Case {
    const char* what;
    Btntype type;
    int level;
    int coins;
    const char* level_shown;
    const char* price_shown;
    bool clickable;
    int level_after;
    int coins_after;
  };
  const Case cases[] = {
      {"level 0 with exactly the price", Btntype::speed, 0, 250, "2", "250", true, 1, 0},
      {"level 0 one coin short", Btntype::speed, 0, 249, "2", "250", false, 0, 249},
      {"level 1", Btntype::capacity, 1, 600, "3", "500", true, 2, 100},
      {"level 2", Btntype::speed, 2, 1000, "4", "1000", true, 3, 0},
      {"level 3 offers level 5 at the last price", Btntype::capacity, 3, 2500, "5", "2000", true, 4, 500},
      {"level 4 is the top", Btntype::speed, 4, 99999, "MAX", "-", false, 4, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wstest::World world;
    Purse purse(world);
    UpgradeButtonVO* row = MakeRow(world.scene(), "Row", c.type);
    int& level = c.type == Btntype::speed ? purse.levels().SpeedLevel : purse.levels().capacityLevel;
    level = c.level;
    purse.player->coin(c.coins);
    row->SetUi(UpgradeButtonVO::kPlayerRow);
    EXPECT_EQ(Shown(row->levelText), c.level_shown);
    EXPECT_EQ(Shown(row->costText), c.price_shown);
    EXPECT_EQ(row->_CostBtn->interactable, c.clickable);
    EXPECT_EQ(row->_videoBtn->interactable, c.level <= UpgradeButtonVO::kTopLevel);
    row->_CostBtn->Click();
    EXPECT_EQ(level, c.level_after);
    EXPECT_EQ(purse.player->coin(), c.coins_after);
    EXPECT_EQ(purse.data->data._playerVO->SpeedLevel, purse.levels().SpeedLevel) << "the save follows";
  }
}

TEST(CounterRows, APurseThatFellShortSinceTheScreenOpenedBuysNothing) {
  wstest::World world;
  Purse purse(world);
  UpgradeButtonVO* row = MakeRow(world.scene(), "Row", Btntype::speed);
  purse.player->coin(250);
  row->SetUi(UpgradeButtonVO::kPlayerRow);
  purse.player->coin(100);  // spent elsewhere while the screen stood open
  row->_CostBtn->Click();
  EXPECT_EQ(purse.levels().SpeedLevel, 0) << "no level for less than its price";
  EXPECT_EQ(purse.player->coin(), 100) << "the purse never goes below zero nor pays part";
  EXPECT_FALSE(row->_CostBtn->interactable) << "the row shows afresh what it can sell";
  row->CostBtnCoin(500);
  EXPECT_EQ(purse.player->coin(), 0) << "a charge takes at most what the player holds";
}

// The screen takes a moment to close after a purchase: a second tap on the money button in
// that moment buys nothing more, at the top or below it.
TEST(CounterRows, ASecondTapWhileTheScreenClosesBuysNothing) {
  struct Case {
    const char* what;
    int level;
    int coins_after_one;
  };
  const Case cases[] = {{"the last level", 3, 3000}, {"a level below the top", 0, 4750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wstest::World world;
    Purse purse(world);
    purse.Levels(c.level, 0);
    purse.player->coin(5000);
    UpgradeButtonVO* row = MakeRow(world.scene(), "Row", Btntype::speed);
    row->SetUi(UpgradeButtonVO::kPlayerRow);
    row->_CostBtn->Click();
    row->_CostBtn->Click();
    EXPECT_EQ(purse.levels().SpeedLevel, c.level + 1);
    EXPECT_EQ(purse.player->coin(), c.coins_after_one);
  }
}

// A level is only offered when its price and the player's table hold an entry for it.
TEST(CounterRows, ALevelPastItsTablesShowsMaxInsteadOfReadingPastTheEnd) {
  struct Case {
    const char* what;
    std::vector<int> costs;
    size_t table_levels;
    int level;
  };
  const Case cases[] = {
      {"four prices: level 3 has no price for the next", {100, 250, 500, 1000}, 5, 3},
      {"three values: level 2 has no value for the next", countertest::kFiveCosts, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wstest::World world;
    Purse purse(world, c.costs, c.table_levels);
    purse.Levels(c.level, 0);
    purse.player->coin(5000);
    UpgradeButtonVO* row = MakeRow(world.scene(), "Row", Btntype::speed);
    row->SetUi(UpgradeButtonVO::kPlayerRow);
    EXPECT_EQ(Shown(row->levelText), "MAX");
    EXPECT_FALSE(row->_CostBtn->interactable);
    EXPECT_FALSE(row->_PlayerButtonAction);
    purse.player->UpdatePlayerData(2);  // asked directly, the player keeps inside its own table
    EXPECT_EQ(purse.levels().SpeedLevel, std::min<int>(c.level + 1, static_cast<int>(c.table_levels) - 1));
  }
}

TEST(CounterRows, TheAdsRewardRaisesOneLevelFreeAndALateRewardPastTheTopRaisesNothing) {
  wstest::World world;
  Purse purse(world);
  purse.player->coin(3000);
  UpgradeButtonVO* row = MakeRow(world.scene(), "Row", Btntype::speed);
  purse.Levels(1, 0);
  row->SetUi(UpgradeButtonVO::kPlayerRow);
  ASSERT_TRUE(row->_PlayerButtonAction);
  row->_PlayerButtonAction();  // what the reward runs
  EXPECT_EQ(purse.levels().SpeedLevel, 2);
  EXPECT_EQ(purse.player->coin(), 3000) << "the ad path charges nothing";
  EXPECT_FLOAT_EQ(purse.player->speed, 6.f) << "the new level's speed applies at once";

  purse.Levels(3, 0);
  row->SetUi(UpgradeButtonVO::kPlayerRow);
  std::function<void()> remembered = row->_PlayerButtonAction;
  row->_CostBtn->Click();  // bought the last level with money meanwhile
  ASSERT_EQ(purse.levels().SpeedLevel, 4);
  remembered();
  EXPECT_EQ(purse.levels().SpeedLevel, 4) << "a reward arriving after the top must not raise past it";
}

TEST(CounterRows, ARunnersRowsShowOnlyOnceItIsHiredAndRaiseItsOwnLevels) {
  wstest::World world;
  Purse purse(world);
  ws::GameObject* pad_object = world.scene().CreateObject("RunnerPad");
  pad_object->SetActive(false);  // its pad stays asleep: only its record matters here
  auto* pad = pad_object->AddComponent<TicketFiller>();
  UpgradeButtonVO* capacity = MakeRow(world.scene(), "Runner1Capacity", Btntype::capacity);
  UpgradeButtonVO* speed = MakeRow(world.scene(), "Runner1Speed", Btntype::speed);
  const ws::Ref<TicketFiller> pad_ref = pad->ref<TicketFiller>();

  capacity->SetUi(UpgradeButtonVO::kRunnerRow, pad_ref);
  EXPECT_FALSE(capacity->gameObject().activeSelf()) << "no runner, no row";
  EXPECT_FALSE(capacity->NextPrice(UpgradeButtonVO::kRunnerRow, pad_ref));

  pad->_gateTicketChecker->isBought = true;
  pad->_gateTicketChecker->Speed = 2;
  purse.player->coin(300);
  capacity->SetUi(UpgradeButtonVO::kRunnerRow, pad_ref);
  speed->SetUi(UpgradeButtonVO::kRunnerRow, pad_ref);
  EXPECT_TRUE(capacity->gameObject().activeSelf());
  EXPECT_EQ(Shown(capacity->levelText), "2");
  EXPECT_EQ(Shown(speed->levelText), "4");
  EXPECT_EQ(Shown(speed->costText), "1000");
  EXPECT_FALSE(speed->_CostBtn->interactable);
  capacity->_CostBtn->Click();
  EXPECT_EQ(pad->_gateTicketChecker->capacity, 1);
  EXPECT_EQ(pad->_gateTicketChecker->Speed, 2);
  EXPECT_EQ(purse.player->coin(), 50);
  EXPECT_EQ(purse.levels().capacityLevel, 0) << "a runner's row leaves the player's levels alone";
}

}  // namespace
