#pragma once
// SeatVO: one chair, on the platform or in the seat area. A passenger walking
// to it or sitting on it holds it; freeing it clears all three fields. A chair
// whose passenger was destroyed without freeing it is free again.
#include <utility>

#include "platform/engine/Component.h"

class AI;

class SeatVO : public ws::Component {
 public:
  ws::Ref<AI> ConnectedAI;
  bool IsOccupie = false;
  bool isSet = false;

  // `ai` walks to the chair and sits on it.
  void Take(ws::Ref<AI> ai) {
    ConnectedAI = std::move(ai);
    IsOccupie = true;
    held_by_passenger_ = true;
  }
  // Nobody holds the chair any more.
  void Free() {
    ConnectedAI.reset();
    IsOccupie = false;
    isSet = false;
    held_by_passenger_ = false;
  }
  // A passenger may take it: nobody holds it, or the passenger that held it is gone. (A chair
  // marked taken with no passenger, as a scene may place it, stays taken.)
  bool Available() const { return !IsOccupie || (held_by_passenger_ && !ConnectedAI); }

 private:
  bool held_by_passenger_ = false;
};
