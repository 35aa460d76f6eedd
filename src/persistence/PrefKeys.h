#pragma once
// Every preference-store key the game reads or writes, written once here. Composed keys come
// from their builders, so the object that writes a key and the reset that deletes it cannot
// drift apart. The spellings are what players' stores already hold: never rename one.
#include <string>
#include <string_view>

#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"

namespace pref {

// Fixed keys.
inline constexpr const char* kTutorialComplete = "TC";     // 0 while the tutorial runs, 1 once done
inline constexpr const char* kFirst = "First";             // 1 from the first wake on; nothing reads it
inline constexpr const char* kFirstDeparture = "TCCOUNT";  // 1 once a main train has left
inline constexpr const char* kAtmOpen = "ATM";             // 1 once the ATM has been opened
inline constexpr const char* kUpgradeCounter = "UG";       // 1 once the player upgrade counter is open
inline constexpr const char* kTutorialIndex = "TI";        // the tutorial's step index, made 0
inline constexpr const char* kProgressCount = "ProgressCount";  // the step last presented
inline constexpr const char* kOfflineRate = "OfflineRate";  // staff coins an hour, as last measured
inline constexpr const char* kOfflineRateMinutes = "OfflineRateMin";  // minutes of play it covers
inline constexpr const char* kLastSeen = "LastSeen";        // wall-clock seconds of the last look (text)
inline constexpr const char* kOfflineOwed = "OfflineOwed";  // time-away coins shown, not yet collected

// The player's settings (the gear's panel). A reset of progress keeps them.
inline constexpr const char* kSettingSound = "SettingSound";          // 1 effects on, 0 off
inline constexpr const char* kSettingMusic = "SettingMusic";          // 1 music on, 0 off
inline constexpr const char* kSettingVibration = "SettingVibration";  // 1 haptics on, 0 off
inline constexpr const char* kSettingSoundVolume = "SettingSoundVolume";  // effects, percent
inline constexpr const char* kSettingMusicVolume = "SettingMusicVolume";  // music, percent
inline constexpr const char* kSettingFrameCap = "SettingFrameCap";    // 30 or 60 frames a second
inline constexpr const char* kSettingLanguage = "SettingLanguage";    // "en" or "hi"

// Prefixes and suffixes of composed keys; use the builders below.
inline constexpr const char* kPileValuePrefix = "Money";   // + pile id: coins lying on the pile
inline constexpr const char* kPileNotesPrefix = "Money2";  // + pile id: notes on the pile
inline constexpr const char* kPadPriceSuffix = "C";        // unlock pad name +: the price left
inline constexpr const char* kPadUnlockedSuffix = "U";     // unlock pad name +: unlocked flag
inline constexpr const char* kUnlockIndexPrefix = "Unlock";     // + keeper name: last revealed
inline constexpr const char* kUnlockPaymentsPrefix = "USC";     // + keeper name: hire payments

// A money pile's coins ("Money" + id) and notes ("Money2" + id).
inline std::string PileValue(int pile_id) { return kPileValuePrefix + std::to_string(pile_id); }
inline std::string PileNotes(int pile_id) { return kPileNotesPrefix + std::to_string(pile_id); }
// A hire pad's remaining price: the pad object's name followed by its id in decimal.
inline std::string HirePadPrice(std::string_view pad_name, int pad_id) {
  return std::string(pad_name) + std::to_string(pad_id);
}
// An unlock pad's remaining price and its unlocked flag (which holds its own key as value).
inline std::string PadPrice(std::string_view pad_name) {
  return std::string(pad_name) + kPadPriceSuffix;
}
inline std::string PadUnlocked(std::string_view pad_name) {
  return std::string(pad_name) + kPadUnlockedSuffix;
}
// An unlock sequence keeper's position and its counted hire payments.
inline std::string UnlockIndex(std::string_view keeper_name) {
  return kUnlockIndexPrefix + std::string(keeper_name);
}
inline std::string UnlockPayments(std::string_view keeper_name) {
  return kUnlockPaymentsPrefix + std::string(keeper_name);
}

// The one tutorial-complete check: "TC" reads non-zero once the tutorial is done (a missing
// key reads 0, so a fresh store is mid-tutorial).
inline bool TutorialComplete() {
  return ws::Services::Prefs().GetInt(kTutorialComplete, 0) != 0;
}

}  // namespace pref
