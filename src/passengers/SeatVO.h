#pragma once
// SeatVO: one chair, on the platform or in the seat area. A passenger walking
// to it or sitting on it holds it; freeing it clears all three fields.
#include "platform/engine/Component.h"

class AI;

class SeatVO : public ws::Component {
 public:
  ws::Ref<AI> ConnectedAI;
  bool IsOccupie = false;
  bool isSet = false;

  // Nobody holds the chair any more.
  void Free() {
    ConnectedAI.reset();
    IsOccupie = false;
    isSet = false;
  }
};
