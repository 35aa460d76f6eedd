/*
 * Runs the analytics start-up as a chain: Start launches a coroutine, the coroutine waits a frame
 * and initializes the service, and the service's callback reads and logs the remote values.
 */
#include "services/AnalyticsStarter.h"

#include "core/GD.h"
#include "platform/sdk/Analytics.h"
#include "platform/services/Log.h"

void AnalyticsStarter::Start() { StartRoutine(StartNextFrame()); }

ws::Routine AnalyticsStarter::StartNextFrame() {
  co_await ws::NextFrame{};
  ws::Analytics::Initialize([this](bool success) { OnInitialized(success); });
}

void AnalyticsStarter::OnInitialized(bool success) {
  if (!success) {
    ws::Log::Info("Analytics: the service did not start");
    return;
  }
  // A successful start does not imply that remote values have arrived, so this is checked
  // separately. Either failure ends the chain without a retry, and no values are read or logged.
  if (!ws::Analytics::IsRemoteConfigReady()) {
    ws::Log::Error("Analytics: remote configuration is not ready");
    return;
  }
  const std::string ist_time = ws::Analytics::GetRemoteConfigValue(GD::k_InterstitialShowTime, kNoDefault);
  const std::string banner = ws::Analytics::GetRemoteConfigValue(GD::k_IsShowBanner, kDefaultShow);
  const std::string ist = ws::Analytics::GetRemoteConfigValue(GD::k_IsShowInterstitial, kDefaultShow);
  const std::string rewarded = ws::Analytics::GetRemoteConfigValue(GD::k_IsShowRewarded, kDefaultShow);
  ws::Log::Info(std::string("Remote config ") + GD::k_InterstitialShowTime + "=" + ist_time + " " +
                GD::k_IsShowBanner + "=" + banner + " " + GD::k_IsShowInterstitial + "=" + ist +
                " " + GD::k_IsShowRewarded + "=" + rewarded);
}
