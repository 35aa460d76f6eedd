#pragma once
// VacumeController: the vacuum the player carries; garbage touching its
// trigger goes to the cleaning game.
#include "platform/engine/Component.h"

class VacumeController : public ws::Component {
 public:
  void OnTriggerEnter(ws::Collider& other) override;
};
