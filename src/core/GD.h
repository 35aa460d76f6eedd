#pragma once
// GD: the game's globals and constant tables.
#include <string>

#include "platform/engine/GameObject.h"

class GD {
 public:
  // Service time unit of the stations: a station's meter advances by
  // 0.02 / pickUpTime per tick and the station acts when it reaches pickUpTime.
  static inline float pickUpTime = 1.0f;
  static inline ws::Ref<ws::GameObject> MoneyRef;  // the player's money anchor
  static inline bool isStadyCam = false;          // a mini-game holds the camera
  static inline ws::Ref<ws::GameObject> _DutyFreePOint;  // the coffee shop's drop point
  static inline bool isDUtyFreeReady = false;

  // Analytics event and parameter names.
  struct EventKeys {
    static constexpr const char* ProgressComplete = "progress_complete";
    static constexpr const char* ProgressStart = "progress_start";
    static constexpr const char* EnvironmentUpgradeEvent = "environment_upgrade";
    static constexpr const char* k_UpgradeProperty = "upgrade_property";
    static constexpr const char* k_UpgradeByType = "upgrade_type";
    static constexpr const char* k_TicketGenerator = "ticket_generator";
    static constexpr const char* UpgradeTypeMoney = "money";
    static constexpr const char* UpgradeTypeAd = "rewared_video";
    static constexpr const char* AdTypeRewared = "RewardedVideo";
    static constexpr const char* GameplayUpgradeEvent = "upgrade";
    static constexpr const char* CollectAllMoney = "collect_all_money";
    static constexpr const char* MoneyBucketEvent = "moneybucket";
    static constexpr const char* DailRewardCoin = "moneybucket";
    static constexpr const char* MoneyBucketEventKey = "moneybucket_reward";
    static constexpr const char* LanguageSelection = "language_selection";
    static constexpr const char* LanguageSelectedKey = "selected_language";
    static constexpr const char* LanguageChangeKey = "language_change";
  };

  // Remote-configuration key names (read and logged at start).
  static constexpr const char* k_InterstitialShowTime = "ad_ist_time";
  static constexpr const char* k_IsShowBanner = "ad_show_banner";
  static constexpr const char* k_IsShowInterstitial = "ad_show_ist";
  static constexpr const char* k_IsShowRewarded = "ad_show_rew";

  // Ad settings come from the settings files, never from code.
  static constexpr const char* kSdkKeySetting = "ad_sdk_key";
  static constexpr const char* kRewardedAdUnitSetting = "rewarded_ad_unit_id";
  static std::string SdkKey();
  static std::string RewardedAdUnitId();

  static std::string KFormator(float number);

  // Every field back to its starting value (a new scene starts clean).
  static void Reset();
};
