/*
 * Gathers the candidate folders as plain strings, picks one by rank without touching the disk,
 * then creates it; an empty string means "not given" throughout, so unset and empty variables are
 * passed over alike.
 */
#include "platform/storage/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/services/Log.h"

namespace ws {
namespace {

std::string EnvironmentOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

DataDirSources DataDirSourcesFromEnvironment(const std::string& explicit_dir,
                                             const std::string& platform_dir) {
  return {explicit_dir, platform_dir, EnvironmentOrEmpty("XDG_DATA_HOME"),
          EnvironmentOrEmpty("HOME")};
}

std::string ChooseDataDir(const DataDirSources& sources) {
  namespace fs = std::filesystem;
  // This folder and the next are used as they stand; only the two per-user ones get
  // kDataFolderName appended.
  if (!sources.explicit_dir.empty()) return sources.explicit_dir;
  if (!sources.platform_dir.empty()) return sources.platform_dir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!sources.xdg_data_home.empty() && fs::path(sources.xdg_data_home).is_absolute()) {
    return (fs::path(sources.xdg_data_home) / kDataFolderName).string();
  }
  // With HOME=/home/player this gives /home/player/.local/share/whistlestop.
  if (!sources.home.empty()) {
    return (fs::path(sources.home) / ".local" / "share" / kDataFolderName).string();
  }
  return "";
}

std::optional<std::string> ResolveDataDir(const std::string& explicit_dir,
                                          const std::string& platform_dir) {
  const std::string dir = ChooseDataDir(DataDirSourcesFromEnvironment(explicit_dir, platform_dir));
  if (dir.empty()) {
    Log::Error("No data directory: pass --data-dir, or set HOME or XDG_DATA_HOME");
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The folder check decides, not `error`: a folder that already exists is accepted, and `error`
  // only words the message when there is still no folder.
  std::error_code ignored;
  if (!std::filesystem::is_directory(dir, ignored)) {
    Log::Error("Could not create the data directory " + dir +
               (error ? " (" + error.message() + ")" : std::string(" (not a folder)")));
    return std::nullopt;
  }
  return dir;
}

}  // namespace ws
