#pragma once
// SecurityAdder: the zone at the front of a security line. A passenger walking
// in is put on the machine's served-next list, once.
#include "platform/engine/Component.h"

namespace ws {
class Collider;
}
class SecurityMachine;

class SecurityAdder : public ws::Component {
 public:
  ws::Ref<SecurityMachine> _securityMachine;
  void OnTriggerEnter(ws::Collider& other) override;
};
