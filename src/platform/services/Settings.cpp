/*
 * Merges JSON objects into one map of text values and reads them back with fallbacks. A later
 * merge overwrites equal keys, so overriding files must be merged last.
 */
#include "platform/services/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/Log.h"

namespace ws {

bool Settings::MergeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return MergeJson(ss.str(), path);
}

bool Settings::MergeJson(const std::string& json_text, const std::string& origin) {
  nlohmann::json j = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error yields a discarded value; testing it before the loop leaves
  // the map untouched.
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("settings file " + origin + " is not a JSON object; its values are ignored");
    return false;
  }
  // Nulls, arrays and nested objects are skipped, so a key keeps its earlier value.
  for (auto& [key, value] : j.items()) {
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else if (value.is_boolean())
      values_[key] = value.get<bool>() ? "true" : "false";
    else if (value.is_number())
      values_[key] = value.dump();
  }
  return true;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // The fallback serves absent keys only: a stored "yes" or "True" reads as false.
  return it->second == "true" || it->second == "1";
}

}  // namespace ws
