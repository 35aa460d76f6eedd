#pragma once
// PlatformOpening: what buying a platform switches on besides its seats. An unlock pad reveals
// it like any station; when it first wakes (bought now, or restored at a later launch) it
// switches on the platform's train, zone and pad and sends the named security machine's
// passengers to the new seats.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class PlatformSeatController;
class SecurityMachine;

class PlatformOpening : public ws::Component {
 public:
  std::vector<ws::Ref<ws::GameObject>> objects;       // switched on when it opens
  ws::Ref<SecurityMachine> _securityMachine;          // sends its passengers ...
  ws::Ref<PlatformSeatController> _platFormSeatController;  // ... to these seats from now on

  void Start() override;
};
