/*
 * Takes the hire price from a player standing on the pad, then puts the worker into service.
 * Enabling the pad runs ChekForOn, which hides it or loads what is still owed; the trigger
 * callbacks then open the payment, drain coins through Count and finish in Paid. The role's
 * HireCall or SpeedCall saves the record and, for walking roles, comes back to RuntoPositions,
 * whose walk ends in ValueUpdated. The amount owed sits in both coin_ and the preference store, so
 * change it only through Count.
 */
#include "staff/HirePad.h"

#include <string>

#include "core/Events.h"
#include "core/GD.h"
#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "progression/StarController.h"

void HirePad::Count(int value) {
  coin_ = value;
  if (ws::Text* label = CostText.get()) label->text = GD::KFormator(static_cast<float>(value));
  ws::Services::Prefs().SetInt(PriceKey(), value);
}

bool HirePad::HiringOpen() { return pref::TutorialComplete(); }

void HirePad::Awake() {
  Listed<HirePad>::Awake();
  if (ws::Animator* figure = _ANim.get()) figure->SetTrigger(kHireTrigger);
  ws::Ref<HirePad> self = ref<HirePad>();
  Events::OnTutorialDone.Add(
      [self] {
        HirePad* pad = self.get();
        // Only a pad put away by the tutorial check comes back here. Enabling it runs ChekForOn
        // again, so a record bought in the meantime still hides it.
        if (!pad || !pad->waiting_for_tutorial_) return;
        pad->waiting_for_tutorial_ = false;
        pad->gameObject().SetActive(true);
      },
      this);
}

void HirePad::OnDestroy() {
  Events::OnTutorialDone.Remove(this);
  Listed<HirePad>::OnDestroy();
}

void HirePad::ChekForOn() {
  if (IsBought()) {
    gameObject().SetActive(false);
    return;
  }
  if (!HiringOpen()) {
    waiting_for_tutorial_ = true;
    gameObject().SetActive(false);
    return;
  }
  if (!CanServe()) {
    // Paying here would take the coins and bring nobody: the pad stays away.
    ws::Log::Info("HirePad " + name() + " " + std::to_string(id) + ": its station cannot take a " +
                  RoleName() + ", the pad stays away");
    gameObject().SetActive(false);
    return;
  }
  if (ws::Collider* trigger = MyCollider.get()) trigger->SetEnabled(true);
  SetUI();
}

void HirePad::SetUI() {
  const int k = PriceIndex();
  DataManager* data = DataManager::Find();
  if (data && k >= 0 && k < static_cast<int>(data->AllHireCost.size())) {
    UnlockCount = data->AllHireCost[static_cast<size_t>(k)];
  } else {
    // The pad keeps the price the scene gave it, and says why.
    ws::Log::Info("HirePad " + name() + ": no hire price at index " + std::to_string(k) +
                  ", keeping " + std::to_string(UnlockCount));
  }
  // Zero means no remainder is stored, whether never paid into or paid off, and the full price
  // applies. With a price of 200 and 150 paid, 50 is stored and the pad opens at 50.
  const int left = ws::Services::Prefs().GetInt(PriceKey(), 0);
  Count(left > 0 ? left : UnlockCount);
}

void HirePad::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  isdicrese = true;
  // Stop a wait still running, so that entering again does not leave two of them to open the
  // payment.
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(EntryWait());
}

ws::Routine HirePad::EntryWait() {
  co_await ws::WaitForSeconds{kEntryWaitSeconds};
  isUnload = true;
}

void HirePad::OnTriggerStay(ws::Collider& other) {
  if (!isdicrese || !isUnload || !other.CompareTag(tags::kPlayer) || !HiringOpen()) return;
  PlayerController* player = PlayerController::Find();
  if (!player || player->coin() <= 0 || Count() <= 0) return;  // no money: wait for some
  player->coin(player->coin() - 1);
  Count(Count() - 1);
  player->movingMOny(transform());
  // Paid runs in the same step as the last coin and clears isUnload, which closes the payment.
  if (Count() <= 0) Paid();
}

void HirePad::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  // Leaving within the entry wait cancels it before a coin moves; coins already paid stay in the
  // store.
  if (wait_) StopRoutine(wait_);
  wait_ = {};
  isdicrese = false;
  isUnload = false;
}

void HirePad::Paid() {
  isUnload = false;
  ws::Log::Info("HirePad " + name() + " " + std::to_string(id) + ": paid (" + RoleName() + ")");
  HapticManager::Instance()->HeavyImpect();
  SoundManager::Cue(&SoundManager::playUnlock);
  StarController* stars = StarController::instance.get();
  // Read before HireCall, which sets the bought flag: the first payment hires, one on a bought
  // record raises Speed.
  if (!IsBought()) {
    BeforeHire();
    HireCall();
    if (stars) stars->CoinUpdate(starCount);
  } else {
    if (stars) stars->CoinUpdate(starCount);
    SpeedCall();
  }
  if (ws::GameObject* marker = Indicator.get()) marker->SetActive(false);
  if (ws::Collider* trigger = MyCollider.get()) trigger->SetEnabled(false);
  AfterPaid();
}

void HirePad::RuntoPositions() {
  ws::GameObject* worker = Worker();
  ws::GameObject* post = setPose.get();
  // Without a figure or a post there is no walk, but the station must still get the record.
  if (!worker || !post) {
    ValueUpdated();
    return;
  }
  worker->SetActive(true);
  worker->transform().SetParent(nullptr, true);  // keeps its place on the floor
  _ANim->SetTrigger(kWalkTrigger);
  ws::tw::RotateQuaternion(worker, post->transform().rotation(), kTurnSeconds);
  ws::Ref<HirePad> self = ref<HirePad>();
  ws::tw::Move(worker, post->transform().position(), WalkSeconds()).OnComplete([self] {
    if (HirePad* pad = self.get()) pad->ValueUpdated();
  });
}

void HirePad::ValueUpdated() {
  if (ws::GameObject* worker = Worker()) worker->SetActive(false);
  StationCall();
}
