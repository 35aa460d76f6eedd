#pragma once
// OffArrow: a zone at a tutorial target. The player arriving there hides the arrow that
// pointed the way, and the player's own direction arrow.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class OffArrow : public ws::Component {
 public:
  ws::Ref<ws::GameObject> Arrow;

  void OnTriggerEnter(ws::Collider& other) override;
};
