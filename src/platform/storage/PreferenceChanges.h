#pragma once
// Writes waiting for the disk, folded so that only the last word on each key is kept: applying
// the folded set gives the same table as applying every write in order.
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/storage/PreferenceValues.h"

namespace ws {

struct PreferenceChanges {
  // Set by DeleteAll: empty the table before writing `entries`.
  bool clear_all = false;
  // The new value of each key, or nothing when the key was deleted.
  std::unordered_map<std::string, std::optional<PreferenceValue>> entries;

  bool Empty() const { return !clear_all && entries.empty(); }

  void Set(const std::string& key, PreferenceValue value) { entries[key] = std::move(value); }
  void Delete(const std::string& key) { entries[key] = std::nullopt; }
  void DeleteAll() {
    clear_all = true;
    entries.clear();
  }

  // Folds `later` (written after this set) into this one.
  void Merge(PreferenceChanges&& later) {
    if (later.clear_all) {
      *this = std::move(later);
      return;
    }
    if (entries.empty()) {
      entries = std::move(later.entries);
      return;
    }
    for (auto& [key, value] : later.entries) entries[key] = std::move(value);
  }
};

}  // namespace ws
