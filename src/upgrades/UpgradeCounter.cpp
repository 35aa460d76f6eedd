/*
 * Turns standing on the counter's plate into opening the upgrade screen. Entering starts a short
 * wait, the wait sets isUnload, and each physics step after that adds to the meter until it is
 * full and OnUI runs. Leaving stops the wait and empties the meter. Whether the counter is in the
 * station at all depends on a stored preference, which OnUpgradeCounter sets and Start reads.
 */
#include "upgrades/UpgradeCounter.h"

#include <algorithm>

#include "core/HapticManager.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "player/CameraHelpers.h"
#include "ui/UIController.h"
#include "upgrades/PlayerAndAIUpgrade.h"

namespace {
constexpr float kFull = 1.f;
constexpr float kRestScale = 1.f;
constexpr const char* kCloseUpTimer = "UpgradeCounterCloseUp";

void Haptic(void (HapticManager::*impact)()) {
  if (HapticManager* haptics = HapticManager::Find()) (haptics->*impact)();
}
}  // namespace

void UpgradeCounter::Start() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(kOpenKey)) prefs.SetInt(kOpenKey, 0);
  SetFill(0.f);
  // Stays active only if the key was set by an earlier purchase; otherwise OnUpgradeCounter has to
  // bring it back.
  if (prefs.GetInt(kOpenKey, 0) == 0) gameObject().SetActive(false);
}

bool UpgradeCounter::isOpen() const {
  return gameObject().activeInHierarchy() && ws::Services::Prefs().GetInt(kOpenKey, 0) != 0;
}

float UpgradeCounter::fill() const { return fillImage ? fillImage->fillAmount : 0.f; }

void UpgradeCounter::SetFill(float amount) {
  if (fillImage) fillImage->fillAmount = amount;
}

void UpgradeCounter::OnEnable() {
  if (Indicator) Indicator->transform().SetLocalScale(ws::Vec3(kRestScale));
}

void UpgradeCounter::OnDisable() {
  if (Indicator) Indicator->transform().SetLocalScale(ws::Vec3(kRestScale));
}

void UpgradeCounter::OnUpgradeCounter() {
  gameObject().SetActive(true);
  ws::Services::Prefs().SetInt(kOpenKey, 1);
  PlayCloseUp(Cam, kCloseUpDelay, kCloseUpSeconds, kCloseUpTimer);
}

void UpgradeCounter::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  Haptic(&HapticManager::mediumImpect);
  if (Indicator) ws::tw::Scale(Indicator, kMarkerScale, kMarkerTweenSeconds);
  isdicrese = true;
  // A second entry replaces the running wait, so two of them can't both set isUnload.
  if (_unload) StopRoutine(_unload);
  _unload = StartRoutine(EntryWait());
}

ws::Routine UpgradeCounter::EntryWait() {
  co_await ws::WaitForSeconds{kEntryWaitSeconds};
  Haptic(&HapticManager::lightImpact);
  isUnload = true;
}

void UpgradeCounter::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag) || !isdicrese || !isUnload) return;
  // From empty, steps of 0.02 take about 50 calls to fill the meter; the cap keeps the image from
  // going past full.
  const float amount = std::min(fill() + kFillPerStep, kFull);
  SetFill(amount);
  if (amount < kFull) return;
  // Cleared before the screen opens, so a player who stays on the plate doesn't open it again on
  // the next step. Leaving and coming back starts a new wait.
  isUnload = false;
  Haptic(&HapticManager::HeavyImpect);
  OnUI();
}

void UpgradeCounter::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  if (Indicator) ws::tw::Scale(Indicator, kRestScale, kMarkerTweenSeconds);
  // A wait left running would set isUnload after the player has gone.
  if (_unload) StopRoutine(_unload);
  _unload = {};
  isUnload = false;
  SetFill(0.f);
}

void UpgradeCounter::OnUI() {
  // The rows are read and stacked before the screen is shown, so it opens with current levels and
  // prices.
  if (PlayerAndAIUpgrade* screen = _PAI.get()) screen->SetUpUI();
  if (UIController* ui = GenericS<UIController>::Find()) ui->ShowThisScreen(ScreenType::playerUpgrade);
}
