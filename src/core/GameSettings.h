#pragma once
// The player's own settings (the gear's panel): what the sound, haptics and renderer read.
// Current() is what applies now; Set() applies a whole new set at once and tells every
// listener. The settings panel loads them from the preference store at start and writes them
// back on every change.
#include <optional>

#include "platform/engine/Multicast.h"

enum class Language { English = 0, Hindi = 1 };

struct PlayerSettings {
  bool sound = true;      // effects
  bool music = true;
  bool vibration = true;  // haptics
  float soundVolume = 1.f;  // 0..1, effects
  float musicVolume = 0.6f; // 0..1
  int frameCap = 60;      // frames a second in the window: 30 or 60
  Language language = Language::English;

  static constexpr int kBatteryFrameCap = 30;  // the low choice: half the drawing, cooler phone
  static constexpr int kSmoothFrameCap = 60;   // the game's own rate
  bool operator==(const PlayerSettings&) const = default;
};

class GameSettings {
 public:
  static const PlayerSettings& Current();
  static void Set(const PlayerSettings& settings);  // applies and raises Changed
  static void Reset();                               // back to the defaults (a new run)
  static ws::Multicast<>& Changed();
  // A language asked for on the command line: it wins over the stored one for this run (the
  // session applies it after loading the stored settings, and does not store it, until the
  // player picks a language in the panel).
  static std::optional<Language>& LanguageForThisRun();
};
