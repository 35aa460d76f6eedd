/*
 * Simulates an ad network with timers, random draws and a panel, and answers through
 * notifications. Initialize must finish before a load can succeed; LoadRewardedAd then waits and
 * FinishLoad draws whether an ad arrives. ShowRewardedAd checks the state and leaves the rest to
 * StartShow a frame later, which uses up the ad and hands the panel callbacks for the reward and
 * the closing. The flags loading_, show_pending_ and on_screen_ together with loaded_unit_ hold
 * the whole state, and each is updated before listeners are told, since they may call straight
 * back.
 */
#include "services/AdStandIn.h"

#include <algorithm>
#include <cstdlib>

#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "ui/AdPanel.h"

namespace {

// Mixed into the seed so the ads' chances do not mirror the game's next draws.
constexpr std::uint64_t kChanceSalt = 0xad5a'17d0'0c0f'fee5ULL;
// The shortest countdown the panel plays: an ad must be seen to be watched.
constexpr float kMinWatchSeconds = 1.f;

// An unset value falls back silently, but the whole text must be a number: "2.5" is read, while
// "2.5s" stops at the "s", logs an error and gives the fallback.
float Number(const ws::Settings& config, const char* key, float fallback) {
  const std::string text = config.Get(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') {
    ws::Log::Error(std::string("AdStandIn: the setting ") + key + " expects a number, got \"" + text + "\"");
    return fallback;
  }
  return value;
}

}  // namespace

AdStandInSettings AdStandInSettings::FromConfig() {
  const ws::Settings& config = ws::Services::Config();
  AdStandInSettings s;
  // Out-of-range settings are pulled in rather than refused: a rate of 1.5 becomes 1, a load time
  // of -3 becomes 0 and a watch time of 0 becomes 1 second. Revenue is left unclamped because -1
  // means unknown.
  s.FillRate = std::clamp(Number(config, ad_settings::kFillRate, s.FillRate), 0.f, 1.f);
  s.FailureRate = std::clamp(Number(config, ad_settings::kFailureRate, s.FailureRate), 0.f, 1.f);
  s.LoadSeconds = std::max(0.f, Number(config, ad_settings::kLoadSeconds, s.LoadSeconds));
  s.WatchSeconds = std::max(kMinWatchSeconds, Number(config, ad_settings::kWatchSeconds, s.WatchSeconds));
  s.RevenueUsd = Number(config, ad_settings::kRevenueUsd, static_cast<float>(s.RevenueUsd));
  s.CountryCode = config.Get(ad_settings::kCountryCode);
  return s;
}

void AdStandIn::Awake() {
  settings_ = AdStandInSettings::FromConfig();
  ws::RandomGenerator game = ws::Random::Generator();  // a copy: the game's own draws stay put
  chance_.Seed(game.NextBits() ^ kChanceSalt);
}

void AdStandIn::Initialize(std::function<void()> ready) {
  if (sdk_key_.empty()) ws::Log::Info("AdStandIn: started without an SDK key (the local network needs none)");
  Invoke("Initialized", 0.f, [this, ready = std::move(ready)] {
    // Set before ready runs, because the facade's ready callback loads an ad at once and would
    // otherwise get kNotStarted.
    initialized_ = true;
    if (ready) ready();
  });
}

AdInfo AdStandIn::InfoFor(const std::string& ad_unit_id, const std::string& placement) const {
  AdInfo info;
  info.AdUnitIdentifier = ad_unit_id;
  info.NetworkName = kNetworkName;
  info.Placement = placement;
  info.CountryCode = settings_.CountryCode;
  info.Revenue = settings_.RevenueUsd;
  return info;
}

void AdStandIn::LoadRewardedAd(const std::string& ad_unit_id) {
  if (!initialized_) {
    OnAdLoadFailed(ad_unit_id, AdError{kNotStarted, "the ad network has not started"});
    return;
  }
  // A repeated request sends no notification of its own; during a load this holds for any unit,
  // even a different one.
  if (loading_ || loaded_unit_ == ad_unit_id) return;  // one ad at a time, as the networks do
  loading_ = true;
  if (privacy_.VerboseLogging) ws::Log::Info("AdStandIn: loading " + ad_unit_id);
  Invoke("Load", settings_.LoadSeconds, [this, ad_unit_id] { FinishLoad(ad_unit_id); });
}

void AdStandIn::FinishLoad(std::string ad_unit_id) {
  loading_ = false;
  if (!chance_.Chance(settings_.FillRate)) {
    OnAdLoadFailed(ad_unit_id, AdError{kNoFill, "No fill"});
    return;
  }
  loaded_unit_ = ad_unit_id;
  OnAdLoaded(ad_unit_id, InfoFor(ad_unit_id, ""));
}

bool AdStandIn::IsRewardedAdReady(const std::string& ad_unit_id) const {
  // After a show loaded_unit_ is empty, so without the emptiness test an empty ad_unit_id would
  // match it and count as ready.
  return initialized_ && !loaded_unit_.empty() && loaded_unit_ == ad_unit_id;
}

void AdStandIn::ShowRewardedAd(const std::string& ad_unit_id, const std::string& placement) {
  // Tested first because a pending show's ad still looks loaded. Both refusals notify listeners
  // before this call returns and leave loaded_unit_ as it was.
  if (showing()) {
    FailShow(ad_unit_id, placement, AdError{kAlreadyShowing, "another ad is showing"});
    return;
  }
  if (!IsRewardedAdReady(ad_unit_id)) {
    FailShow(ad_unit_id, placement, AdError{kNotLoaded, "no ad is loaded"});
    return;
  }
  show_pending_ = true;
  Invoke("Show", 0.f, [this, ad_unit_id, placement] { StartShow(ad_unit_id, placement); });
}

void AdStandIn::FailShow(const std::string& ad_unit_id, const std::string& placement, AdError error) {
  OnAdDisplayFailed(ad_unit_id, std::move(error), InfoFor(ad_unit_id, placement));
}

void AdStandIn::StartShow(std::string ad_unit_id, std::string placement) {
  show_pending_ = false;
  // Cleared before any failure is reported: the facade answers a failed display with a new load,
  // which LoadRewardedAd would ignore while this unit still counted as loaded.
  loaded_unit_.clear();  // a shown (or failed) ad is used up either way
  AdPanel* screen = panel.get();
  if (!screen) {
    FailShow(ad_unit_id, placement, AdError{kNoPanel, "the scene has no ad panel"});
    return;
  }
  if (chance_.Chance(settings_.FailureRate)) {
    FailShow(ad_unit_id, placement, AdError{kDisplayFailed, "the ad could not be displayed"});
    return;
  }
  on_screen_ = true;
  if (privacy_.VerboseLogging) ws::Log::Info("AdStandIn: showing " + ad_unit_id + " at " + placement);
  const AdInfo info = InfoFor(ad_unit_id, placement);
  // Impression and revenue are reported when the ad starts, so they do not depend on the countdown
  // being watched to its end.
  OnAdImpression(ad_unit_id, info);
  OnAdRevenuePaid(ad_unit_id, info);
  ws::Ref<AdStandIn> self = ref<AdStandIn>();
  screen->Play(
      settings_.WatchSeconds,
      [self, ad_unit_id, info] {
        if (AdStandIn* network = self.get())
          network->OnAdReceivedReward(ad_unit_id, AdReward{kRewardLabel, kRewardAmount}, info);
      },
      [self, ad_unit_id, info](bool) {
        if (AdStandIn* network = self.get()) {
          network->on_screen_ = false;
          network->OnAdHidden(ad_unit_id, info);
        }
      });
}
