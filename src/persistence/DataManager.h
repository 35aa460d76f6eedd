#pragma once
// DataManager: owns the save record for the whole run. Reads it from
// "GameData.Rk" when the scene wakes, hands its entries to the scene and
// writes it back whole: at once after a load, on pause, on quit and when stars
// land; a moment after coins or levels change and right after a pile is
// collected (autosaves, written on a thread of their own), so a game killed
// mid-play loses at most those few seconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "persistence/DataReceiver.h"
#include "persistence/GameData.h"
#include "platform/engine/Registry.h"

class SaveWriter;

class DataManager : public GenericS<DataManager> {
 public:
  DataManager();
  ~DataManager() override;

  // Listed in ws::Registry<DataManager> from its Awake to its OnDestroy.
  using RegistryKind = DataManager;
  void OnDestroy() override { ws::Registry<DataManager>::Leave(*this); }
  static constexpr const char* kSaveFileName = "GameData.Rk";
  static constexpr const char* kDamagedSuffix = ".bad";
  static constexpr float kApplyDelay = 2.f;  // seconds from loading a file to applying it
  static constexpr int kTargetFrameRate = 60;
  // Most seconds of play between a change of coins or levels and the autosave that keeps it.
  static constexpr float kAutosaveDelay = 2.f;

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
  void Update() override;

  void LoadData();
  // Writes the whole record and waits for the disk; a failed write is logged and the game goes
  // on. Any autosave still waiting is replaced: this record is the one that stays.
  bool SaveData();
  // Hands the record to the save thread and returns at once (a pile was just collected).
  void SaveSoon();
  // Coins or levels changed: the record is autosaved within kAutosaveDelay.
  void MarkDirty();
  // Waits until every save handed to the save thread is on disk (tests, tools).
  void WaitForSaves();
  // False once a damaged save could not be moved aside: this run never writes over it.
  bool CanSave() const { return !save_blocked_; }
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
  // This build's bytes for the record, or nothing (logged) when it must not be written.
  std::optional<std::vector<uint8_t>> EncodeForSave();
  SaveWriter& Writer();

  std::unique_ptr<SaveWriter> writer_;
  bool dirty_ = false;
  double dirty_since_ = 0.0;  // unscaled time of the first change not yet saved
  bool save_blocked_ = false;
};
