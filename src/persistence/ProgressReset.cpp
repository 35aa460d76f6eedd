/*
 * Wipes the whole preference store, puts the player's settings back, then removes the progress
 * files one by one. A file that fails does not stop the rest; it turns the result false.
 */
#include "persistence/ProgressReset.h"

#include <filesystem>

#include "persistence/DataManager.h"
#include "persistence/PlayerSettingsStore.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tutorial/TutorialManager.h"

namespace pref {
namespace {
// The files of the data folder that hold progress (the walk-mesh cache, the log and a player's
// settings.json stay).
constexpr const char* kProgressFiles[] = {DataManager::kSaveFileName,
                                          TutorialManager::kProgressFileName};
}  // namespace

bool ClearProgress(ws::PreferenceStore& prefs, const std::string& data_dir) {
  // Must come before DeleteAll, which takes the settings' keys along with the progress.
  const PlayerSettings kept = LoadPlayerSettings(prefs);
  prefs.DeleteAll();
  SavePlayerSettings(prefs, kept);
  prefs.Flush();

  bool ok = true;
  for (const char* name : kProgressFiles) {
    const std::string path = data_dir + "/" + name;
    ws::RemoveStaleTempFiles(path);
    std::error_code error;
    // With an error code given, remove does not throw, and a file that is already absent counts as
    // success.
    std::filesystem::remove(path, error);
    if (error) {
      ws::Log::Error("reset progress: " + path + " could not be removed (" + error.message() + ")");
      ok = false;
    }
  }
  ws::Log::Info("reset progress: the save, the tutorial's progress and the stored state are cleared");
  return ok;
}

}  // namespace pref
