#pragma once
// The preference store the game ships with: one SQLite table in WAL mode. Everything is read
// into memory when the store opens, so reads never touch the disk; writes are folded per frame
// and committed on a writer thread (see PreferenceWriter), so a frame never waits for the disk.
// Only a damaged file (not a database, malformed, failing the quick check) is moved aside, to a
// free "<name>.bad[.n]", and the store starts empty. A sound file that cannot be written
// (read-only, locked, disk full, I/O errors) stays: its values are loaded, changes are kept in
// memory and the writer keeps trying. When no file can be had at all, the store keeps its values
// in memory for this run.
#include <memory>
#include <string>

#include "platform/storage/PreferenceChanges.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PreferenceValues.h"

namespace ws {

class PreferenceWriter;

// The file the game's preferences live in, inside the data directory.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite";
// Appended to the name of a damaged file when it is moved out of the way.
inline constexpr const char* kDamagedFileSuffix = ".bad";

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::string path);
  // Commits what is still waiting and closes the file; blocks like Flush().
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(const std::string& key, int fallback = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void EndFrame() override;
  void Flush() override;

  // False when writes live only until the game closes (no file could be opened or read).
  bool IsPersistent() const { return writer_ != nullptr; }
  const std::string& Path() const { return path_; }

 private:
  void Open();
  void LogSkipped(int skipped) const;

  const std::string path_;
  PreferenceValues values_;
  // This frame's writes, handed to the writer at EndFrame.
  PreferenceChanges pending_;
  std::unique_ptr<PreferenceWriter> writer_;
};

// The game's store: "<data_dir>/prefs.sqlite".
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& data_dir);

}  // namespace ws
