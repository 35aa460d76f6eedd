#pragma once
// ItemType: what kind of food an item is (the kind a coffee table asks for by `id`), and the
// scale it takes when carried.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class ItemType : public ws::Component {
 public:
  int id = 0;
  ws::Vec3 LocalScale{1.f};
};

// Food carried by the player or the chef stands in a column in the carry anchor: the bottom item
// this high, each further one a layer above the last, a little forward, turned a quarter round.
namespace foodstack {
inline constexpr float kFirstHeight = 0.05f;
inline constexpr float kLayer = 0.025f;
inline constexpr float kForward = 0.03f;
inline constexpr float kTurnY = 90.f;
}  // namespace foodstack
