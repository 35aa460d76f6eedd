#pragma once
// Analytics: the local stand-in of the analytics service. Progression, design and ad events are
// kept as lines of the event log (EventLog); the remote configuration is answered on this
// machine: always ready, each key's value from "remote_config.json" in the data folder when that
// file holds it, else the default the caller gives. Nothing leaves the machine.
#include <functional>
#include <map>
#include <string>

namespace ws {

class Analytics {
 public:
  using Parameters = std::map<std::string, std::string>;
  static constexpr const char* kService = "analytics";
  static constexpr const char* kRemoteConfigFile = "remote_config.json";

  // Starts the service; `initialized` runs at once with whether it started.
  static void Initialize(const std::function<void(bool success)>& initialized);
  static bool IsInitialized();

  static void ProgressionEvent(int status, const std::string& name);
  static void DesignEvent(const std::string& name, const Parameters* parameters);
  static void AdEvent(int action, int type, const std::string& network, const std::string& placement,
                      const Parameters* parameters);

  static bool IsRemoteConfigReady() { return true; }
  static std::string GetRemoteConfigValue(const std::string& key, const std::string& fallback);

  // Back to not started (a new scene, a test).
  static void Reset();
};

}  // namespace ws
