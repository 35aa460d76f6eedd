#include "persistence/DataManager.h"

#include <filesystem>

#include "persistence/GameDataFile.h"
#include "player/PlayerController.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"

namespace {
constexpr const char* kFirstKey = "First";  // written as 1 on every wake; nothing reads it
constexpr const char* kTutorialCompleteKey = "TC";  // 0 = tutorial not complete, 1 = complete
constexpr const char* kMissingSaveLog = "Path,,,,,,,,,,,11111";
// A real save is a few kilobytes; anything this big is not one of ours and is
// not worth decoding (the reader's memory grows with the file).
constexpr std::uintmax_t kMaxSaveBytes = 4u << 20;

// Hands entry i of `records` to component i; a record list shorter than the
// scene's components gains fresh entries (id = index) so every component gets one.
template <class VO>
void HandOut(std::vector<ws::Ref<DataReceiver<VO>>>& receivers,
             std::vector<std::shared_ptr<VO>>& records) {
  for (size_t i = 0; i < receivers.size(); ++i) {
    if (i >= records.size()) {
      auto fresh = std::make_shared<VO>();
      fresh->id = static_cast<int>(i);
      records.push_back(fresh);
    }
    if (auto* receiver = receivers[i].get()) receiver->SetData(records[i]);
  }
}

// The record's entry at index `id`, or null when no index matches.
template <class VO>
VO* EntryAt(std::vector<std::shared_ptr<VO>>& records, int id) {
  if (id < 0 || static_cast<size_t>(id) >= records.size()) return nullptr;
  return records[static_cast<size_t>(id)].get();
}

template <class VO>
void CopyHire(std::vector<std::shared_ptr<VO>>& records, const VO& from) {
  if (VO* to = EntryAt(records, from.id)) {
    to->isBought = from.isBought;
    to->Speed = from.Speed;
    to->capacity = from.capacity;
  }
}

template <class VO>
void CopyUpgrade(std::vector<std::shared_ptr<VO>>& records, const VO& from) {
  if (VO* to = EntryAt(records, from.id)) {
    to->isSpecial = from.isSpecial;
    to->SpeedLevel = from.SpeedLevel;
    to->capacityLevel = from.capacityLevel;
  }
}
}  // namespace

void DataManager::Awake() {
  ws::Registry<DataManager>::Join(*this);
  ws::Time::SetTargetFrameRate(kTargetFrameRate);
  LoadData();
}

void DataManager::Start() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(kTutorialCompleteKey)) prefs.SetInt(kTutorialCompleteKey, 0);
  if (prefs.GetInt(kTutorialCompleteKey) == 0) {
    if (auto* tutorial = tutorilManager.get()) tutorial->SetActive(true);
  }
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void DataManager::OnApplicationQuit() { SaveData(); }

void DataManager::LoadData() {
  path = ws::Services::DataDir() + "/" + kSaveFileName;
  ws::Services::Prefs().SetInt(kFirstKey, 1);

  if (ws::FileExists(path)) {
    std::string error = "the file cannot be read";
    std::optional<GameData> loaded;
    std::error_code size_ec;
    if (std::filesystem::file_size(path, size_ec) > kMaxSaveBytes && !size_ec)
      error = "the file is far too large to be a save";
    else if (auto bytes = ws::ReadWholeFile(path))
      loaded = DecodeGameData(*bytes, error);
    if (loaded) {
      data = std::move(*loaded);
      SaveData();  // rewrites the file in this build's form
      Invoke("SetData", kApplyDelay, [this] { SetData(); });
      return;
    }
    // A damaged or foreign file: keep it for inspection and start like a first run.
    std::string kept = path + kDamagedSuffix;
    std::error_code ec;
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ec);
    ws::Log::Error("save file " + path + " holds no readable game data (" + error +
                   "); kept it as " + kept + " and started from the default record");
    ApplyDefaultRecord();
    return;
  }
  ws::Log::Error(std::string(kMissingSaveLog) + path);
  ApplyDefaultRecord();
}

void DataManager::ApplyDefaultRecord() {
  SetData();
  SaveData();
}

bool DataManager::SaveData() {
  if (path.empty()) path = ws::Services::DataDir() + "/" + kSaveFileName;
  std::vector<uint8_t> bytes = EncodeGameData(data);
  std::string error;
  if (!ws::WriteFileAtomically(path, bytes, &error)) {
    ws::Log::Error("could not save the game to " + path + ": " + error);
    return false;
  }
  return true;
}

void DataManager::SetData() {
  if (!data._playerVO) data._playerVO = std::make_shared<PlayerVO>();
  if (auto* player = PlayerController::Instance()) player->SetPlayerData(data._playerVO);
  HandOut(_ticketFiller, data._ticketFillerVos);
  HandOut(_SecurityCheckers, data._securityCheckersVos);
  HandOut(_TicketChekers, data._ticketChekerVo);
  HandOut(_GateTicketCheckers, data._gateTicketChekersVos);
  HandOut(_trainUpgrades, data._trainVOs);
  HandOut(_TMUpgrades, data._TMVOs);
  HandOut(_TicketGUpgrade, data._TicketGVos);
  HandOut(_TGUpgrade, data._TGUVos);
  HandOut(_SMUpgrade, data._SMUVOS);
  HandOut(_trainCleaners, data._traincleanerVos);
}

void DataManager::UpdatePlayerData(const PlayerVO& entry) {
  if (!data._playerVO) data._playerVO = std::make_shared<PlayerVO>();
  data._playerVO->capacityLevel = entry.capacityLevel;
  data._playerVO->SpeedLevel = entry.SpeedLevel;
}
void DataManager::UpdateTFData(const TicketFillerVO& e) { CopyHire(data._ticketFillerVos, e); }
void DataManager::UpdateSCData(const SecurityChekerVO& e) { CopyHire(data._securityCheckersVos, e); }
void DataManager::UpdateTIcketCheckerData(const TicketCheckerVO& e) { CopyHire(data._ticketChekerVo, e); }
void DataManager::UpdateCleanerdata(const TrainCleanerVO& e) { CopyHire(data._traincleanerVos, e); }
void DataManager::UpdateGateTCData(const GateTicketCheckerVO& e) {
  CopyHire(data._gateTicketChekersVos, e);
}
void DataManager::UpdateTrainData(const TrainVO& e) { CopyUpgrade(data._trainVOs, e); }
void DataManager::UpdateTMData(const TMUpgradeVO& e) { CopyUpgrade(data._TMVOs, e); }
void DataManager::UpdateSecurityUData(const SMUpgradeVO& e) { CopyUpgrade(data._SMUVOS, e); }
void DataManager::UpdateTicketGeneratorUData(const TicketGUpgradeVO& e) {
  CopyUpgrade(data._TicketGVos, e);
}
void DataManager::UpdateTrainGateUData(const TGUpgradeVO& e) { CopyUpgrade(data._TGUVos, e); }
