#pragma once
// UpgradeLabel: a fixed text of the upgrade counter and its screen (a title, a row's name, a
// caption) in the player's language: the Text on the same object shows strings::Tr(key) each
// time the object wakes and each time its screen is set up.
#include <string>

#include "platform/engine/Component.h"

class UpgradeLabel : public ws::Component {
 public:
  std::string key;

  void OnEnable() override { Refresh(); }
  void Refresh();
};
