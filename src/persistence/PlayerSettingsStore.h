#pragma once
// The player's settings in the preference store: read once at start, before anything plays,
// and written back whole on every change. A value that is missing keeps its default; one that
// is out of range (a frame cap of 45, a language we do not ship) gets a log line and the
// default, so a damaged store never stops the game.
#include "core/GameSettings.h"
#include "platform/storage/PreferenceStore.h"

namespace pref {

PlayerSettings LoadPlayerSettings(const ws::PreferenceStore& prefs);
void SavePlayerSettings(ws::PreferenceStore& prefs, const PlayerSettings& settings);

}  // namespace pref
