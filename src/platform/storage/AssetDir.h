#pragma once
// Where the game's assets are: the one place every loader asks.
//
// The folder is found at run time, never through a path compiled in, so a built game can be
// moved or installed. The first of these that holds the scene (station.json) wins:
//   1. the folder given by SetAssetsDirOverride (the --assets-dir option), else the
//      WHISTLESTOP_ASSETS environment variable; either one, when given, is the only place looked
//   2. <folder of the executable>/assets                    (a build tree: the build links it)
//   3. <folder of the executable>/../share/whistlestop/assets   (the installed layout)
//   4. <folder of the executable>/../assets                 (test and benchmark programs, one
//                                                            folder down in a build tree)
#include <string>
#include <string_view>
#include <vector>

namespace ws {

const std::string& AssetsDir();                       // the assets folder, no trailing slash
std::string AssetPath(std::string_view relative);     // AssetsDir() + "/" + relative

// A folder is the game's assets when it holds the scene every run loads first.
inline constexpr const char* kAssetsMarkerFile = "station.json";
// The environment variable that names the assets folder when no option does.
inline constexpr const char* kAssetsEnvVar = "WHISTLESTOP_ASSETS";

// Whether an assets folder was found; when not, AssetsDir() is "" and the game cannot start.
bool AssetsFound();
// The folders looked in, in order, for a message when none holds the assets.
std::vector<std::string> AssetsDirCandidates();
// Looks only in `dir` from now on ("" goes back to the search); the search runs again on the
// next AssetsDir(). Meant for start-up, before anything has loaded.
void SetAssetsDirOverride(std::string dir);

}  // namespace ws
