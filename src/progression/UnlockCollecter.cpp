#include "progression/UnlockCollecter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/GD.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "money/ATMMachine.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Timers.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "progression/StarController.h"
#include "services/EventManager.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "upgrades/UpgradeCounter.h"

namespace {

constexpr float kHiddenScale = 0.001f;         // the guarded object grows out of nothing
constexpr float kEntryWaitSeconds = 1.f;       // standing still this long before coins flow
constexpr float kGrowSeconds = 0.6f;           // the revealed object's growth
constexpr float kShrinkSeconds = 0.5f;         // the removed wall's shrink
constexpr float kPushAside = 2.f;              // how far a finished pad nudges the player along x
constexpr float kSpecialRevealWait = 2.f;      // the special reveal's pause under its camera
constexpr float kSpecialCameraSeconds = 4.f;   // the effect camera's stay after the reveal
constexpr float kCloseUpSeconds = 2.1f;        // Cam's close-up when a locked pad comes to life
constexpr float kCloseUp2Seconds = 1.2f;       // Cam2's close-up
constexpr float kArrowBounce = 0.4f;          // the arrow's bob above the pad
constexpr float kArrowBounceSeconds = 0.6f;   // one way of the bob
constexpr const char* kCompleteParameter = "complete";

// The tutorial steps a pad can finish.
constexpr std::array kUnlockSteps{
    TutorialSteps::unlock_ticket_machine, TutorialSteps::unlock_ticket_generator,
    TutorialSteps::unlock_check_in,       TutorialSteps::unlock_station,
    TutorialSteps::unlock_chairs,         TutorialSteps::unlock_paper,
};

bool IsUnlockStep(TutorialSteps step) {
  return std::find(kUnlockSteps.begin(), kUnlockSteps.end(), step) != kUnlockSteps.end();
}

// The unlock step a pad's setting names, by the tutorial's own step names.
std::optional<TutorialSteps> UnlockStepNamed(std::string_view name) {
  std::optional<TutorialSteps> step = tutorial::StepNamed(name);
  return step && IsUnlockStep(*step) ? step : std::nullopt;
}

PlayerController* ThePlayer() { return PlayerController::Find(); }

ws::Ref<ws::GameObject> FollowCamera() {
  PlayerController* player = ThePlayer();
  return player ? player->PlayerCamera : ws::Ref<ws::GameObject>{};
}

// Follow camera back (unless a mini-game holds the view) and the close-up off. Works on handles
// only, so it can run after the pad itself has gone to sleep.
void BackToFollowCamera(ws::Ref<ws::GameObject> follow, ws::Ref<ws::GameObject> close_up) {
  if (!GD::isStadyCam)
    if (ws::GameObject* f = follow.get()) f->SetActive(true);
  if (ws::GameObject* c = close_up.get()) c->SetActive(false);
}

// A camera restore must outlive the pad: a pad deactivates itself on reveal (ending its routines)
// and may be switched off by the scene at any time, so the delay is kept by the scene's timers.
void AfterGameSeconds(ws::Scene& scene, float seconds, std::function<void()> action) {
  scene.timers().AddUnowned(scene.clock().time + seconds, std::move(action));
}

// A bought pad's stored flag holds its own key.
void StoreBought(const std::string& pad_name) {
  const std::string flag = pref::PadUnlocked(pad_name);
  ws::Services::Prefs().SetString(flag, flag);
}

}  // namespace

void UnlockCollecter::Count(int value) {
  count_ = value;
  ws::Services::Prefs().SetInt(pref::PadPrice(name()), value);
  if (ws::Text* label = txt.get()) label->text = GD::KFormator(static_cast<float>(value));
}

bool UnlockCollecter::Unlocked() const {
  const std::string key = pref::PadUnlocked(name());
  return ws::Services::Prefs().GetString(key, "") == key;
}

void UnlockCollecter::Awake() {
  Listed<UnlockCollecter>::Awake();
  if (ws::GameObject* generated = GenerateObj.get()) {
    generated->SetActive(false);
    generated->transform().SetLocalScale(ws::Vec3(kHiddenScale));
  }
}

