#pragma once
// SocialStarter: starts the social service when it wakes and reports that the app was activated.
#include "platform/engine/Component.h"

class SocialStarter : public ws::Component {
 public:
  void Awake() override;

 private:
  static void OnInitialized(bool success);
};
