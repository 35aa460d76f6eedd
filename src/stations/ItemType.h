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
