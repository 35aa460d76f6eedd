#pragma once
// Settings: text values by key from JSON files ({"key": "value", ...}). The
// game ships assets/settings.json; a settings.json in the data directory
// overrides it. Keys and identifiers for outside services live here, never in code.
#include <map>
#include <string>

namespace ws {

class Settings {
 public:
  // Merges the file's string, number and bool values over what is held. A
  // missing file is fine; a damaged one logs an error and changes nothing.
  bool MergeFile(const std::string& path);
  bool MergeJson(const std::string& json_text, const std::string& origin);
  std::string Get(const std::string& key, const std::string& fallback = "") const;
  bool GetBool(const std::string& key, bool fallback) const;
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  bool Has(const std::string& key) const { return values_.count(key) != 0; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace ws
