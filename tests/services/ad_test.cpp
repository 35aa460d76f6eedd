// Rewarded ads on the local network stand-in: an ad watched to its end rewards its asker once,
// one closed early or one that fails to display rewards nobody, failed loads back off, and the
// last of two askers is the one rewarded.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GD.h"
#include "platform/services/Log.h"
#include "services/ad_rig.h"

namespace {

using wstest::AdRig;

// Takes one ad through its whole life: loaded, shown, counted down, rewarded, closed and followed
// by the next. The log is read last, so the counts of one also rule out a second line written by
// the reward or the close.
TEST(RewardedAd, WatchedToItsEndRewardsTheAskerOnceAndReportsTheShowAndTheRevenue) {
  AdRig rig({{ad_settings::kRevenueUsd, "0.012"}, {ad_settings::kCountryCode, "GB"}});
  ASSERT_TRUE(rig.WaitForAd()) << "the stand-in never loaded an ad with a fill rate of 1";
  int rewards = 0;
  AdManager_Max::ShowRewarded([&] { ++rewards; });
  ASSERT_TRUE(rig.StepUntil([&] { return rig.panel()->playing() && rig.PanelShown(); }, 1.0))
      << "the panel did not open for a ready ad";

  // Four seconds are 240 frames of the 5 s countdown, so no reward is due yet. The 2 s allowed
  // below cover the last second with room to spare.
  rig.Step(4.0);
  EXPECT_EQ(rewards, 0) << "rewarded before the countdown of 5 s ended";
  // The condition is tested before each frame, so stepping stops as soon as the panel reports the
  // reward. The callback must have run by then, not at the close.
  ASSERT_TRUE(rig.StepUntil([&] { return rig.panel()->rewardEarned(); }, 2.0));
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(rig.PanelShown()) << "the panel stays up until the player closes it";

  rig.TapClose();
  rig.Step(0.5);
  EXPECT_FALSE(rig.PanelShown()) << "the close button did not close the panel";
  EXPECT_EQ(rewards, 1) << "closing after the end rewarded again";
  EXPECT_TRUE(rig.StepUntil([&] { return rig.ads()->IsRewardedAdReady(); }, 2.0))
      << "the next ad was not loaded after the close";

  const auto shows = rig.Events("analytics", "ad");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["parameters"]["action"], "show");
  EXPECT_EQ(shows[0]["parameters"]["ad_type"], "rewarded_video");
  EXPECT_EQ(shows[0]["parameters"]["placement"], "RewardedVideo");
  EXPECT_EQ(shows[0]["parameters"]["network"], AdStandIn::kNetworkName);
  const auto revenue = rig.Events("attribution", "ad_revenue");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0]["parameters"]["currency"], "USD");
  EXPECT_EQ(revenue[0]["parameters"]["country"], "GB");
  EXPECT_EQ(revenue[0]["parameters"]["ad_unit"], GD::RewardedAdUnitId());
  EXPECT_EQ(revenue[0]["parameters"]["placement"], "RewardedVideo");
  // The revenue is logged as text with six decimals, so the setting 0.012 reads back as 0.012000.
  // A change of number format breaks this comparison.
  EXPECT_EQ(revenue[0]["parameters"]["revenue"], "0.012000");
  EXPECT_EQ(rig.ads()->tally().shown, 1);
  EXPECT_EQ(rig.ads()->tally().rewarded, 1);
  EXPECT_EQ(rig.ads()->tally().failed, 0);
}

TEST(RewardedAd, ClosedBeforeItsEndRewardsNobodyAndLoadsTheNext) {
  AdRig rig;
  ASSERT_TRUE(rig.WaitForAd());
  int rewards = 0;
  AdManager_Max::ShowRewarded([&] { ++rewards; });
  ASSERT_TRUE(rig.StepUntil([&] { return rig.PanelShown(); }, 1.0));
  rig.Step(2.0);
  rig.TapClose();
  // Three of the ad's 5 s were left at the close. Eight more seconds would expose a countdown that
  // kept running behind the closed panel, and they give the next ad time to load.
  rig.Step(8.0);
  EXPECT_EQ(rewards, 0) << "an ad closed after 2 of its 5 s still rewarded";
  EXPECT_FALSE(rig.PanelShown());
  EXPECT_TRUE(rig.ads()->IsRewardedAdReady()) << "no ad was loaded after the early close";
  EXPECT_EQ(rig.ads()->tally().shown, 1);
  EXPECT_EQ(rig.ads()->tally().rewarded, 0);
  EXPECT_EQ(rig.Events("analytics", "ad").size(), 1u) << "a closed ad reports its show";
}

