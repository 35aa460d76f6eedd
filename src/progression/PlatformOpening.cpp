/*
 * Switches on the listed objects, then hands the seats to the security machine, whose link stays
 * unchanged if either is missing.
 */
#include "progression/PlatformOpening.h"

#include "passengers/PlatformSeatController.h"
#include "stations/SecurityMachine.h"

void PlatformOpening::Start() {
  for (const ws::Ref<ws::GameObject>& object : objects)
    if (ws::GameObject* o = object.get()) o->SetActive(true);
  SecurityMachine* machine = _securityMachine.get();
  if (machine && _platFormSeatController) machine->_platFormSeatController = _platFormSeatController;
}
