#include "money/OfflineEarnings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/AwayPopUp.h"
#include "ui/UIController.h"

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;


// The stored last-seen time; 0 (never seen) when missing or not a number.
int64_t ReadLastSeen(const ws::PreferenceStore& prefs) {
  const std::string text = prefs.GetString(pref::kLastSeen, "");
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty()) return 0;
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    ws::Log::Error("preference " + std::string(pref::kLastSeen) + " holds \"" + text +
                   "\", not a time; nothing is owed for the time away");
    return 0;
  }
  return value;
}

}  // namespace

namespace offline {

int MinutesAway(int64_t last_seen, int64_t now) {
  if (last_seen <= 0 || now <= last_seen) return 0;  // never seen, or the clock went back
  return static_cast<int>(std::min<int64_t>((now - last_seen) / kSecondsPerMinute, kCapMinutes));
}

int Owed(int64_t last_seen, int64_t now, int coins_per_hour, int hires) {
  if (hires <= 0 || coins_per_hour <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(coins_per_hour) * MinutesAway(last_seen, now) / kMinutesPerHour);
}

}  // namespace offline

int64_t OfflineEarnings::Now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count() +
         static_cast<int64_t>(clock_offset_minutes_) * kSecondsPerMinute;
}

void OfflineEarnings::StaffEarned(int coins) {
  if (OfflineEarnings* self = Instance.get(); self && coins > 0) self->staff_coins_ += coins;
}

int OfflineEarnings::Hires() {
  const DataManager* data = DataManager::Find();
  if (!data) return 0;
  const GameData& d = data->data;
  return HiredIn(d._ticketChekerVo) + HiredIn(d._securityCheckersVos) + HiredIn(d._traincleanerVos) +
         HiredIn(d._ticketFillerVos);
}

void OfflineEarnings::Awake() {
  Instance = ref<OfflineEarnings>();
  const ws::PreferenceStore& prefs = ws::Services::Prefs();
  last_seen_ = ReadLastSeen(prefs);
  stored_rate_ = std::max(0, prefs.GetInt(pref::kOfflineRate, 0));
  if (stored_rate_ > kMostCoinsPerHour) {
    // Far beyond anything a station earns: a damaged store. Its time away pays nothing.
    ws::Log::Error("offline earnings: the stored rate " + std::to_string(stored_rate_) +
                   " coins an hour is out of range; it is not used");
    stored_rate_ = 0;
  }
  stored_minutes_ = std::clamp<double>(prefs.GetInt(pref::kOfflineRateMinutes, 0), 0.0, kRateMemoryMinutes);
  // The time away ends now, before this session's first store moves the last-seen time.
  woke_at_ = Now();
  minutes_away_ = offline::MinutesAway(last_seen_, woke_at_);
}

void OfflineEarnings::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

double OfflineEarnings::MeasuredMinutes() const {
  return std::min(kRateMemoryMinutes, stored_minutes_ + staffed_seconds_ / kSecondsPerMinute);
}

int OfflineEarnings::CoinsPerHour() const {
  // The stored measure and this session's, weighed by the minutes each covers.
  const double session_minutes = staffed_seconds_ / kSecondsPerMinute;
  const double minutes = stored_minutes_ + session_minutes;
  if (minutes * kSecondsPerMinute < kMinMeasuredSeconds) return 0;  // too little to go on
  const double coins = stored_rate_ * stored_minutes_ / kMinutesPerHour + staff_coins_;
  return static_cast<int>(std::lround(coins / minutes * kMinutesPerHour));
}

void OfflineEarnings::Update() {
  if (Hires() > 0) staffed_seconds_ += ws::Time::deltaTime();
  if (!offered_) Offer();
  if (ws::Time::unscaledTime() >= next_store_) Store();
}

// Once the gameplay screen is up (the splash is over and the save's hires are known).
void OfflineEarnings::Offer() {
  const UIController* ui = GenericS<UIController>::Find();
  if (!ui || ui->_currentScreen != ScreenType::GamePlayScreen) return;
  offered_ = true;
  const int rate = CoinsPerHour();
  // A sum shown last time and never collected (the game was closed on the popup) is still owed;
  // it is not added to this time away's, which would pay more than the longest time away.
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  const int uncollected = std::clamp(prefs.GetInt(pref::kOfflineOwed, 0), 0, kMostOwed);
  const int owed = std::max(offline::Owed(last_seen_, woke_at_, rate, Hires()), uncollected);
  if (owed <= 0) return;
  prefs.SetInt(pref::kOfflineOwed, owed);
  ws::Log::Info("away for " + std::to_string(minutes_away_) + " min at " + std::to_string(rate) +
                " coins an hour: " + std::to_string(owed) + " coins owed");
  if (AwayPopUp* p = popup.get()) {
    p->onPaid = [] { Collected(); };
    p->Open(owed, minutes_away_);
  }
  Store();  // shown once: a relaunch owes only the time after this
}

void OfflineEarnings::Store() {
  next_store_ = ws::Time::unscaledTime() + kStoreEverySeconds;
  if (!offered_) return;  // the last session's time stays until this one has counted it
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  prefs.SetString(pref::kLastSeen, std::to_string(Now()));
  prefs.SetInt(pref::kOfflineRate, CoinsPerHour());
  prefs.SetInt(pref::kOfflineRateMinutes, static_cast<int>(MeasuredMinutes()));
}

void OfflineEarnings::Collected() { ws::Services::Prefs().SetInt(pref::kOfflineOwed, 0); }

void OfflineEarnings::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void OfflineEarnings::OnApplicationQuit() { Store(); }
