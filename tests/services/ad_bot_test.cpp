// The bot and a rewarded ad asked for through the facade: it lets the ad run to its end, never
// closing it early, then closes it with a tap, and the asker is rewarded once.
#include <gtest/gtest.h>

#include "bot/AutoplayBot.h"
#include "bot/RunReport.h"
#include "services/ad_rig.h"

namespace {

TEST(BotAndAd, TheBotWaitsAnAdOutThenClosesIt) {
  wstest::AdRig rig;
  ASSERT_TRUE(rig.WaitForAd());
  AutoplayBot bot(rig.session().scene());
  RunReport report(0);
  int rewards = 0;
  AdManager_Max::ShowRewarded([&] { ++rewards; });
  bool closed_early = false;
  bool shown = false;
  const bool closed = rig.StepUntil(
      [&] {
        bot.Tick();
        report.Observe(rig.session().scene(), 0.0);
        const AdPanel* panel = rig.panel();
        if (panel->playing()) shown = true;
        if (shown && !panel->playing() && !panel->rewardEarned()) closed_early = true;
        return shown && !panel->playing();
      },
      10.0);
  ASSERT_TRUE(closed) << "the bot never closed the ad";
  EXPECT_FALSE(closed_early) << "the bot closed the ad before its countdown ended";
  EXPECT_EQ(rewards, 1);
  rig.Step(0.5);
  EXPECT_FALSE(rig.PanelShown());
  EXPECT_EQ(rig.ads()->tally().shown, 1);
  EXPECT_EQ(rig.ads()->tally().rewarded, 1);
  report.Finish(rig.session().scene());
  EXPECT_EQ(report.totals().ads_shown, 1) << "the report missed the ad";
  EXPECT_EQ(report.totals().ads_rewarded, 1);
  EXPECT_EQ(report.totals().ads_failed, 0);
}

}  // namespace
