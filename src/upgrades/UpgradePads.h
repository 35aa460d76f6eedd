#pragma once
// Station upgrade pads. Each keeps its station's saved upgrade record and, at
// load, brings the station up at the record's level. (Buying an upgrade on the
// pad arrives with the upgrade screens; until then a pad only holds its level.)
#include <memory>

#include "persistence/DataReceiver.h"
#include "persistence/GameData.h"
#include "platform/engine/Component.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"

template <class VO, class Station>
class StationUpgradePad : public ws::Component, public DataReceiver<VO> {
 public:
  std::shared_ptr<VO> _gateTicketChecker;  // the pad's record (the record's name in every pad)
  ws::Ref<Station> TM;                     // the station it upgrades
  bool isRightSIde = false;

  void SetData(std::shared_ptr<VO> record) override {
    if (!record) return;
    _gateTicketChecker = std::move(record);
    ApplyLevel();
  }

 private:
  void ApplyLevel();
};

using TMUpgrade = StationUpgradePad<TMUpgradeVO, TicketMachine>;
using TicketGUpgrade = StationUpgradePad<TicketGUpgradeVO, TicketGenerator>;
using SMUpgrade = StationUpgradePad<SMUpgradeVO, SecurityMachine>;

// The train's pad: the same record, but its station is a train, which picks its
// model for the level directly at load (no drive-out).
class TrainUpgrade : public ws::Component, public DataReceiver<TrainVO> {
 public:
  std::shared_ptr<TrainVO> _gateTicketChecker;
  ws::Ref<TrainManager> _TrainManager;
  bool isRightSIde = false;

  void SetData(std::shared_ptr<TrainVO> record) override {
    if (!record) return;
    _gateTicketChecker = std::move(record);
    if (TrainManager* train = _TrainManager.get()) train->SetdDirect(*_gateTicketChecker, false);
  }
};
