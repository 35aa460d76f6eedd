/*
 * Keeps a rewarded ad in stock on its ad network and passes the reward to the latest request.
 * Awake configures and starts the network, whose ready callback subscribes the handlers and asks
 * for the first ad. From then on the handlers keep the cycle going: a failed load sets a growing
 * timer, while a hidden ad or a failed display asks for another at once. reward_callback_ links a
 * show request to the later reward notification, and the static entry points go through Instance.
 */
#include "services/AdManager_Max.h"

#include <algorithm>
#include <cmath>

#include "core/GD.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/EventLog.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "services/AdStandIn.h"
#include "services/EventManager.h"

namespace {

constexpr const char* kImpressionEvent = "ad_impression";  // the analytics' own feed

// The privacy switches as the settings give them (assets/settings.json).
AdPrivacy PrivacyFromConfig() {
  const ws::Settings& config = ws::Services::Config();
  AdPrivacy p;
  p.HasUserConsent = config.GetBool(ad_settings::kHasUserConsent, true);
  p.IsAgeRestrictedUser = config.GetBool(ad_settings::kAgeRestrictedUser, false);
  p.DoNotSell = config.GetBool(ad_settings::kDoNotSell, false);
  p.MixedAudience = config.GetBool(ad_settings::kMixedAudience, true);
  p.DataProcessingOptions = config.Get(ad_settings::kDataProcessingOptions);
  p.VerboseLogging = config.GetBool(ad_settings::kVerboseLogging, false);
  return p;
}

}  // namespace

// Negative counts are treated as 0 and the exponent is capped: one failure gives 1.75 s, two give
// 3.0625 s, and six or more stay at about 28.7 s.
double AdManager_Max::RetryDelay(int failed_loads) {
  return std::pow(kRetryBase, std::min(kMaxRetryExponent, std::max(0, failed_loads)));
}

void AdManager_Max::Awake() {
  // A second facade destroys its own object and returns before touching Instance or the network. A
  // facade already marked destroyed does not count as live and is replaced.
  if (AdManager_Max* live = Instance.get(); live && live != this && !live->destroyed()) {
    if (ws::Scene* scene = ws::Scene::Current()) scene->Destroy(&gameObject());
    return;
  }
  Instance = ref<AdManager_Max>();
  AdStandIn* ads = Network();
  if (!ads) {
    ws::Log::Error("AdManager_Max " + gameObject().name + ": no ad network (AdStandIn) on its object; no ads");
    return;
  }
  ad_unit_id_ = GD::RewardedAdUnitId();
  ads->SetPrivacy(PrivacyFromConfig());
  ads->SetSdkKey(GD::SdkKey());
  // The network answers in a later frame, when this facade may be gone, so the callback checks a
  // Ref instead of capturing this.
  ws::Ref<AdManager_Max> self = ref<AdManager_Max>();
  ads->Initialize([self] {
    if (AdManager_Max* facade = self.get()) facade->OnNetworkReady();
  });
}

void AdManager_Max::OnDestroy() {
  // A duplicate turned away by Awake must not clear the Instance that belongs to the live facade.
  if (Instance.get() == this) Instance = {};
}

AdStandIn* AdManager_Max::Network() const {
  if (AdStandIn* ads = network.get()) return ads;
  return GetComponent<AdStandIn>();
}

void AdManager_Max::OnNetworkReady() {
  AdStandIn* ads = Network();
  if (!ads) return;
  ads->OnAdImpression.Add(this, &AdManager_Max::OnAdImpression);
  // Impressions are recorded even with rewarded ads switched off; the other handlers and the first
  // load are not set up.
  if (!rewardedVideoEnabled) return;
  ads->OnAdLoaded.Add(this, &AdManager_Max::OnRewardedAdLoaded);
  ads->OnAdLoadFailed.Add(this, &AdManager_Max::OnRewardedAdLoadFailed);
  ads->OnAdDisplayFailed.Add(this, &AdManager_Max::OnRewardedAdDisplayFailed);
  ads->OnAdHidden.Add(this, &AdManager_Max::OnRewardedAdHidden);
  ads->OnAdRevenuePaid.Add(this, &AdManager_Max::OnRewardedAdRevenuePaid);
  ads->OnAdReceivedReward.Add(this, &AdManager_Max::OnRewardedAdReceivedReward);
  LoadRewardedAd();
}

void AdManager_Max::LoadRewardedAd() {
  if (AdStandIn* ads = Network()) ads->LoadRewardedAd(ad_unit_id_);
}

