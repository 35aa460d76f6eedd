/*
 * Keeps one table of texts for the whole program, filled from a folder of JSON files and read by
 * key and language. Lookups pass through Loaded, which fills the table on first use, while
 * LoadFolder throws the old one away and reads afresh. Tr returns references into the table, so
 * they hold only until the next LoadFolder.
 */
#include "ui/Strings.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/storage/AssetDir.h"

namespace strings {
namespace {

struct Entry {
  std::string english;
  std::string hindi;
};

struct Table {
  bool loaded = false;
  // std::less<> lets a string_view be looked up without building a string first.
  std::map<std::string, Entry, std::less<>> entries;
  // Unknown keys already logged. Tr returns the copy kept here, so its result does not depend on
  // the caller's string_view staying alive.
  std::set<std::string, std::less<>> warned;
};

Table& Held() {
  static Table table;
  return table;
}

// One language's text of an entry; missing, or of another kind than a string (a hand-edited
// file), it is empty, and the wrong kind gets a log line.
std::string Text(const nlohmann::json& entry, const char* language, const std::filesystem::path& path,
                 const std::string& key) {
  const auto found = entry.find(language);
  if (found == entry.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  ws::Log::Error("strings: " + path.string() + ": the \"" + language + "\" text of \"" + key +
                 "\" is not a string; left out");
  return {};
}

void LoadFile(Table& table, const std::filesystem::path& path) {
  std::ifstream in(path);
  // With exceptions off, a failed parse gives a discarded value, which is not an object, so a
  // broken or empty file ends at the check below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    ws::Log::Error("strings: " + path.string() + " is not a JSON object; its texts are skipped");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (!value.is_object()) continue;
    Entry entry;
    entry.english = Text(value, "en", path, key);
    entry.hindi = Text(value, "hi", path, key);
    // A key met again in a later file replaces the whole entry, both languages together.
    table.entries[key] = std::move(entry);
  }
}

Table& Loaded() {
  Table& table = Held();
  if (!table.loaded) LoadFolder(ws::AssetPath("strings"));
  return table;
}

}  // namespace

void LoadFolder(const std::string& folder) {
  Table& table = Held();
  table = Table{};
  // Set before any file is read, so a folder that yields nothing leaves an empty table and is not
  // read again at each lookup.
  table.loaded = true;
  std::error_code error;
  // With the error code a missing folder gives an empty loop instead of an exception.
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    if (file.path().extension() == ".json") LoadFile(table, file.path());
  }
}

bool Has(std::string_view key) { return Loaded().entries.count(key) != 0; }

const std::string& Tr(std::string_view key, Language language) {
  Table& table = Loaded();
  auto found = table.entries.find(key);
  if (found == table.entries.end()) {
    // emplace adds the key only the first time and otherwise points at the one already there,
    // which keeps the log to one line.
    auto [at, first] = table.warned.emplace(key);
    if (first) ws::Log::Info("strings: no text for \"" + std::string(key) + "\"");
    return *at;
  }
  const Entry& entry = found->second;
  if (language == Language::Hindi && !entry.hindi.empty()) return entry.hindi;
  return entry.english;
}

const std::string& Tr(std::string_view key) { return Tr(key, GameSettings::Current().language); }

}  // namespace strings
