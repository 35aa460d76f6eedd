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

  bool rewardedVideoEnabled = true;  // rewarded ads are set up once the network is ready
  int rewardedRetryAttempt = 0;      // consecutive failed loads

  void Awake() override;

  // Shows the loaded rewarded ad; `rewardedAction` replaces any earlier reward callback. With
  // no ad ready: logs "Rewarded Ad not loaded", drops every callback, and nothing happens.
  void ShowRewardedAd(RewardedAction rewardedAction);
  bool IsRewardedAdReady() const;

  // Shows an ad if one is ready; the reward runs `on_reward` with no arguments. The usual call
  // of the game's watch-ad buttons.
  static void ShowRewarded(std::function<void()> on_reward);
};
