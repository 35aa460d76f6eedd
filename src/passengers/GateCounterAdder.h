#pragma once
// GateCounterAdder: the zone at the front of a gate line. A passenger of that line walking in
// is put on the gate's served-next list, once per visit.
#include "platform/engine/Component.h"

namespace ws {
class Collider;
}
class GateCounter;

class GateCounterAdder : public ws::Component {
 public:
  ws::Ref<GateCounter> _gateCounter;
  void OnTriggerEnter(ws::Collider& other) override;
};
