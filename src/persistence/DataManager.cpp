#include "persistence/DataManager.h"

#include <filesystem>

#include "persistence/GameDataFile.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveWriter.h"
#include "player/PlayerController.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/PreferenceStore.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr const char* kFirstKey = pref::kFirst;  // written as 1 on every wake; nothing reads it
constexpr const char* kTutorialCompleteKey = pref::kTutorialComplete;  // 0 = tutorial not complete, 1 = complete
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

DataManager::DataManager() = default;
DataManager::~DataManager() = default;  // the writer finishes what it holds

void DataManager::Awake() {
  ws::Registry<DataManager>::Join(*this);
  ws::Time::SetTargetFrameRate(kTargetFrameRate);
  LoadData();
}

void DataManager::Start() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(kTutorialCompleteKey)) prefs.SetInt(kTutorialCompleteKey, 0);
  if (!pref::TutorialComplete()) {
    if (auto* tutorial = tutorilManager.get()) tutorial->SetActive(true);
  } else if (ws::GameObject* holder = tutorilManager.get()) {
    // The tutorial sleeps from now on: what its steps opened is shown without it.
    if (auto* tutorial = holder->GetComponentInChildren<TutorialManager>(true)) tutorial->OnWithoutTutor();
  }
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void DataManager::OnApplicationQuit() { SaveData(); }

void DataManager::Update() {
  if (dirty_ && ws::Time::unscaledTime() - dirty_since_ >= kAutosaveDelay) SaveSoon();
}

void DataManager::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  dirty_since_ = ws::Time::unscaledTime();
}

void DataManager::LoadData() {
  path = ws::Services::DataDir() + "/" + kSaveFileName;
  ws::Services::Prefs().SetInt(kFirstKey, 1);
  // Nothing of ours writes the save yet: what a killed run left half-written can go.
  if (const int stale = ws::RemoveStaleTempFiles(path); stale > 0)
    ws::Log::Info("removed " + std::to_string(stale) + " unfinished save file(s) beside " + path);

  const ws::BoundedRead read = ws::ReadRegularFile(path, kMaxSaveBytes);
  if (read.status == ws::ReadStatus::kMissing) {
    // The normal first start.
    ws::Log::Info(std::string(kMissingSaveLog) + path);
    ApplyDefaultRecord();
    return;
  }
  std::string error;
  std::optional<GameData> loaded;
  switch (read.status) {
    case ws::ReadStatus::kOk: loaded = DecodeGameData(read.bytes, error); break;
    case ws::ReadStatus::kNotRegular: error = "it is not a regular file"; break;
    case ws::ReadStatus::kTooLarge: error = "the file is far too large to be a save"; break;
    default: error = "the file cannot be read: " + read.error; break;
  }
  if (loaded) {
    data = std::move(*loaded);
    SaveData();  // rewrites the file in this build's form
    Invoke("SetData", kApplyDelay, [this] { SetData(); });
    return;
  }
  // A damaged, foreign or unreadable file: keep it for inspection and start like a first run.
  // It is never destroyed: when it cannot be moved aside, nothing is saved over it.
  std::string move_error;
  if (std::optional<std::string> kept =
          ws::MoveAsideToFreeName(path, kDamagedSuffix, &move_error)) {
    ws::Log::Error("save file " + path + " holds no readable game data (" + error +
                   "); kept it as " + *kept + " and started from the default record");
  } else {
    save_blocked_ = true;
    ws::Log::Error("save file " + path + " holds no readable game data (" + error +
                   ") and could not be moved aside (" + move_error +
                   "); started from the default record, and this run will not save over it");
  }
  ApplyDefaultRecord();
}

void DataManager::ApplyDefaultRecord() {
  SetData();
  SaveData();
}

SaveWriter& DataManager::Writer() {
  if (!writer_) writer_ = std::make_unique<SaveWriter>();
  return *writer_;
}

std::optional<std::vector<uint8_t>> DataManager::EncodeForSave() {
  dirty_ = false;
  if (path.empty()) path = ws::Services::DataDir() + "/" + kSaveFileName;
  if (save_blocked_) return std::nullopt;  // said once, at load
  std::vector<uint8_t> bytes = EncodeGameData(data);
  if (bytes.empty()) {
    // An empty file would read as damaged at the next start: keep the last good one.
    ws::Log::Error("the game record could not be encoded; " + path + " was left as it was");
    return std::nullopt;
  }
  return bytes;
}

bool DataManager::SaveData() {
  std::optional<std::vector<uint8_t>> bytes = EncodeForSave();
  return bytes && Writer().Write(path, std::move(*bytes));
}

void DataManager::WaitForSaves() {
  if (writer_) writer_->WaitIdle();
}

void DataManager::SaveSoon() {
  if (std::optional<std::vector<uint8_t>> bytes = EncodeForSave())
    Writer().Submit(path, std::move(*bytes));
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
  MarkDirty();
}
// Every level or hire change comes through a copy-back, so each one schedules an autosave.
void DataManager::UpdateTFData(const TicketFillerVO& e) {
  CopyHire(data._ticketFillerVos, e);
  MarkDirty();
}
void DataManager::UpdateSCData(const SecurityChekerVO& e) {
  CopyHire(data._securityCheckersVos, e);
  MarkDirty();
}
void DataManager::UpdateTIcketCheckerData(const TicketCheckerVO& e) {
  CopyHire(data._ticketChekerVo, e);
  MarkDirty();
}
void DataManager::UpdateCleanerdata(const TrainCleanerVO& e) {
  CopyHire(data._traincleanerVos, e);
  MarkDirty();
}
void DataManager::UpdateGateTCData(const GateTicketCheckerVO& e) {
  CopyHire(data._gateTicketChekersVos, e);
  MarkDirty();
}
void DataManager::UpdateTrainData(const TrainVO& e) {
  CopyUpgrade(data._trainVOs, e);
  MarkDirty();
}
void DataManager::UpdateTMData(const TMUpgradeVO& e) {
  CopyUpgrade(data._TMVOs, e);
  MarkDirty();
}
void DataManager::UpdateSecurityUData(const SMUpgradeVO& e) {
  CopyUpgrade(data._SMUVOS, e);
  MarkDirty();
}
void DataManager::UpdateTicketGeneratorUData(const TicketGUpgradeVO& e) {
  CopyUpgrade(data._TicketGVos, e);
  MarkDirty();
}
void DataManager::UpdateTrainGateUData(const TGUpgradeVO& e) {
  CopyUpgrade(data._TGUVos, e);
  MarkDirty();
}