TEST(RewardedAd, ThatFailsToDisplayRewardsNobodyReportsTheErrorAndLoadsTheNext) {
  // The fill rate stays at the rig's 1, so the ad loads normally and the failure comes only when
  // it is displayed.
  AdRig rig(AdRig::SettingValues{{ad_settings::kFailureRate, "1"}});
  ASSERT_TRUE(rig.WaitForAd());
  int rewards = 0;
  AdManager_Max::ShowRewarded([&] { ++rewards; });
  // Longer than the 5 s an ad takes to watch, so a reward that was merely late would show up too.
  rig.Step(7.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(rig.PanelShown()) << "an ad that failed to display opened the panel";
  const auto failures = rig.Events("analytics", "ad");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0]["parameters"]["action"], "failed_show");
  EXPECT_EQ(failures[0]["parameters"]["error_code"], std::to_string(AdStandIn::kDisplayFailed));
  EXPECT_FALSE(failures[0]["parameters"]["error_message"].get<std::string>().empty());
  EXPECT_TRUE(rig.ads()->IsRewardedAdReady()) << "no ad was loaded after the display failure";
  EXPECT_EQ(rig.ads()->tally().failed, 1);
}

TEST(RewardedAd, AskedWithNoAdLoadedLogsAndChangesNothing) {
  AdRig rig(AdRig::SettingValues{{ad_settings::kFillRate, "0"}});
  // WaitForAd would never succeed with a fill rate of 0, so a plain second is stepped to let the
  // first load fail.
  rig.Step(1.0);
  ws::ScopedLogCapture log;
  int rewards = 0;
  AdManager_Max::ShowRewarded([&] { ++rewards; });
  rig.Step(7.0);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "Rewarded Ad not loaded"));
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(rig.PanelShown());
  // The tally counts the refused ask, not failed loads: with retries after 1.75 s and 3.0625 s,
  // about three loads have failed by now.
  EXPECT_EQ(rig.ads()->tally().failed, 1);
}

TEST(RewardedAd, OfTwoAsksBeforeTheShowOnlyTheSecondIsRewarded) {
  AdRig rig;
  ASSERT_TRUE(rig.WaitForAd());
  int first = 0, second = 0;
  AdManager_Max::ShowRewarded([&] { ++first; });
  // No frame is stepped between the two asks, so the second arrives before the first can open the
  // panel.
  AdManager_Max::ShowRewarded([&] { ++second; });
  ASSERT_TRUE(rig.StepUntil([&] { return rig.panel()->rewardEarned(); }, 7.0));
  rig.TapClose();
  rig.Step(1.0);
  EXPECT_EQ(first, 0) << "the earlier asker's callback was not replaced";
  EXPECT_EQ(second, 1);
}

TEST(RewardedAd, FailedLoadsRetryAfterGrowingDelaysAndASuccessResetsTheCount) {
  // The delays are powers of 1.75: 1.75 squared is 3.0625 and its cube is 5.359375. Growth stops
  // at the sixth power, 28.7229, so 7 and 50 failures wait just as long as 6.
  const std::vector<std::pair<int, double>> table{{1, 1.75}, {2, 3.0625}, {3, 5.359375},
                                                  {6, 28.7229}, {7, 28.7229}, {50, 28.7229}};
  for (const auto& [failures, delay] : table)
    EXPECT_NEAR(AdManager_Max::RetryDelay(failures), delay, 1e-3) << failures << " failed loads";

  AdRig rig(AdRig::SettingValues{{ad_settings::kFillRate, "0"}});
  std::vector<double> failed_at;
  rig.network()->OnAdLoadFailed.Add(
      [&](std::string, AdError) { failed_at.push_back(rig.session().scene().clock().time); }, &failed_at);
  // Four failures are three gaps apart, 1.75 + 3.0625 + 5.359375 = 10.17 s in all, which fits in
  // the 15 s allowed.
  ASSERT_TRUE(rig.StepUntil([&] { return failed_at.size() == 4; }, 15.0));
  const double expected[] = {1.75, 3.0625, 5.359375};
  for (int i = 0; i < 3; ++i)  // a zero-second load lands in the next frame
    EXPECT_NEAR(failed_at[i + 1] - failed_at[i], expected[i], 2.0 / 60.0) << "retry " << i + 1;
  // The count equals the failures recorded here, so none came before the handler was added.
  EXPECT_EQ(rig.ads()->rewardedRetryAttempt, 4);

  // The settings are copied, changed and set back while the fourth retry is pending. That retry is
  // due 1.75 to the fourth power, about 9.38 s, after the last failure, hence the limit of 10 s.
  AdStandInSettings filling = rig.network()->settings();
  filling.FillRate = 1.f;
  rig.network()->SetSettings(filling);
  ASSERT_TRUE(rig.StepUntil([&] { return rig.ads()->IsRewardedAdReady(); }, 10.0));
  EXPECT_EQ(rig.ads()->rewardedRetryAttempt, 0) << "a successful load did not reset the count";
}

}  // namespace
