/*
 * Holds one process-wide settings value, built on first use: Set stores the new value before
 * raising the signal, so listeners read it, while Reset replaces it silently.
 */
#include "core/GameSettings.h"

namespace {
PlayerSettings& Held() {
  static PlayerSettings held;
  return held;
}
}  // namespace

const PlayerSettings& GameSettings::Current() { return Held(); }

void GameSettings::Set(const PlayerSettings& settings) {
  Held() = settings;
  Changed().Invoke();
}

void GameSettings::Reset() { Held() = PlayerSettings{}; }

ws::Multicast<>& GameSettings::Changed() {
  static ws::Multicast<> changed;
  return changed;
}

std::optional<Language>& GameSettings::LanguageForThisRun() {
  static std::optional<Language> language;
  return language;
}
