#pragma once
// Where the game keeps its files between runs: `--data-dir` when given, else the folder the
// window front end got from the platform (SDL_GetPrefPath), else the per-user data folder
// ($XDG_DATA_HOME/whistlestop, or $HOME/.local/share/whistlestop).
#include <optional>
#include <string>

namespace ws {

// The folder's own name under the per-user data folder.
inline constexpr const char* kDataFolderName = "whistlestop";

struct DataDirSources {
  std::string explicit_dir;  // from --data-dir
  std::string platform_dir;  // from the window front end, when it has one
  std::string xdg_data_home;
  std::string home;
};

// The sources as this process sees them: the two given folders plus the environment.
DataDirSources DataDirSourcesFromEnvironment(const std::string& explicit_dir,
                                             const std::string& platform_dir = "");

// The folder the sources point to, without touching the disk. Empty when there is none (no
// HOME and nothing else given).
std::string ChooseDataDir(const DataDirSources& sources);

// Chooses the folder and creates it with its parents. Logs and gives nothing when it cannot.
std::optional<std::string> ResolveDataDir(const std::string& explicit_dir,
                                          const std::string& platform_dir = "");

}  // namespace ws
