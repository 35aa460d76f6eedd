/*
 * Runs a cash machine from its opening to its payouts and refills. A visit passes through the
 * trigger calls in order: entering starts a short arming wait, staying fills the meter, and a full
 * meter starts the payout. The payout moves the held amount into a running total, which one
 * repeating timer pays off in steps while another sends out notes. A third timer puts the amount
 * back unit by unit. Leaving resets the meter but does not stop a payout already started.
 */
#include "money/ATMMachine.h"

#include <algorithm>
#include <string>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "money/NoteFlight.h"
#include "money/TMonyANim.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"

namespace {
constexpr float kFull = 1.f;
constexpr float kRestScale = 1.f;
constexpr const char* kNoteTimer = "ATMNote";
constexpr const char* kCountTimer = "ATMCount";
constexpr const char* kRefillTimer = "ATMRefill";
constexpr const char* kCloseUpTimer = "ATMCloseUp";
constexpr const char* kCloseUpEndTimer = "ATMCloseUpEnd";

void SetCameraActive(const ws::Ref<ws::GameObject>& camera, bool on) {
  if (ws::GameObject* c = camera.get()) c->SetActive(on);
}
}  // namespace

void ATMMachine::Start() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(kOpenKey)) prefs.SetInt(kOpenKey, 0);
  amount_ = std::max(0, moneyCount);  // full at every launch
  ShowAmount();
  SetFill(0.f);
  if (prefs.GetInt(kOpenKey, 0) == 0) gameObject().SetActive(false);
}

// The saved key alone is not enough: the machine must also be active, along with its parents.
bool ATMMachine::isOpen() const {
  return gameObject().activeInHierarchy() && ws::Services::Prefs().GetInt(kOpenKey, 0) != 0;
}

float ATMMachine::fill() const { return fillImage ? fillImage->fillAmount : 0.f; }

void ATMMachine::SetFill(float amount) {
  if (fillImage) fillImage->fillAmount = amount;
}

void ATMMachine::ShowAmount() {
  if (monyText) monyText->text = std::to_string(amount_);
}

// Both enable and disable restore the marker's size, so switching the machine off in the middle of
// a visit does not leave it enlarged.
void ATMMachine::OnEnable() {
  if (Indicator) Indicator->transform().SetLocalScale(ws::Vec3(kRestScale));
  ShowAmount();
}

void ATMMachine::OnDisable() {
  if (Indicator) Indicator->transform().SetLocalScale(ws::Vec3(kRestScale));
}

void ATMMachine::OnATm() {
  gameObject().SetActive(true);
  ws::Services::Prefs().SetInt(kOpenKey, 1);
  // The shot is timed on the player, who is always awake, so nothing can leave the follow
  // camera switched off.
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  // The reference is checked again when the timer fires, since the machine may be gone after the
  // delay.
  ws::Ref<ATMMachine> self = ref<ATMMachine>();
  player->Invoke(kCloseUpTimer, kCloseUpDelay, [self] {
    if (ATMMachine* atm = self.get()) atm->CloseUp();
  });
}

void ATMMachine::CloseUp() {
  PlayerController* player = PlayerController::Instance();
  // A mini-game holding the camera keeps it; the ATM's shot is skipped.
  if (!player || !Cam || GD::isStadyCam) return;
  // One camera goes on before the other goes off, here and on the way back, so the view is not
  // left without one. The closing callback holds the camera rather than the machine, and so does
  // not depend on the machine still existing.
  SetCameraActive(Cam, true);
  SetCameraActive(player->PlayerCamera, false);
  ws::Ref<ws::GameObject> cam = Cam;
  player->Invoke(kCloseUpEndTimer, kCloseUpSeconds, [cam] {
    if (PlayerController* p = PlayerController::Instance()) SetCameraActive(p->PlayerCamera, true);
    SetCameraActive(cam, false);
  });
}

void ATMMachine::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  HapticManager::Instance()->mediumImpect();
  if (Indicator) ws::tw::Scale(Indicator, kPlateScale, kPlateTweenSeconds);
  isdicrese = true;
  paid_this_visit_ = false;
  // A wait left from an earlier entry would arm the meter too early for this one.
  if (_unload) StopRoutine(_unload);
  _unload = StartRoutine(Arm());
}

