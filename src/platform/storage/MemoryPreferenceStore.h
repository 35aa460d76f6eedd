/*
 * Passes each read and write straight to one table held in memory, so a write shows in the next
 * read and nothing reaches the disk.
 */
#pragma once
// A preference store that forgets everything when it goes away; for tests and tools.
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PreferenceValues.h"

namespace ws {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int fallback = 0) const override {
    return values_.GetInt(key, fallback);
  }
  void SetInt(const std::string& key, int value) override { values_.Set(key, value); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return values_.GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override {
    values_.Set(key, value);
  }
  bool HasKey(const std::string& key) const override { return values_.Has(key); }
  void DeleteKey(const std::string& key) override { values_.Erase(key); }
  void DeleteAll() override { values_.Clear(); }
  // Writes land in the table at once, so neither call has anything held back to push out.
  void EndFrame() override {}
  void Flush() override {}

 private:
  // Takes ints and strings alike, so DeleteAll clears both with one call.
  PreferenceValues values_;
};

}  // namespace ws
