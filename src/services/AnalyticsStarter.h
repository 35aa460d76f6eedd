#pragma once
// AnalyticsStarter: starts the analytics service one frame after the scene starts and, once it
// is up, writes the four remote-configuration values to the log. The values change nothing else.
#include <string>

#include "platform/engine/Component.h"

class AnalyticsStarter : public ws::Component {
 public:
  static constexpr const char* kDefaultShow = "true";  // the ad switches' value when unset
  static constexpr const char* kNoDefault = "";        // the interstitial time has none

  void Start() override;

 private:
  ws::Routine StartNextFrame();
  void OnInitialized(bool success);
};
