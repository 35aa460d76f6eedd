#pragma once
// Small values the game keeps between runs, by text key. Int and text share one key space: a key
// holds one value, and asking for the other kind gives the fallback. Reads are answered from
// memory; writes become durable at the end of the frame they were made in.
#include <string>

namespace ws {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Tells a missing key from a stored zero or empty text.
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Called once per engine frame: hands this frame's writes to the disk without waiting for it.
  virtual void EndFrame() = 0;
  // Blocks until everything written so far is on disk; called on pause and on quit.
  virtual void Flush() = 0;
};

}  // namespace ws
