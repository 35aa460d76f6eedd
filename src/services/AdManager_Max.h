#pragma once
// AdManager_Max: the rewarded-ad facade. It keeps one rewarded ad loaded, shows it when a
// player asks for one and hands the reward to the asker's callback. There is no ad network on
// this platform: ads come from a local stand-in (a full-screen panel that counts down and can
// be closed), whose fill and failure rates are settings. A rewarded ad is only ever shown
// because the player tapped a watch-ad button; nothing else may call ShowRewardedAd.
//
// Callers reach the facade through Instance, which is empty when the scene has none (tests,
// scenes without ads): treat that as "no ad ready".
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AdStandIn;
struct AdError;

struct AdReward {
  std::string Label;  // what the reward is called ("coins")
  int Amount = 0;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string Placement;
  std::string CountryCode;
  double Revenue = 0.0;  // as reported; -1 means unknown
};

// Called once when the player has earned the reward (watched the ad to its end).
using RewardedAction =
    std::function<void(const std::string& ad_unit_id, const AdReward& reward, const AdInfo& info)>;

class AdManager_Max : public ws::Component {
 public:
  static inline ws::Ref<AdManager_Max> Instance;  // the one live facade

  // A failed load is tried again after kRetryBase ^ min(kMaxRetryExponent, failures) seconds.
  static constexpr double kRetryBase = 1.75;
  static constexpr int kMaxRetryExponent = 6;
  static constexpr const char* kLoadTimer = "LoadRewardedAd";
  static constexpr const char* kNotLoaded = "Rewarded Ad not loaded";
  static constexpr const char* kCurrency = "USD";

  bool rewardedVideoEnabled = true;  // rewarded ads are set up once the network is ready
  int rewardedRetryAttempt = 0;      // consecutive failed loads
  ws::Ref<AdStandIn> network;        // the ad network; empty: the one on this object

  // What this run's players asked for and got, for the run report.
  struct Tally {
    int shown = 0;     // ads that played on the panel
    int rewarded = 0;  // rewards handed to a requester
    int failed = 0;    // asks that played nothing (none loaded, or the display failed)
  };
  const Tally& tally() const { return tally_; }

  static double RetryDelay(int failed_loads);

  void Awake() override;
  void OnDestroy() override;

  // Shows the loaded rewarded ad; `rewardedAction` replaces any earlier reward callback. With
  // no ad ready: logs "Rewarded Ad not loaded", drops every callback, and nothing happens.
  void ShowRewardedAd(RewardedAction rewardedAction);
  bool IsRewardedAdReady() const;
  // Whether the live facade has an ad ready: what a watch-ad button asks before it shows.
  static bool RewardedAdReady();

  // Shows an ad if one is ready; the reward runs `on_reward` with no arguments. The usual call
  // of the game's watch-ad buttons.
  static void ShowRewarded(std::function<void()> on_reward);

 private:
  void OnNetworkReady();
  void LoadRewardedAd();
  void OnRewardedAdLoaded(std::string ad_unit_id, AdInfo info);
  void OnRewardedAdLoadFailed(std::string ad_unit_id, AdError error);
  void OnRewardedAdDisplayFailed(std::string ad_unit_id, AdError error, AdInfo info);
  void OnRewardedAdHidden(std::string ad_unit_id, AdInfo info);
  void OnRewardedAdRevenuePaid(std::string ad_unit_id, AdInfo info);
  void OnRewardedAdReceivedReward(std::string ad_unit_id, AdReward reward, AdInfo info);
  void OnAdImpression(std::string ad_unit_id, AdInfo info);
  AdStandIn* Network() const;

  std::string ad_unit_id_;
  RewardedAction reward_callback_;  // the last asker's; kept until the next show
  Tally tally_;
};
