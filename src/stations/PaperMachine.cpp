/*
 * Makes paper rolls on a timer and gives them out from the top of the shelf. generateTicket
 * animates one shared model, fakeRoller, into the next free slot, and RollLanded then shows that
 * slot's mesh and raises currentCount. On the way out, OnTriggerStay fills a meter while the
 * player stands there, HandRoll checks that a roll can be carried, and TakeRoll turns the top mesh
 * into a real object. currentCount ties the two ends together: slots below it are shown, the rest
 * hidden.
 */
#include "stations/PaperMachine.h"

#include <algorithm>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/StationKit.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.f;
}  // namespace

void PaperMachine::Start() {
  for (size_t i = 0; i < _Rolls.size(); ++i)
    stations::ShowMesh(_Rolls[i].get(), static_cast<int>(i) < currentCount);
  InvokeRepeating(kMakeTimer, kFirstRoll, kRollPeriod, [this] { generateTicket(); });
}

void PaperMachine::generateTicket() {
  if (currentCount >= maxCount || currentCount >= static_cast<int>(_Rolls.size())) return;
  ws::GameObject* slot = _Rolls[static_cast<size_t>(currentCount)].get();
  ws::GameObject* roll = fakeRoller.get();
  if (!slot || !roll) return;
  // The waiting roll at the start point is hidden while fakeRoller flies in its place; RollLanded
  // brings it back.
  stations::SetActive(startPoint, false);
  roll->SetActive(true);
  if (startPoint) {
    roll->transform().SetPosition(startPoint->transform().position());
    roll->transform().SetRotation(startPoint->transform().rotation());
  }
  roll->transform().SetParent(&slot->transform(), true);
  // Set after parenting, so the scale of 1 is measured in the slot's space.
  roll->transform().SetLocalScale(ws::Vec3(1.f));
  if (machine)
    ws::tw::PunchScale(*machine, ws::Vec3(kPunch), kPunchSeconds, kPunchVibrato, kPunchElasticity);
  // The landing height grows with the number of slots, not with the rolls present: 10 slots give
  // 0.006 * 10 + 0.002 = 0.062, local to the target slot.
  ypos = kLayer * static_cast<float>(_Rolls.size()) + kBase;
  ws::tw::LocalRotate(*roll, ws::Vec3(0.f), kTurnSeconds);
  ws::Ref<PaperMachine> self = ref<PaperMachine>();
  ws::tw::LocalJump(*roll, {0.f, ypos, 0.f}, kJumpPower, 1, kJumpSeconds).OnComplete([self] {
    if (self) self->RollLanded();
  });
}

// The count rises only on landing, so a roll still in the air cannot be taken. The slot is picked
// from the present count, which may have dropped during the jump.
void PaperMachine::RollLanded() {
  stations::SetActive(startPoint, true);
  stations::SetActive(fakeRoller, false);
  if (currentCount < static_cast<int>(_Rolls.size()))
    stations::ShowMesh(_Rolls[static_cast<size_t>(currentCount)].get(), true);
  ++currentCount;
}

void PaperMachine::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  isPlayerOn = true;
  stations::TweenPlate(plate.get(), kPlateOn, stations::kPlateGreen, kPlateSeconds, kPlateTweenId);
  PlayerController* player = PlayerController::Instance();
  if (player && !player->GetRollCapacityStaus()) player->DisplayMaxTaxt();
}

void PaperMachine::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  // With a pickUpTime of 1 each call adds 0.02, so about 50 calls bring one roll.
  CountVal += kHandStep / GD::pickUpTime;
  if (!stations::MeterFull(CountVal)) return;
  CountVal = 0.f;
  HandRoll();
}

void PaperMachine::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  isPlayerOn = false;
  stations::TweenPlate(plate.get(), kPlateOff, stations::kPlateWhite, kPlateSeconds, kPlateTweenId);
}

void PaperMachine::HandRoll() {
  PlayerController* player = PlayerController::Instance();
  // Room is checked before TakeRoll, because TakeRoll already lowers the count and puts a loose
  // roll in the scene that needs a carrier.
  if (currentCount <= 0 || !player || !player->GetRollCapacityStaus()) return;
  HapticManager::Instance()->lightImpact();
  if (ws::GameObject* roll = TakeRoll()) player->AddRoll(roll->transform());
  if (!stations::TutorialComplete())
    if (TutorialManager* tutorial = TutorialManager::Active())
      tutorial->New_FinishStep(TutorialSteps::collect_paper, 0);
}

ws::GameObject* PaperMachine::TakeRoll() {
  currentCount = std::min(currentCount, static_cast<int>(_Rolls.size()));
  if (currentCount <= 0) return nullptr;
  // Lowering the count first makes it the index of the top roll: from 3 it becomes 2, and slot 2
  // is emptied.
  --currentCount;
  ws::GameObject* slot = _Rolls[static_cast<size_t>(currentCount)].get();
  stations::ShowMesh(slot, false);
  if (!rollTemplate) return nullptr;
  ws::Vec3 at = slot ? slot->transform().position() : transform().position();
  ws::Quat facing = slot ? slot->transform().rotation() : transform().rotation();
  return scene().Instantiate(*rollTemplate, at, facing);
}
