#pragma once
// AppUpdate: some seconds after the game starts, asks the app store once whether a newer version
// may be installed at once and hands over to the store's update flow when it may. Where the
// platform has no store (the desktop) no update manager is made and nothing is asked.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/sdk/AppStore.h"

class AppUpdate : public ws::Component {
 public:
  std::shared_ptr<ws::AppUpdateManager> appUpdateManager;  // empty without a store
  float delayStart = 10.f;  // seconds of real time after start before asking

  void Awake() override;
  void Start() override;

 private:
  ws::Routine CheckForUpdate();
};
