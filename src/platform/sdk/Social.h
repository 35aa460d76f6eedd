#pragma once
// Social: the local stand-in of the social service. It starts at once and its app-activation
// report is kept as a line of the event log (EventLog).
#include <functional>

namespace ws {

class Social {
 public:
  static constexpr const char* kService = "social";
  static constexpr const char* kActivateEvent = "activate_app";

  static bool IsInitialized();
  // Starts the service; `done` runs at once with whether it started.
  static void Init(const std::function<void(bool success)>& done);
  static void ActivateApp();
  static void Reset();
};

}  // namespace ws
