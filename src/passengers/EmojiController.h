#pragma once
// EmojiController: the passenger's mood bubble. The reactions are kept as
// hooks for the coffee shop and the patience timer; this station shows no
// bubbles, so both do nothing.
#include "platform/engine/Component.h"

class EmojiController : public ws::Component {
 public:
  void HappyParticle() {}
  void AngryParticle() {}
};
