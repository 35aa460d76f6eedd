/*
 * Takes in security machines and waiting passengers, adding each machine's stand positions to the
 * limit and each passenger to the count; taking a passenger off the list lowers neither number.
 */
#include "passengers/SecurityManager.h"

#include "passengers/AI.h"
#include "passengers/PassengerLists.h"
#include "stations/SecurityMachine.h"

void SecurityManager::AddMAchine(SecurityMachine* machine) {
  if (!machine) return;
  _securityMachins.push_back(machine->ref<SecurityMachine>());
  maxCount += static_cast<int>(machine->StandPositions.size());
}

void SecurityManager::AddAI(AI* passenger) {
  if (!passenger) return;
  waitingAI.push_back(passenger->ref<AI>());
  ++currentCount;
}

void SecurityManager::RemoveAI(AI* passenger) { passengers::RemoveFirst(waitingAI, passenger); }
