/*
 * Typed lookups that return the fallback both when the key is missing and when it holds the other
 * kind: std::get_if yields null on a mismatch instead of throwing, so nothing is converted.
 */
#include "platform/storage/PreferenceValues.h"

namespace ws {

int PreferenceValues::GetInt(const std::string& key, int fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : fallback;
}

std::string PreferenceValues::GetString(const std::string& key,
                                        const std::string& fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : fallback;
}

}  // namespace ws
