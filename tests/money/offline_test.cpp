// Earnings while away: what a return owes against the clock, and the popup that pays it once.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>

#include "money/OfflineEarnings.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "ui/AwayPopUp.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"

namespace {

constexpr int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
constexpr int kRate = 600;  // coins an hour
// A fixed time for the table test below: offline::Owed takes the present as an argument, so those
// rows don't depend on the real clock.
constexpr int64_t kNow = 1'800'000'000;

// Checks the sum alone, with no scene and no store. At 600 coins an hour, ninety minutes owe 600 *
// 3 / 2 = 900, while two hours, a day and years all owe 2 * 600 = 1200.
TEST(OfflineEarnings, OwedGrowsWithTheTimeAwayUpToTwoHoursAndNeverRunsBackwards) {
  struct Case {
    const char* clock;
    int64_t last_seen;
    int hires;
    int owed;
  };
  // A last-seen time of 0 stands for "never seen" and owes nothing, while 1 is a real, very old
  // time and owes the full cap. A last-seen time ahead of now owes 0, not a negative sum.
  const Case cases[] = {
      {"never seen before", 0, 2, 0},
      {"under a minute", kNow - 59, 2, 0},
      {"an hour", kNow - kHour, 2, kRate},
      {"ninety minutes", kNow - 90 * kMinute, 2, kRate * 3 / 2},
      {"two hours, the cap", kNow - 2 * kHour, 2, 2 * kRate},
      {"a day: the cap", kNow - kDay, 2, 2 * kRate},
      {"years: the cap", 1, 2, 2 * kRate},
      {"the clock went back", kNow + kHour, 2, 0},
      {"an hour, nobody hired", kNow - kHour, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(offline::Owed(c.last_seen, kNow, kRate, c.hires), c.owed) << c.clock;
  EXPECT_EQ(offline::Owed(kNow - kHour, kNow, 0, 2), 0) << "no measured rate: nothing";
}

// The frame's player and save record, a screen manager on the gameplay screen, the popup and the
// earnings object, made after the case has written the store as a last session left it.
struct AwayRig {
  wstest::World world;
  // Members are built in declaration order, so the world exists before this lookup runs. Keep
  // world first.
  PlayerController* player = PlayerController::Instance();
  UIController* ui = nullptr;
  AwayPopUp* popup = nullptr;
  ws::Button* collect = nullptr;
  OfflineEarnings* earnings = nullptr;

  // Appends n bought cashiers with ids 0 to n - 1. Ids start again at 0 in a second call, so call
  // it once for a rig, and before Start().
  void Hire(int n) {
    auto& cashiers = DataManager::Find()->data._ticketChekerVo;
    for (int i = 0; i < n; ++i) {
      auto record = std::make_shared<TicketCheckerVO>();
      record->id = i;
      record->isBought = true;
      cashiers.push_back(record);
    }
  }
  // An empty last_seen leaves the key unwritten, which is how a first launch looks. The rate is
  // written even then, so a first launch that owes nothing does so for lack of a time, not of a
  // rate.
  void LastSession(const std::string& last_seen, int rate, int minutes) {
    if (!last_seen.empty()) world.prefs().SetString(pref::kLastSeen, last_seen);
    world.prefs().SetInt(pref::kOfflineRate, rate);
    world.prefs().SetInt(pref::kOfflineRateMinutes, minutes);
  }
  // Call after Hire() and LastSession(): the frames run at the end let the earnings object act on
  // the store, and the tests look at the popup straight afterwards.
  void Start() {
    ws::Scene& s = world.scene();
    ws::GameObject* canvas = s.CreateObject("UI");
    canvas->AddComponent<ws::Canvas>();
    ui = canvas->AddComponent<UIController>();
    ws::GameObject* hud = s.CreateObject("GamePlayScreen", &canvas->transform());
    hud->AddComponent<ws::RectTransform>();
    hud->AddComponent<ws::CanvasGroup>();
    // The HUD is the one screen listed by hand. The popup's UIScreen is not in this list, yet the
    // tests expect ScreenType::AwayPopUp to be current once it opens.
    ui->_allScreens.push_back({hud->AddComponent<UIScreen>()->ref<UIScreen>(), ScreenType::GamePlayScreen});
    ui->_initScreen = ScreenType::GamePlayScreen;
    ws::GameObject* panel = s.CreateObject("AwayPopUp", &canvas->transform());
    panel->AddComponent<ws::RectTransform>();
    panel->AddComponent<ws::CanvasGroup>()->alpha = 0.f;
    panel->AddComponent<UIScreen>();
    popup = panel->AddComponent<AwayPopUp>();
    popup->Amount_txt = s.CreateObject("Amount", &panel->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
    popup->Minutes_txt = s.CreateObject("Minutes", &panel->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
    collect = s.CreateObject("Collect", &panel->transform())->AddComponent<ws::Button>();
    popup->Collect_btn = collect->ref<ws::Button>();
    earnings = s.CreateObject("OfflineEarnings")->AddComponent<OfflineEarnings>();
    // Linked before the first frame below, so the popup can be reached when the earnings object
    // starts running.
    earnings->popup = popup->ref<AwayPopUp>();
    world.Frames(3);
  }
};

TEST(OfflineEarnings, AReturnShowsWhatTheStaffEarnedOnceAndCollectPaysIt) {
  // Read before a case moves the clock, so the offset row can use it as its last-seen time and be
  // 60 minutes away. A second passing during the test adds only 600 / 3600, a sixth of a coin.
  const int64_t now = OfflineEarnings::Now();
  struct Case {
    const char* clock;
    std::string last_seen;
    int hires;
    int offset_minutes;
    int shown;
  };
  const Case cases[] = {
      {"first launch", "", 1, 0, 0},
      {"an hour away", std::to_string(now - kHour), 1, 0, kRate},
      {"a day away: two hours paid", std::to_string(now - kDay), 2, 0, 2 * kRate},
      {"the clock went back a day", std::to_string(now + kDay), 1, 0, 0},
      {"an hour away, nobody hired", std::to_string(now - kHour), 0, 0, 0},
      {"a damaged time", "soon", 1, 0, 0},
      {"the clock moved on an hour by option", std::to_string(now), 1, 60, kRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    // The offset belongs to the class, not to a rig, so it outlives one. It is set before the rig
    // starts, and again in each row, so that no row inherits the last one's clock.
    OfflineEarnings::SetClockOffsetMinutes(c.offset_minutes);
    AwayRig rig;
    rig.Hire(c.hires);
    rig.LastSession(c.last_seen, kRate, 60);
    rig.Start();
    const int coins = rig.player->coin();
    EXPECT_EQ(rig.popup->coins(), c.shown);
    EXPECT_EQ(rig.ui->_currentScreen, c.shown > 0 ? ScreenType::AwayPopUp : ScreenType::GamePlayScreen);
    // Rows that show nothing are tapped too: Collect on a popup that never opened must pay 0 and
    // leave the HUD current.
    rig.collect->Click();
    rig.collect->Click();
    EXPECT_EQ(rig.player->coin(), coins + c.shown) << "paid once, however often Collect is tapped";
    EXPECT_EQ(rig.ui->_currentScreen, ScreenType::GamePlayScreen) << "the HUD is back";
    EXPECT_FALSE(rig.popup->isOpen());
    EXPECT_EQ(rig.world.prefs().GetString(pref::kLastSeen, ""), std::to_string(OfflineEarnings::Now()))
        << "the return is stored at once, so a relaunch owes only the time after it";
  }
  // Puts the shared clock back for the tests that run after this one.
  OfflineEarnings::SetClockOffsetMinutes(0);
}

// Closing the game on the popup keeps what it showed: the next start offers it again (not
// added to the new time away's), and collecting it clears it.
TEST(OfflineEarnings, ASumShownButNeverCollectedIsOfferedAgainAtTheNextStart) {
  // These outlive the first rig. The second rig has a world of its own, so the stored values are
  // handed over by hand to act as the same store after a restart.
  int carried = 0;
  std::string seen;
  {
    AwayRig rig;
    rig.Hire(1);
    rig.LastSession(std::to_string(OfflineEarnings::Now() - kHour), kRate, 60);
    rig.Start();
    ASSERT_EQ(rig.popup->coins(), kRate);
    carried = rig.world.prefs().GetInt(pref::kOfflineOwed, 0);
    seen = rig.world.prefs().GetString(pref::kLastSeen, "");
  }  // closed with the popup up
  AwayRig rig;
  rig.Hire(1);
  // The first start already moved the last-seen time up to its own present, so almost no time away
  // is left to pay. The 600 shown next must come from the carried sum.
  rig.LastSession(seen, kRate, 60);
  rig.world.prefs().SetInt(pref::kOfflineOwed, carried);
  rig.Start();
  EXPECT_EQ(rig.popup->coins(), kRate) << "the sum shown and never collected";
  const int coins = rig.player->coin();
  rig.collect->Click();
  EXPECT_EQ(rig.player->coin(), coins + kRate);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(rig.world.prefs().GetInt(pref::kOfflineOwed, -1), 0) << "collected: nothing owed";
}

// A stored rate no station earns (a damaged or edited store) pays nothing rather than a sum
// that overflows the purse.
TEST(OfflineEarnings, AStoredRateFarOutOfRangePaysNothing) {
  AwayRig rig;
  rig.Hire(1);
  // An hour away with one cashier would normally pay, so the rate is the one thing that can stop
  // it. Taken as it stands, it would owe 2147483647 coins, and a purse holding even one coin would
  // overflow an int.
  rig.LastSession(std::to_string(OfflineEarnings::Now() - kHour), std::numeric_limits<int>::max(), 60);
  rig.Start();
  EXPECT_EQ(rig.popup->coins(), 0);
  EXPECT_EQ(rig.ui->_currentScreen, ScreenType::GamePlayScreen);
}

// Both ad results go through the same callback. After a finished ad the Collect button must find
// nothing left to pay, so the two ways of collecting can't be added together.
TEST(OfflineEarnings, AWatchedAdPaysDoubleAndAnUnfinishedOneNothing) {
  AwayRig rig;
  rig.Hire(1);
  rig.LastSession(std::to_string(OfflineEarnings::Now() - kHour), kRate, 60);
  rig.Start();
  EXPECT_EQ(rig.popup->Amount_txt->text, "+600");
  EXPECT_EQ(rig.popup->Minutes_txt->text, "Your staff earned this in 1 h");
  const int coins = rig.player->coin();
  rig.popup->AdCompliteAction(false);
  EXPECT_EQ(rig.player->coin(), coins) << "an ad closed early pays nothing and leaves the popup up";
  EXPECT_TRUE(rig.popup->isOpen());
  rig.popup->AdCompliteAction(true);
  EXPECT_EQ(rig.player->coin(), coins + AwayPopUp::kAdMultiplier * kRate);
  rig.collect->Click();
  EXPECT_EQ(rig.player->coin(), coins + AwayPopUp::kAdMultiplier * kRate) << "paid once";
}

// LastSession() is not called, so there is no earlier rate to start from and the figure comes from
// this play alone.
TEST(OfflineEarnings, TheRateIsWhatStaffedStationsPutOnTheirPilesOverTheMinutesPlayed) {
  AwayRig rig;
  rig.Hire(1);
  rig.Start();
  EXPECT_EQ(rig.earnings->CoinsPerHour(), 0) << "nothing measured yet";
  // Two minutes of staffed play, 20 coins a minute.
  for (int second = 0; second < 120; ++second) {
    rig.world.Step(1.0);
    // Pays at seconds 0, 3, ... 117, which is 40 coins in two minutes, or 1200 an hour. One coin
    // more or less would shift the rate by 30, so the tolerance of 20 allows a little timing error
    // but no lost or doubled coin.
    if (second % 3 == 0) OfflineEarnings::StaffEarned(1);
  }
  EXPECT_NEAR(rig.earnings->CoinsPerHour(), 1200, 20);
  // Stores on demand, so the check doesn't depend on when the object would save by itself.
  rig.earnings->Store();
  EXPECT_EQ(rig.world.prefs().GetInt(pref::kOfflineRate, 0), rig.earnings->CoinsPerHour());
}

}  // namespace