void UnlockCollecter::Start() {
  if (!tutorialStep.empty() && !UnlockStepNamed(tutorialStep))
    ws::Log::Error("UnlockCollecter " + name() + ": tutorialStep expects an unlock step (" +
                   "unlock_station, unlock_ticket_machine...), got \"" + tutorialStep + "\"");

  ws::PreferenceStore& prefs = ws::Services::Prefs();
  const std::string price_key = pref::PadPrice(name());
  if (!prefs.HasKey(price_key)) prefs.SetInt(price_key, UnlockCount);
  Count(prefs.GetInt(price_key, UnlockCount));

  if (ws::GameObject* arrow = Arrow.get()) {
    const float y = arrow->transform().localPosition().y + kArrowBounce;
    ws::tw::LocalMoveY(arrow, y, kArrowBounceSeconds).Loops(ws::kLoopForever, ws::LoopType::Yoyo);
  }

  const bool unlocked = Unlocked();
  if (!isTutor && !unlocked) AnimCamera();
  if (!unlocked) return;
  // Every bought pad shows what it bought again, whatever kind of pad it is.
  if (isSpacialEffect) {
    GenerateConeveyar(true);
    if (PlayerController* player = ThePlayer()) player->SetPlayerPose();
  } else {
    GenerateConeveyar(false);
  }
}

void UnlockCollecter::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (ws::GameObject* arrow = Arrow.get()) arrow->SetActive(false);
  PlayerController* player = ThePlayer();
  if (!player || player->coin() <= 0) return;  // an empty purse: this visit pays nothing
  isdicrese = true;
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(EntryWait());
}

ws::Routine UnlockCollecter::EntryWait() {
  co_await ws::WaitForSeconds{kEntryWaitSeconds};
  isUnload = true;
}

void UnlockCollecter::OnTriggerStay(ws::Collider& other) {
  if (!isdicrese || !isUnload || isUnlock || !other.CompareTag(tags::kPlayer)) return;
  PlayerController* player = ThePlayer();
  if (!player || player->coin() < 1 || Count() <= 0) return;
  ws::GameObject* target = isSpacial && spacialTrans ? spacialTrans.get() : &gameObject();
  player->movingMOny(target->transform());
  player->coin(player->coin() - 1);
  Count(Count() - 1);
  if (Count() <= 0) Complete();
}

void UnlockCollecter::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (wait_) StopRoutine(wait_);
  wait_ = {};
  isUnload = false;
}

void UnlockCollecter::Complete() {
  StoreBought(name());
  ws::Haptics::Impact(ws::HapticImpact::kHeavy);  // not the facade: the settings do not mute it
  SoundManager::Cue(&SoundManager::playUnlock);

  EventManager* events = EventManager::Instance();
  if (events) {
    events->ProgressionEvent(ProgressionStatus::Complete, m_UlockEventValue);
    events->AttributionEvent(GD::EventKeys::ProgressComplete,
                             {{kCompleteParameter, m_UlockEventValue}});
  }

  MovePlayerOff();
  if (isSpacialEffect)
    StartRoutine(SpecialReveal());
  else
    GenerateConeveyar(false);

  if (StarController* stars = StarController::instance.get()) stars->CoinUpdate(StarCount);
  if (isTutor) FinishTutorialStep();
  if (isATMUnlcok)
    if (ATMMachine* atm = _atm.get()) atm->OnATm();
  if (isUpgradeUnlock)
    if (UpgradeCounter* counter = _UC.get()) counter->OnUpgradeCounter();
}

void UnlockCollecter::MovePlayerOff() {
  PlayerController* player = ThePlayer();
  if (!player) return;
  ws::Transform& at = player->transform();
  ws::Vec3 place = at.position();
  if (!isStadyPos) {
    place.x += transform().position().x <= place.x ? kPushAside : -kPushAside;
  } else if (isChangePOs && changePoseTrans) {
    place = changePoseTrans->transform().position();
  } else {
    return;
  }
  // The mover off while the player is set down, so it cannot pull the player back.
  ws::CharacterMover* mover = player->characterController.get();
  if (mover) mover->SetEnabled(false);
  at.SetPosition(place);
  if (mover) mover->SetEnabled(true);
}

