#pragma once
// TMPositionAdder: the zone at the front of a ticket line. A passenger walking
// in is put on the desk's served-next list, once.
#include "platform/engine/Component.h"

namespace ws {
class Collider;
}
class TicketMachine;

class TMPositionAdder : public ws::Component {
 public:
  ws::Ref<TicketMachine> _ticketMachine;
  void OnTriggerEnter(ws::Collider& other) override;
};
