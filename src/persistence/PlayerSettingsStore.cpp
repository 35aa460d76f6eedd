/*
 * Converts the settings to and from the integers and text of the preference store. Loading runs
 * every key through a reader that checks it by itself, so one bad value costs that setting alone
 * and the others still load. Saving writes all seven keys, using the same units and language codes
 * the readers accept.
 */
#include "persistence/PlayerSettingsStore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "persistence/PrefKeys.h"
#include "platform/services/Log.h"

namespace pref {
namespace {

constexpr int kPercent = 100;  // volumes are kept as whole percents
constexpr const char* kEnglishCode = "en";
constexpr const char* kHindiCode = "hi";

// A missing key returns early and silently, since that is normal on a fresh store; the log line is
// for a value that is present but neither 0 nor 1.
bool ReadSwitch(const ws::PreferenceStore& prefs, const char* key, bool fallback) {
  if (!prefs.HasKey(key)) return fallback;
  const int value = prefs.GetInt(key, fallback ? 1 : 0);
  if (value == 0 || value == 1) return value == 1;
  ws::Log::Error(std::string("settings: ") + key + " holds " + std::to_string(value) +
                 ", expects 0 or 1; kept " + (fallback ? "on" : "off"));
  return fallback;
}

float ReadVolume(const ws::PreferenceStore& prefs, const char* key, float fallback) {
  if (!prefs.HasKey(key)) return fallback;
  // The -1 lies outside 0..100, so if the store hands back this default the range check rejects
  // it. A stored 75 becomes 0.75.
  const int percent = prefs.GetInt(key, -1);
  if (percent >= 0 && percent <= kPercent) return float(percent) / float(kPercent);
  ws::Log::Error(std::string("settings: ") + key + " holds " + std::to_string(percent) +
                 ", expects a percent 0..100; kept the default volume");
  return fallback;
}

int ReadFrameCap(const ws::PreferenceStore& prefs, int fallback) {
  if (!prefs.HasKey(kSettingFrameCap)) return fallback;
  const int cap = prefs.GetInt(kSettingFrameCap, fallback);
  if (cap == PlayerSettings::kBatteryFrameCap || cap == PlayerSettings::kSmoothFrameCap) return cap;
  ws::Log::Error(std::string("settings: ") + kSettingFrameCap + " holds " + std::to_string(cap) +
                 ", expects 30 or 60; kept " + std::to_string(fallback));
  return fallback;
}

Language ReadLanguage(const ws::PreferenceStore& prefs, Language fallback) {
  if (!prefs.HasKey(kSettingLanguage)) return fallback;
  const std::string code = prefs.GetString(kSettingLanguage);
  if (code == kEnglishCode) return Language::English;
  if (code == kHindiCode) return Language::Hindi;
  ws::Log::Error(std::string("settings: ") + kSettingLanguage + " holds \"" + code +
                 "\", expects \"en\" or \"hi\"; kept the default language");
  return fallback;
}

// Clamps first, then rounds to the nearest percent: 1.3 is stored as 100 and 0.756 as 76, where a
// plain cast would give 75. The result always passes ReadVolume's range check for an ordinary
// number.
int Percent(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * kPercent)); }

}  // namespace

PlayerSettings LoadPlayerSettings(const ws::PreferenceStore& prefs) {
  const PlayerSettings defaults;
  PlayerSettings s;
  s.sound = ReadSwitch(prefs, kSettingSound, defaults.sound);
  s.music = ReadSwitch(prefs, kSettingMusic, defaults.music);
  s.vibration = ReadSwitch(prefs, kSettingVibration, defaults.vibration);
  s.soundVolume = ReadVolume(prefs, kSettingSoundVolume, defaults.soundVolume);
  s.musicVolume = ReadVolume(prefs, kSettingMusicVolume, defaults.musicVolume);
  s.frameCap = ReadFrameCap(prefs, defaults.frameCap);
  s.language = ReadLanguage(prefs, defaults.language);
  return s;
}

// Does not flush; a caller that needs the values written out at once calls Flush itself, as
// ClearProgress does.
void SavePlayerSettings(ws::PreferenceStore& prefs, const PlayerSettings& s) {
  prefs.SetInt(kSettingSound, s.sound ? 1 : 0);
  prefs.SetInt(kSettingMusic, s.music ? 1 : 0);
  prefs.SetInt(kSettingVibration, s.vibration ? 1 : 0);
  prefs.SetInt(kSettingSoundVolume, Percent(s.soundVolume));
  prefs.SetInt(kSettingMusicVolume, Percent(s.musicVolume));
  prefs.SetInt(kSettingFrameCap, s.frameCap);
  // Any language other than Hindi is stored as English, so a further language needs a code here
  // and in ReadLanguage.
  prefs.SetString(kSettingLanguage, s.language == Language::Hindi ? kHindiCode : kEnglishCode);
}

}  // namespace pref