ws::Routine ATMMachine::Arm() {
  co_await ws::WaitForSeconds{kArmingSeconds};
  HapticManager::Instance()->lightImpact();
  isUnload = true;
}

void ATMMachine::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag) || !isdicrese || !isUnload) return;
  const float amount = std::min(fill() + kFillPerStep, kFull);
  SetFill(amount);
  if (amount < kFull) return;
  // Disarming here stops later physics steps from firing again while the meter stays full; only a
  // new entry arms it again. The visit counts as used even if the machine turns out to be empty.
  isUnload = false;
  HapticManager::Instance()->HeavyImpect();
  if (!paid_this_visit_) {
    paid_this_visit_ = true;
    Payout();
  }
}

void ATMMachine::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  if (Indicator) ws::tw::Scale(Indicator, kRestScale, kPlateTweenSeconds);
  // Without this, stepping off during the arming wait would still arm the meter after the player
  // had left.
  if (_unload) StopRoutine(_unload);
  _unload = {};
  isUnload = false;
  SetFill(0.f);
}

// The machine empties at once (the label reads 0); the notes fly and the coins count up after.
// Coins go to the player as additions, so whatever the player collects meanwhile is kept.
void ATMMachine::Payout() {
  if (amount_ <= 0) return;
  payout_total_ += amount_;  // a payout still counting carries on with this one added
  paid_out_ += amount_;
  PlayerController* player = PlayerController::Instance();
  // The coins held plus what is still owed: with 50 of 100 paid and 20 more added, that is the
  // player's coins plus 70.
  temp_coin = (player ? player->coin() : 0) + (payout_total_ - payout_paid_);
  notes_left_ = std::min(kMaxPayoutNotes, amount_);
  amount_ = 0;
  ShowAmount();
  SoundManager::Cue(&SoundManager::playMoneCollectionSound);
  // A refill already running keeps its rhythm; restarting it would push back the next unit.
  if (!IsInvoking(kRefillTimer))
    InvokeRepeating(kRefillTimer, kRefillSeconds, kRefillSeconds, [this] { Refill(); });

  InvokeRepeating(kNoteTimer, kPayoutWait, kNoteInterval, [this] { SendNote(); });
  // The steps start over so that the enlarged total is spread over a full count of 16, one every
  // 0.05 seconds.
  CancelInvoke(kCountTimer);
  payout_step_ = 0;
  InvokeRepeating(kCountTimer, kPayoutWait + kCountUpDelay, kCountUpSeconds / kCountUpSteps,
                  [this] { PayCountStep(); });
}

void ATMMachine::SendNote() {
  if (notes_left_ <= 0) {
    CancelInvoke(kNoteTimer);
    return;
  }
  // Counted before the checks below, so the timer still runs out when no note can be made.
  --notes_left_;
  if (!noteTemplate || !GeneratePoint) return;
  ws::Transform& from = GeneratePoint->transform();
  ws::GameObject* note = scene().Instantiate(*noteTemplate, from.position(), ws::QuatIdentity());
  if (!note) return;
  note->transform().SetLocalScale(note->transform().localScale() * kNoteScale);
  TMonyANim* flight = note->GetComponent<TMonyANim>();
  if (!flight) flight = note->AddComponent<TMonyANim>();
  flight->aniateCoin3(&from);
}

// Each step works out the total due so far and pays the difference, so rounding loses nothing. For
// 100 coins, step 1 owes 100 * 1 / 16 = 6 and step 2 owes 12, paying 6 more; the last step takes
// the exact total instead of a division.
void ATMMachine::PayCountStep() {
  ++payout_step_;
  const int owed_now = payout_step_ >= kCountUpSteps
                           ? payout_total_
                           : payout_total_ * payout_step_ / kCountUpSteps;
  money::Pay(owed_now - payout_paid_);
  payout_paid_ = std::max(payout_paid_, owed_now);
  if (payout_step_ < kCountUpSteps) return;
  CancelInvoke(kCountTimer);
  payout_total_ = 0;
  payout_paid_ = 0;
}

// Stops its own timer once full; the next payout starts it again. A negative moneyCount is held at
// 0.
void ATMMachine::Refill() {
  amount_ = std::min(amount_ + kRefillUnit, std::max(0, moneyCount));
  ShowAmount();
  if (amount_ >= moneyCount) CancelInvoke(kRefillTimer);
}
