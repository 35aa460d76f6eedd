#pragma once
// The platform services the game reaches: the preference store, the data
// directory and settings. The app (or a test) installs them before the scene
// loads; each has a harmless stand-in when none is installed.
#include <string>

namespace ws {

class PreferenceStore;
class Settings;

struct Services {
  static PreferenceStore& Prefs();
  static void SetPrefs(PreferenceStore* store);  // not owned; nullptr: an in-memory stand-in
  static const std::string& DataDir();
  static void SetDataDir(std::string dir);
  static Settings& Config();
  static void SetConfig(Settings* settings);  // not owned; nullptr: empty settings
};

}  // namespace ws
