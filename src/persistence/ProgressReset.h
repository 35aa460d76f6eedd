#pragma once
// "Reset progress": what a run has earned goes, so the next scene starts like a first launch —
// the save file, the tutorial's progress file and every key of the preference store. The
// player's own settings are written back (resetting the station is not resetting the sound or
// the language). Called between scenes, when nothing of the old station can write any more.
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace pref {

// Clears the progress in `data_dir` and `prefs`; a file that cannot be removed gets a log line
// (the next start then reads it as it would any save). Returns whether everything went.
bool ClearProgress(ws::PreferenceStore& prefs, const std::string& data_dir);

}  // namespace pref
