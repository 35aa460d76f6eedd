#pragma once
// AdStandIn: the ad network of this platform, on this machine. It plays the part a mediation
// SDK plays on a phone: it is configured and started, loads one rewarded ad at a time, shows it
// and reports what happened through the notifications below. A load takes a moment and fills
// with the settings' fill rate; a show fails to display with the failure rate; a shown ad is the
// full-screen AdPanel counting down, and the reward is earned only when the countdown ends.
//
// Chance comes from a generator of its own, seeded from the game's generator without drawing
// from it: the same --seed gives the same ads, and whether ads load changes nothing else.
#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Multicast.h"
#include "platform/engine/Ref.h"
#include "platform/services/Random.h"
#include "services/AdManager_Max.h"

class AdPanel;

// Why a load or a show failed.
struct AdError {
  int Code = 0;
  std::string Message;
};

// The settings the ads read (all text, as every setting is).
namespace ad_settings {
inline constexpr const char* kHasUserConsent = "ad_has_user_consent";
inline constexpr const char* kAgeRestrictedUser = "ad_age_restricted_user";
inline constexpr const char* kDoNotSell = "ad_do_not_sell";
inline constexpr const char* kMixedAudience = "ad_mixed_audience";
inline constexpr const char* kDataProcessingOptions = "ad_data_processing_options";
inline constexpr const char* kVerboseLogging = "ad_verbose_logging";
inline constexpr const char* kFillRate = "ad_fill_rate";
inline constexpr const char* kFailureRate = "ad_failure_rate";
inline constexpr const char* kLoadSeconds = "ad_load_seconds";
inline constexpr const char* kWatchSeconds = "ad_watch_seconds";
inline constexpr const char* kRevenueUsd = "ad_revenue_usd";
inline constexpr const char* kCountryCode = "ad_country_code";
inline constexpr std::array<std::string_view, 12> kAll{
    kHasUserConsent, kAgeRestrictedUser, kDoNotSell, kMixedAudience, kDataProcessingOptions, kVerboseLogging,
    kFillRate,       kFailureRate,       kLoadSeconds, kWatchSeconds, kRevenueUsd,          kCountryCode};
}  // namespace ad_settings

// What the settings make of the stand-in (assets/settings.json, overridable per data folder).
struct AdStandInSettings {
  float FillRate = 1.f;        // "ad_fill_rate": a load brings an ad with this chance
  float FailureRate = 0.f;     // "ad_failure_rate": a ready ad fails to display with this chance
  float LoadSeconds = 1.f;     // "ad_load_seconds": how long a load takes
  float WatchSeconds = 5.f;    // "ad_watch_seconds": the countdown before the reward
  double RevenueUsd = 0.0;     // "ad_revenue_usd": paid per impression; -1 for unknown
  std::string CountryCode;     // "ad_country_code"

  static AdStandInSettings FromConfig();
};

// The privacy switches a phone build hands its ad network before starting it.
struct AdPrivacy {
  bool HasUserConsent = false;
  bool IsAgeRestrictedUser = false;
  bool DoNotSell = false;
  bool MixedAudience = false;
  std::string DataProcessingOptions;  // the second network adapter's list, comma separated
  bool VerboseLogging = false;
};

class AdStandIn : public ws::Component {
 public:
  static constexpr const char* kNetworkName = "WhistlestopLocal";
  static constexpr const char* kMediationPlatform = "whistlestop_local";
  static constexpr const char* kRewardLabel = "coins";
  static constexpr int kRewardAmount = 1;
  // Error codes, as a mediation SDK numbers them.
  static constexpr int kNoFill = 204;
  static constexpr int kDisplayFailed = -23;
  static constexpr int kAlreadyShowing = -24;
  static constexpr int kNoPanel = -25;
  static constexpr int kNotLoaded = -26;
  static constexpr int kNotStarted = -27;

  ws::Ref<AdPanel> panel;  // the full-screen panel a shown ad plays on

  // The notifications, each with the ad unit identifier.
  ws::Multicast<std::string, AdInfo> OnAdLoaded;
  ws::Multicast<std::string, AdError> OnAdLoadFailed;
  ws::Multicast<std::string, AdError, AdInfo> OnAdDisplayFailed;
  ws::Multicast<std::string, AdInfo> OnAdHidden;
  ws::Multicast<std::string, AdInfo> OnAdRevenuePaid;
  ws::Multicast<std::string, AdReward, AdInfo> OnAdReceivedReward;
  ws::Multicast<std::string, AdInfo> OnAdImpression;  // the analytics' own ad-impression feed

  void Awake() override;

  // Set up before Initialize, as a phone SDK wants them.
  void SetPrivacy(const AdPrivacy& privacy) { privacy_ = privacy; }
  void SetSdkKey(const std::string& key) { sdk_key_ = key; }
  const AdPrivacy& privacy() const { return privacy_; }
  // Starts the network; `ready` runs at the next frame (the network answers asynchronously).
  void Initialize(std::function<void()> ready);
  bool IsInitialized() const { return initialized_; }

  void LoadRewardedAd(const std::string& ad_unit_id);
  bool IsRewardedAdReady(const std::string& ad_unit_id) const;
  // The ad plays from the next frame; a second show before this one ends fails to display.
  void ShowRewardedAd(const std::string& ad_unit_id, const std::string& placement);
  bool showing() const { return show_pending_ || on_screen_; }

  const AdStandInSettings& settings() const { return settings_; }
  void SetSettings(const AdStandInSettings& settings) { settings_ = settings; }

 private:
  AdInfo InfoFor(const std::string& ad_unit_id, const std::string& placement) const;
  void FinishLoad(std::string ad_unit_id);
  void StartShow(std::string ad_unit_id, std::string placement);
  void FailShow(const std::string& ad_unit_id, const std::string& placement, AdError error);

  AdStandInSettings settings_;
  AdPrivacy privacy_;
  std::string sdk_key_;
  ws::RandomGenerator chance_;
  bool initialized_ = false;
  bool loading_ = false;
  std::string loaded_unit_;  // the unit of the ad ready to show; empty: none
  bool show_pending_ = false;
  bool on_screen_ = false;
};