void UnlockCollecter::FinishTutorialStep() {
  TutorialManager* tutorial = TutorialManager::Active();
  if (!tutorial) return;
  // A pad finishes its own step only, even when the tutorial has moved past it.
  std::optional<TutorialSteps> step = UnlockStepNamed(tutorialStep);
  if (!step && IsUnlockStep(tutorial->currentStep)) step = tutorial->currentStep;
  if (step) tutorial->New_FinishStep(*step, 0);
}

ws::Routine UnlockCollecter::SpecialReveal() {
  if (ws::GameObject* effect = effectCam.get()) effect->SetActive(true);
  if (ws::GameObject* follow = FollowCamera().get()) follow->SetActive(false);
  ws::Log::Info("======>>>>> coriutine 00");
  co_await ws::WaitForSeconds{kSpecialRevealWait};
  GenerateConeveyar(false);
}

void UnlockCollecter::GenerateConeveyar(bool isEffect) {
  if (ws::GameObject* generated = GenerateObj.get()) {
    generated->SetActive(true);
    ws::tw::Scale(generated, isScaleMode ? scale : ws::Vec3(1.f), kGrowSeconds);
  }
  if (ws::GameObject* off = OffObject.get()) {
    ws::Ref<ws::GameObject> wall = OffObject;
    ws::tw::Scale(off, ws::Vec3(0.f), kShrinkSeconds).OnComplete([wall] {
      if (ws::GameObject* w = wall.get()) w->SetActive(false);
    });
  }
  isUnlock = true;
  gameObject().SetActive(false);

  if (!isSpacialEffect || isEffect) return;
  if (DataManager::Instance()->data.isPlayerInside) {
    if (PlayerController* player = ThePlayer()) player->SetPlayerDirectPose();
  } else {
    PlayerMovment();
  }
  // Both ways the view returns to the player once the reveal has been seen.
  RestoreFollowCameraLater(kSpecialCameraSeconds);
}

void UnlockCollecter::RestoreFollowCameraLater(float seconds) {
  ws::Ref<ws::GameObject> follow = FollowCamera();
  ws::Ref<ws::GameObject> effect = effectCam;
  AfterGameSeconds(scene(), seconds, [follow, effect] { BackToFollowCamera(follow, effect); });
}

void UnlockCollecter::ShowCloseUp(ws::Ref<ws::GameObject> camera, float seconds) {
  ws::GameObject* shot = camera.get();
  if (!shot || GD::isStadyCam) return;
  shot->SetActive(true);
  ws::Ref<ws::GameObject> follow = FollowCamera();
  if (ws::GameObject* f = follow.get()) f->SetActive(false);
  ws::Ref<ws::GameObject> close_up = Cam;  // the normal view puts Cam away, whichever shot ran
  AfterGameSeconds(scene(), seconds, [follow, close_up] { BackToFollowCamera(follow, close_up); });
}

void UnlockCollecter::AnimCamera() { ShowCloseUp(Cam, kCloseUpSeconds); }

void UnlockCollecter::AnimCamera2() { ShowCloseUp(Cam2, kCloseUp2Seconds); }

void UnlockCollecter::NoramlCam() { BackToFollowCamera(FollowCamera(), Cam); }

void UnlockCollecter::deleteThidDataData() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  prefs.DeleteKey(pref::PadUnlocked(name()));
  prefs.SetInt(pref::PadPrice(name()), UnlockCount);
}

void UnlockCollecter::BuyOutright() {
  if (isUnlock) return;
  StoreBought(name());
  gameObject().SetActive(true);  // wakes first: its guarded object is put away, then shown
  GenerateConeveyar(isSpacialEffect);
  if (ATMMachine* atm = isATMUnlcok ? _atm.get() : nullptr) atm->OnATm();
  if (UpgradeCounter* counter = isUpgradeUnlock ? _UC.get() : nullptr) counter->OnUpgradeCounter();
}

void UnlockCollecter::PlayerMovment() {
  if (PlayerController* player = ThePlayer()) player->GoPlayerInside();
}