void AdManager_Max::OnRewardedAdLoaded(std::string, AdInfo) { rewardedRetryAttempt = 0; }

void AdManager_Max::OnRewardedAdLoadFailed(std::string, AdError error) {
  ++rewardedRetryAttempt;
  const double delay = RetryDelay(rewardedRetryAttempt);
  ws::Log::Info("Rewarded ad failed to load (" + error.Message + "), trying again in " +
                std::to_string(delay) + " s");
  Invoke(kLoadTimer, static_cast<float>(delay), [this] { LoadRewardedAd(); });
}

bool AdManager_Max::IsRewardedAdReady() const {
  const AdStandIn* ads = Network();
  // Between a show request and its start in the next frame the network still counts the ad as
  // loaded, so showing() is needed to keep the button from offering it twice.
  return ads && ads->IsRewardedAdReady(ad_unit_id_) && !ads->showing();
}

bool AdManager_Max::RewardedAdReady() {
  const AdManager_Max* ads = Instance.get();
  return ads && !ads->destroyed() && ads->IsRewardedAdReady();
}

void AdManager_Max::ShowRewardedAd(RewardedAction rewardedAction) {
  AdStandIn* ads = Network();
  if (ads && ads->IsRewardedAdReady(ad_unit_id_)) {
    reward_callback_ = std::move(rewardedAction);  // every earlier asker is dropped
    ads->ShowRewardedAd(ad_unit_id_, GD::EventKeys::AdTypeRewared);
    return;
  }
  ws::Log::Error(kNotLoaded);
  reward_callback_ = nullptr;
  ++tally_.failed;
}

void AdManager_Max::OnRewardedAdReceivedReward(std::string ad_unit_id, AdReward reward, AdInfo info) {
  if (!reward_callback_) return;
  ++tally_.rewarded;
  // Storing a new callback destroys the old one, which would be in the middle of its own call if
  // it ran from the member; the copy stays alive until it returns.
  RewardedAction action = reward_callback_;  // the callback may ask for the next ad
  action(ad_unit_id, reward, info);
}

void AdManager_Max::OnRewardedAdHidden(std::string, AdInfo info) {
  // The network reports a hidden ad whatever flag its panel passes, so this counts plays, not
  // rewards.
  ++tally_.shown;
  LoadRewardedAd();
  EventManager::Instance()->AdEvent(AdAction::Show, AdType::RewardedVideo, info.NetworkName,
                                    GD::EventKeys::AdTypeRewared);
}

void AdManager_Max::OnRewardedAdDisplayFailed(std::string, AdError error, AdInfo info) {
  ++tally_.failed;
  ws::Log::Info("Rewarded ad failed to display: " + error.Message);
  const EventManager::Parameters parameters{{"error_code", std::to_string(error.Code)},
                                            {"error_message", error.Message}};
  EventManager::Instance()->AdEvent(AdAction::FailedShow, AdType::RewardedVideo, info.NetworkName,
                                    GD::EventKeys::AdTypeRewared, &parameters);
  LoadRewardedAd();
}

void AdManager_Max::OnRewardedAdRevenuePaid(std::string ad_unit_id, AdInfo info) {
  constexpr double kUnknownRevenue = -1.0;  // what a network reports when it does not know
  // The exact comparison works because -1 has an exact floating-point form: a setting of "-1"
  // arrives as -1.0 and is reported as 0.0, while other amounts pass unchanged.
  const double revenue = info.Revenue == kUnknownRevenue ? 0.0 : info.Revenue;
  EventManager::Instance()->AdRevenue(info.NetworkName, AdStandIn::kMediationPlatform, revenue, kCurrency,
                                      {{"country", info.CountryCode},
                                       {"ad_unit", ad_unit_id},
                                       {"placement", info.Placement}});
}

void AdManager_Max::OnAdImpression(std::string ad_unit_id, AdInfo info) {
  ws::EventLog::Append(ws::Analytics::kService, kImpressionEvent,
                       {{"ad_unit", ad_unit_id}, {"network", info.NetworkName}, {"placement", info.Placement}});
}

void AdManager_Max::ShowRewarded(std::function<void()> on_reward) {
  AdManager_Max* ads = Instance.get();
  // Without a live facade the request is only logged: on_reward does not run, and there is no
  // tally to count it in.
  if (!ads || ads->destroyed()) {
    ws::Log::Error(kNotLoaded);
    return;
  }
  ads->ShowRewardedAd([on_reward = std::move(on_reward)](const std::string&, const AdReward&,
                                                         const AdInfo&) {
    if (on_reward) on_reward();
  });
}
