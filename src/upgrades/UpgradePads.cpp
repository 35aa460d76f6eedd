#include "upgrades/UpgradePads.h"

#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"

template <class VO, class Station>
void StationUpgradePad<VO, Station>::ApplyLevel() {
  if (Station* station = TM.get()) station->SetMachins(*_gateTicketChecker, false);
}

template class StationUpgradePad<TMUpgradeVO, TicketMachine>;
template class StationUpgradePad<TicketGUpgradeVO, TicketGenerator>;
template class StationUpgradePad<SMUpgradeVO, SecurityMachine>;
