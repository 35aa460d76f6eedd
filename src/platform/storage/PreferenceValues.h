#pragma once
// The in-memory key -> value map behind every preference store, with the store's reading rules.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace ws {

// Stored ints are 32-bit on every platform the game ships on.
static_assert(sizeof(int) == sizeof(std::int32_t), "preference ints are 32-bit");

using PreferenceValue = std::variant<int, std::string>;

class PreferenceValues {
 public:
  int GetInt(const std::string& key, int fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  bool Has(const std::string& key) const { return values_.contains(key); }
  void Set(const std::string& key, PreferenceValue value) { values_[key] = std::move(value); }
  void Erase(const std::string& key) { values_.erase(key); }
  void Clear() { values_.clear(); }
  std::size_t Size() const { return values_.size(); }
  const std::unordered_map<std::string, PreferenceValue>& All() const { return values_; }

 private:
  std::unordered_map<std::string, PreferenceValue> values_;
};

}  // namespace ws
