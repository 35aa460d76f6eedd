#include "progression/UnlockUpgradeManager.h"

#include <algorithm>

#include "core/GD.h"
#include "core/Helper.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Timers.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"

namespace {

constexpr float kGeneralShowDelay = 4.f;  // seconds from start until the general list comes out
constexpr float kCloseUpDelay = 6.f;      // seconds from a reveal to its close-up
constexpr float kCloseUpSeconds = 1.2f;   // the close-up's length
constexpr int kGeneralStartIndex = 0;     // the general list starts with its first object
constexpr int kUpgradeStartIndex = 1;     // the upgrade lists start with two objects out

ws::PreferenceStore& Prefs() { return ws::Services::Prefs(); }

void CreateWhenAbsent(const std::string& key, int value) {
  if (!Prefs().HasKey(key)) Prefs().SetInt(key, value);
}

ws::Ref<ws::GameObject> FollowCamera() {
  PlayerController* player = PlayerController::Find();
  return player ? player->PlayerCamera : ws::Ref<ws::GameObject>{};
}

}  // namespace

template <class Self>
std::string UnlockKeeperBase<Self>::PositionKey() const {
  return pref::UnlockIndex(this->name());
}

template <class Self>
std::string UnlockKeeperBase<Self>::CountKey() const {
  return pref::UnlockPayments(this->name());
}

template <class Self>
int UnlockKeeperBase<Self>::Position() const {
  const int stored = Prefs().GetInt(PositionKey(), 0);
  if (stored >= 0) return stored;
  // Only a damaged preference file holds a negative position: read it as the list's start.
  ws::Log::Info(this->name() + ": stored position " + std::to_string(stored) + " read as 0");
  return 0;
}

template <class Self>
void UnlockKeeperBase<Self>::ShowAt(int index) {
  if (index < 0 || index >= static_cast<int>(UnlockObjects.size())) {
    ws::Log::Info(this->name() + ": nothing to reveal at " + std::to_string(index) + " (the list holds " +
                  std::to_string(UnlockObjects.size()) + ")");
    return;
  }
  if (ws::GameObject* object = UnlockObjects[index].get()) object->SetActive(true);
}

template <class Self>
void UnlockKeeperBase<Self>::OnUnlockedObjects() {
  const int last = std::min(Position(), static_cast<int>(UnlockObjects.size()) - 1);
  for (int i = 0; i <= last; ++i) ShowAt(i);
}

template <class Self>
void UnlockKeeperBase<Self>::Reset() {
  for (auto& object : UnlockObjects)
    if (ws::GameObject* o = object.get()) o->SetActive(false);
}

template <class Self>
void UnlockKeeperBase<Self>::ANimCamW() {
  if (GD::isStadyCam) return;  // a mini-game holds the view
  const int position = Position();
  if (position < 0 || position >= static_cast<int>(Cameras.size())) {
    ws::Log::Info(this->name() + ": no close-up for " + std::to_string(position));
    return;
  }
  ws::GameObject* shot = Cameras[position].get();
  if (!shot) return;
  shot->SetActive(true);
  if (ws::GameObject* follow = FollowCamera().get()) follow->SetActive(false);
  // The return must outlive this keeper being switched off, so the scene keeps the delay.
  ws::Scene& scene = this->scene();
  ws::Ref<Self> self = this->template ref<Self>();
  scene.timers().AddUnowned(scene.clock().time + kCloseUpSeconds, [self] {
    if (Self* keeper = self.get()) keeper->BackTONOrmalCamera();
  });
}

template <class Self>
void UnlockKeeperBase<Self>::BackTONOrmalCamera() {
  if (GD::isStadyCam) return;
  if (ws::GameObject* follow = FollowCamera().get()) follow->SetActive(true);
  const int position = Position();  // read again: it may have moved during the shot
  if (position >= 0 && position < static_cast<int>(Cameras.size()))
    if (ws::GameObject* shot = Cameras[position].get()) shot->SetActive(false);
}

template class UnlockKeeperBase<UnlockMnager>;
template class UnlockKeeperBase<UnlockUpgradeManager>;
template class UnlockKeeperBase<UnlockUpgradeManager_RIght>;

// ---- The general list ----

void UnlockMnager::Awake() {
  CreateWhenAbsent(PositionKey(), kGeneralStartIndex);
  Reset();
}

void UnlockMnager::Start() {
  CurrentUnlockCount = Position();
  Helper::Execute(this, [this] { OnUnlockedObjects(); }, kGeneralShowDelay);
}

// ---- Advancing one step, shared by both upgrade keepers ----

namespace {

// Shows the object at `index` (inside the list) and, some seconds later, its close-up.
template <class Keeper>
void RevealWithCloseUp(Keeper& keeper, int index) {
  if (ws::GameObject* object = keeper.UnlockObjects[index].get()) object->SetActive(true);
  Helper::Execute(&keeper, [&keeper] { keeper.ANimCamW(); }, kCloseUpDelay);
}

template <class Keeper>
void Advance(Keeper& keeper) {
  const int last = static_cast<int>(keeper.UnlockObjects.size()) - 1;
  const int position = keeper.Position();
  if (position > last) return;
  Prefs().SetInt(keeper.PositionKey(), position + 1);
  keeper.CurrentUnlockCount = position + 1;
  if (position + 1 > last) return;
  RevealWithCloseUp(keeper, position + 1);
}

template <class Keeper>
void StartAtPosition(Keeper& keeper) {
  keeper.CurrentUnlockCount = keeper.Position();
  const int last = static_cast<int>(keeper.UnlockObjects.size()) - 1;
  if (keeper.CurrentUnlockCount > last) {
    ws::Log::Info(keeper.name() + ": its position is past its list, nothing more to reveal");
    return;
  }
  RevealWithCloseUp(keeper, keeper.CurrentUnlockCount);
}

}  // namespace

// ---- The left side ----

void UnlockUpgradeManager::Awake() {
  CreateWhenAbsent(CountKey(), 0);
  CreateWhenAbsent(PositionKey(), kUpgradeStartIndex);
}

// What earlier launches revealed comes back: everything up to the stored position.
void UnlockUpgradeManager::Start() {
  CurrentUnlockCount = Position();
  OnUnlockedObjects();
}

void UnlockUpgradeManager::IncreseCount() { Advance(*this); }

void UnlockUpgradeManager::startUnlock() { StartAtPosition(*this); }

// ---- The right side ----

void UnlockUpgradeManager_RIght::Awake() {
  CreateWhenAbsent(CountKey(), 0);
  CreateWhenAbsent(PositionKey(), kUpgradeStartIndex);
}

// Once started, the right side brings back everything up to its position, not only the last.
void UnlockUpgradeManager_RIght::Start() {
  CurrentUnlockCount = Position();
  if (Prefs().GetInt(CountKey(), 0) >= StartUnlockCount) OnUnlockedObjects();
}

void UnlockUpgradeManager_RIght::IncreseCount() { Advance(*this); }

void UnlockUpgradeManager_RIght::UnlockCOunt() {
  const int payments = Prefs().GetInt(CountKey(), 0) + 1;
  Prefs().SetInt(CountKey(), payments);
  ws::Log::Info("Unlock     " + std::to_string(CurrentUnlockCount));
  if (payments >= StartUnlockCount) startUnlock();
}

void UnlockUpgradeManager_RIght::startUnlock() { StartAtPosition(*this); }
