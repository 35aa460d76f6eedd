#pragma once
// The settings the game starts with: the shipped assets/settings.json, then a settings.json in
// the data folder over it. Only a regular file under 64 KiB is read (a pipe or a huge file in
// its place must not stall or swamp the start), and every key that is not taken (unknown, or
// of the wrong type) gets a log line.
#include <cstdint>
#include <string>

#include "platform/services/Settings.h"

namespace ws {

inline constexpr const char* kSettingsFileName = "settings.json";
// The largest settings file read; the real one is a few lines.
inline constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024 - 1;

// Merges one file's known keys into `settings`; a missing file is fine and changes nothing.
void MergeSettingsFile(Settings& settings, const std::string& path);

// `shipped_file` empty: the assets folder's settings.json.
void LoadSettings(Settings& settings, const std::string& shipped_file,
                  const std::string& data_dir);

}  // namespace ws
