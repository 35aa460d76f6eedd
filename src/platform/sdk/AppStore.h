#pragma once
// The app store: its rating prompt and its in-app update library. Desktop builds have no store:
// a rating request is only counted, so the game can ask at the moment it would on a phone, and
// no update manager exists, so nothing asks about updates.
#include <memory>

namespace ws {

// The store's answer to "is there a newer version?" (the store library's own numbers).
struct AppUpdateInfo {
  static constexpr int kUpdateAvailable = 2;  // update availability: a newer version exists
  static constexpr int kUnknownError = 2;     // error code: the store could not say
  bool success = false;
  int errorCode = 0;
  int updateAvailability = 0;
  bool immediateAllowed = false;  // the store would run its full-screen update flow
};

// The store's update library, on a platform that has one.
class AppUpdateManager {
 public:
  virtual ~AppUpdateManager() = default;
  virtual AppUpdateInfo RequestAppUpdateInfo() = 0;
  // Hands control to the store's full-screen update flow.
  virtual void StartImmediateUpdate(const AppUpdateInfo& info) = 0;
};

class AppStore {
 public:
  // Only a phone build talks to a store; this build never does.
  static constexpr bool kHasUpdateLibrary = false;

  // Asks the store to show its rating and review prompt.
  static void RequestReview();
  // Requests made since the program started (the desktop build's only trace of them).
  static int RequestCount();
  // The store's update manager, or nothing where the platform has no store.
  static std::shared_ptr<AppUpdateManager> CreateUpdateManager();
};

}  // namespace ws
