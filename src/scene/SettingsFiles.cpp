/*
 * Fills Settings from two JSON files, the shipped one first and the data folder's second, so a key
 * found in both ends with the data folder's value. Either file is merged the same way: one that
 * cannot be read or parsed is dropped whole, while in a good file each bad entry is dropped alone
 * and the others still count.
 */
#include "scene/SettingsFiles.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/GD.h"
#include "platform/services/Log.h"
#include "platform/storage/AssetDir.h"
#include "platform/storage/FileChecks.h"
#include "services/AdStandIn.h"

namespace ws {
namespace {

// Every key the game reads from its settings; all of them are text.
constexpr std::array<std::string_view, 2> kTextKeys = {GD::kSdkKeySetting,
                                                        GD::kRewardedAdUnitSetting};

// The match is exact, case included. A new setting has to be listed in kTextKeys or
// ad_settings::kAll, or its entry is logged and skipped.
bool IsKnown(std::string_view key) {
  for (std::string_view known : kTextKeys)
    if (known == key) return true;
  for (std::string_view known : ad_settings::kAll)
    if (known == key) return true;
  return false;
}

}  // namespace

void MergeSettingsFile(Settings& settings, const std::string& path) {
  const BoundedRead read = ReadRegularFile(path, kMaxSettingsBytes);
  if (read.status == ReadStatus::kMissing) return;
  if (read.status != ReadStatus::kOk) {
    Log::Error("settings file " + path + " was not read (" + read.error +
               "); its values are ignored");
    return;
  }
  // With exceptions off, bad text gives a discarded value instead of a throw. The next check
  // catches that along with valid JSON of another shape, such as a list.
  const nlohmann::json json = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr,
                                                    /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("settings file " + path + " is not a JSON object; its values are ignored");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (!IsKnown(key)) {
      Log::Error("settings file " + path + ": \"" + key +
                 "\" is not a setting the game knows; ignored");
    } else if (!value.is_string()) {
      // Logs the key and the JSON type but not the value: an entry of 5 is reported as "number".
      Log::Error("settings file " + path + ": \"" + key + "\" should be text but is " +
                 value.type_name() + "; ignored");
    } else {
      settings.Set(key, value.get<std::string>());
    }
  }
}

void LoadSettings(Settings& settings, const std::string& shipped_file,
                  const std::string& data_dir) {
  MergeSettingsFile(settings, shipped_file.empty() ? AssetPath(kSettingsFileName) : shipped_file);
  MergeSettingsFile(settings, data_dir + "/" + kSettingsFileName);
}

}  // namespace ws
