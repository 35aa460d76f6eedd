#include "services/AppUpdate.h"

#include "platform/services/Log.h"

void AppUpdate::Awake() {
  if (ws::AppStore::kHasUpdateLibrary && !appUpdateManager)
    appUpdateManager = ws::AppStore::CreateUpdateManager();
}

void AppUpdate::Start() {
  if (!appUpdateManager) return;  // no store on this platform: no request
  StartRoutine(CheckForUpdate());
}

ws::Routine AppUpdate::CheckForUpdate() {
  co_await ws::WaitForSecondsRealtime{delayStart};
  std::shared_ptr<ws::AppUpdateManager> store = appUpdateManager;
  if (!store) co_return;
  const ws::AppUpdateInfo info = store->RequestAppUpdateInfo();
  if (info.errorCode == ws::AppUpdateInfo::kUnknownError) ws::Log::Info("AppUpdate Error.");
  if (!info.success) {
    ws::Log::Info("AppUpdate: No update for now");
    co_return;
  }
  // A flexible (background) update is the store's to offer; only an immediate one is started.
  if (info.updateAvailability == ws::AppUpdateInfo::kUpdateAvailable && info.immediateAllowed)
    store->StartImmediateUpdate(info);
}
