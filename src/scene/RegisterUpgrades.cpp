// The station upgrade pads (upgrades/) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "upgrades/UpgradePads.h"

namespace ws {

namespace {

// The three pads share one shape: the saved record, the station, and which side it stands on.
template <class Pad>
void PadFields(FieldTable<Pad>& f) {
  f.Add("_gateTicketChecker", &Pad::_gateTicketChecker);
  f.AddRequired("TM", &Pad::TM);
  f.Add("isRightSIde", &Pad::isRightSIde);
}

void TrainPadFields(FieldTable<TrainUpgrade>& f) {
  f.Add("_gateTicketChecker", &TrainUpgrade::_gateTicketChecker);
  f.AddRequired("_TrainManager", &TrainUpgrade::_TrainManager);
  f.Add("isRightSIde", &TrainUpgrade::isRightSIde);
}

}  // namespace

void RegisterUpgradeComponents(ComponentRegistry& r) {
  r.AddComponent<TrainUpgrade>("TrainUpgrade", TrainPadFields);
  r.AddComponent<TMUpgrade>("TMUpgrade", PadFields<TMUpgrade>);
  r.AddComponent<TicketGUpgrade>("TicketGUpgrade", PadFields<TicketGUpgrade>);
  r.AddComponent<SMUpgrade>("SMUpgrade", PadFields<SMUpgrade>);
}

}  // namespace ws
