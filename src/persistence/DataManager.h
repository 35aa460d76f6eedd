#pragma once
// DataManager: owns the save record for the whole run. Reads it from
// "GameData.Rk" when the scene wakes, hands its entries to the scene and
// writes it back whole at the save moments (after a load, on pause, on quit,
// and when stars land).
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "persistence/DataReceiver.h"
#include "persistence/GameData.h"
#include "platform/engine/Registry.h"

class DataManager : public GenericS<DataManager> {
 public:
  // Listed in ws::Registry<DataManager> from its Awake to its OnDestroy.
  using RegistryKind = DataManager;
  void OnDestroy() override { ws::Registry<DataManager>::Leave(*this); }
  static constexpr const char* kSaveFileName = "GameData.Rk";
  static constexpr const char* kDamagedSuffix = ".bad";
  static constexpr float kApplyDelay = 2.f;  // seconds from loading a file to applying it
  static constexpr int kTargetFrameRate = 60;

  GameData data;  // the scene's default record until a save file replaces it
  std::string path;
  ws::Ref<ws::GameObject> tutorilManager;
  std::vector<int> AllHireCost;
  std::vector<int> AllUpdateCost;

  template <class VO>
  using Receivers = std::vector<ws::Ref<DataReceiver<VO>>>;
  Receivers<TicketFillerVO> _ticketFiller;
  Receivers<SecurityChekerVO> _SecurityCheckers;
  Receivers<TicketCheckerVO> _TicketChekers;
  Receivers<GateTicketCheckerVO> _GateTicketCheckers;
  Receivers<TrainVO> _trainUpgrades;
  Receivers<TMUpgradeVO> _TMUpgrades;
  Receivers<TGUpgradeVO> _TGUpgrade;
  Receivers<TicketGUpgradeVO> _TicketGUpgrade;
  Receivers<SMUpgradeVO> _SMUpgrade;
  Receivers<TrainCleanerVO> _trainCleaners;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void LoadData();
  // Writes the whole record; a failed write is logged and the game goes on.
  bool SaveData();
  void SetData();

  // Copy-backs: copy some fields of `entry` into the record's entry at index
  // entry.id (nothing changes when no index matches). Memory only.
  void UpdatePlayerData(const PlayerVO& entry);
  void UpdateTFData(const TicketFillerVO& entry);
  void UpdateSCData(const SecurityChekerVO& entry);
  void UpdateTIcketCheckerData(const TicketCheckerVO& entry);
  void UpdateCleanerdata(const TrainCleanerVO& entry);
  void UpdateGateTCData(const GateTicketCheckerVO& entry);
  void UpdateTrainData(const TrainVO& entry);
  void UpdateTMData(const TMUpgradeVO& entry);
  void UpdateSecurityUData(const SMUpgradeVO& entry);
  void UpdateTicketGeneratorUData(const TicketGUpgradeVO& entry);
  void UpdateTrainGateUData(const TGUpgradeVO& entry);

 private:
  void ApplyDefaultRecord();
};
