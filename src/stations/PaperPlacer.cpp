/*
 * Moves paper rolls from a carrier into a counted rack and feeds them out one at a time. Stepping
 * on the plate starts AddRolls, which passes each carried roll to DropRoll; when the short jump
 * ends, StoreRoll counts the roll and shows a mesh for it. GetRoll runs the other way, hiding the
 * top mesh and sending the shared _fakeRoll to movePose. The paper sign goes off when rolls are
 * dropped and comes on when GetRoll takes the last one.
 */
#include "stations/PaperPlacer.h"

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/StationKit.h"
#include "tutorial/TutorialManager.h"

void PaperPlacer::Start() {
  for (const auto& place : _holderRolls) stations::ShowMesh(place.get(), false);
}

void PaperPlacer::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  stations::TweenPlate(plate.get(), kPlateOn, stations::kPlateGreen, kPlateSeconds, kPlateTweenId);
  PlayerController* player = PlayerController::Instance();
  if (isAdding || !player || player->Rolls.empty()) return;
  isAdding = true;
  StartRoutine(AddRolls(player->ref<PlayerController>()));
}

void PaperPlacer::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  stations::TweenPlate(plate.get(), kPlateOff, stations::kPlateWhite, kPlateSeconds, kPlateTweenId);
}

ws::Routine PaperPlacer::AddRolls(ws::Ref<PlayerController> player) {
  if (!player || player->Rolls.empty()) {
    isAdding = false;
    co_return;
  }
  isAdding = false;
  if (!stations::TutorialComplete())
    if (TutorialManager* tutorial = TutorialManager::Active())
      tutorial->New_FinishStep(TutorialSteps::drop_paper, 0);
  HapticManager::Instance()->mediumImpect();
  stations::SetActive(paperSign, false);

  // Top roll first; every roll leaves the player, and only those that fit are kept.
  const std::vector<ws::Ref<ws::GameObject>> rolls = player->Rolls;
  // The loop walks a copy, since the player's own list may change during the waits. Three rolls
  // leave as 2, 1, 0 at about 0, 0.06 and 0.12 s.
  for (auto it = rolls.rbegin(); it != rolls.rend(); ++it) {
    if (ws::GameObject* roll = it->get()) DropRoll(*roll);
    SoundManager::Cue(&SoundManager::playDrop);
    co_await ws::WaitForSeconds{kDropStep};
  }
  // The player is tested again because it may have been destroyed while the routine was waiting.
  if (player) player->Rolls.clear();
}

void PaperPlacer::DropRoll(ws::GameObject& roll) {
  stations::SetActive(paperSign, false);
  roll.transform().SetParent(nullptr, true);
  // The roll's life of 0.2 s has to outlast the 0.1 s jump, as the roll is counted only in the
  // jump's completion callback.
  roll.scene().Destroy(&roll, kDropLife);
  ws::Vec3 target = rollPlacePint ? rollPlacePint->transform().position() : transform().position();
  ws::Ref<PaperPlacer> self = ref<PaperPlacer>();
  ws::tw::Jump(roll, target, kDropJumpPower, 1, kDropJumpSeconds).OnComplete([self] {
    if (self) self->StoreRoll();
  });
}

void PaperPlacer::StoreRoll() {
  // A roll that lands in a full rack is not counted. If maxRollCount exceeds the number of holder
  // meshes, the extra rolls are counted without being shown.
  if (currenRollCount >= maxRollCount) return;
  if (currenRollCount < static_cast<int>(_holderRolls.size()))
    stations::ShowMesh(_holderRolls[static_cast<size_t>(currenRollCount)].get(), true);
  ++currenRollCount;
}

void PaperPlacer::GetRoll() {
  if (currenRollCount <= 0) return;
  // Lowered first so that the count is the index of the top roll; place stays null for a roll that
  // had no mesh.
  --currenRollCount;
  ws::GameObject* place = currenRollCount < static_cast<int>(_holderRolls.size())
                              ? _holderRolls[static_cast<size_t>(currenRollCount)].get()
                              : nullptr;
  stations::ShowMesh(place, false);
  if (ws::GameObject* roll = _fakeRoll.get()) {
    roll->SetActive(true);
    if (place) roll->transform().SetPosition(place->transform().position());
    ws::Vec3 target = movePose ? movePose->transform().position() : roll->transform().position();
    ws::Ref<ws::GameObject> fake = _fakeRoll;
    ws::tw::Jump(*roll, target, kFeedJumpPower, 1, kFeedJumpSeconds).OnComplete([fake] {
      stations::SetActive(fake, false);
    });
  }
  if (currenRollCount <= 0) stations::SetActive(paperSign, true);
}
