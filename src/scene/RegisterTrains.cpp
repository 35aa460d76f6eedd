// The trains (trains/) and the cleaning game (minigames/) as scene files name them.
#include "minigames/CleaningGameManager.h"
#include "minigames/VacumeController.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "platform/ui/Ui.h"
#include "player/CameraHelpers.h"
#include "scene/ComponentRegistry.h"
#include "trains/DoorAnim.h"
#include "trains/TrainCounter.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace ws {

void RegisterTrainComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<TrainManager>& f) {
  f.Add("_trains", &TrainManager::_trains);
  f.Add("_MainTrains", &TrainManager::_MainTrains);
  f.Add("subLans", &TrainManager::subLans);
  f.Add("leftPose", &TrainManager::leftPose);
  f.Add("rightPose", &TrainManager::rightPose);
  f.Add("_doors", &TrainManager::_doors);
  f.Add("_doors2", &TrainManager::_doors2);
  f.Add("_noramalTrains", &TrainManager::_noramalTrains);
  f.Add("_PremiumTrains", &TrainManager::_PremiumTrains);
  f.Add("_TrainOperationDetect", &TrainManager::_TrainOperationDetect);
  f.Add("TrainPositions", &TrainManager::TrainPositions);
  f.Add("CleannerObj", &TrainManager::CleannerObj);
  f.Add("clenerANim", &TrainManager::clenerANim);
  f.Add("isleft", &TrainManager::isleft);
  f.Add("door", &TrainManager::door);
  f.Add("_platformSeatController", &TrainManager::_platformSeatController);
  f.Add("_platformSeatControllerRight", &TrainManager::_platformSeatControllerRight);
  f.Add("_trainCounter", &TrainManager::_trainCounter);
  f.Add("maxCount", &TrainManager::maxCount);
  f.Add("_trainAiCount", &TrainManager::_trainAiCount);
  f.Add("_TrainCountParent", &TrainManager::_TrainCountParent);
  f.Add("trainCamera", &TrainManager::trainCamera);
}

void Fields(FieldTable<DoorAnim>& f) {
  f.Add("positions", &DoorAnim::positions);
  f.Add("DorAnimType", &DoorAnim::DorAnimType);
  f.Add("rightAmount", &DoorAnim::rightAmount);
  f.Add("leftAMount", &DoorAnim::leftAMount);
  f.Add("LeftDoor", &DoorAnim::LeftDoor);
  f.Add("RightDoor", &DoorAnim::RightDoor);
  f.Add("isZ", &DoorAnim::isZ);
}

void Fields(FieldTable<TrainCounter>& f) {
  f.Add("TimerText", &TrainCounter::TimerText);
  f.Add("panel", &TrainCounter::panel);
}

void Fields(FieldTable<TrainOperationDetect>& f) {
  f.Add("fillImage", &TrainOperationDetect::fillImage);
  f.Add("fillImage2", &TrainOperationDetect::fillImage2);
  f.Add("_CurrentOperation", &TrainOperationDetect::_CurrentOperation);
  f.Add("Arrow", &TrainOperationDetect::Arrow);
  f.Add("IndiCatorImage", &TrainOperationDetect::IndiCatorImage);
  f.Add("IndiCatorImage2", &TrainOperationDetect::IndiCatorImage2);
  f.Add("DoneImage", &TrainOperationDetect::DoneImage);
  f.Add("_operationSprite", &TrainOperationDetect::_operationSprite);
  f.Add("_operationSprite2", &TrainOperationDetect::_operationSprite2);
  f.Add("ProcessIconParent", &TrainOperationDetect::ProcessIconParent);
  f.Add("instructionPanel", &TrainOperationDetect::instructionPanel);
  f.Add("PlayerArrow", &TrainOperationDetect::PlayerArrow);
  f.Add("myCollider", &TrainOperationDetect::myCollider);
  f.Add("CanvasObj", &TrainOperationDetect::CanvasObj);
  f.Add("_TrainManager", &TrainOperationDetect::_TrainManager);
  f.Add("playerStandPose", &TrainOperationDetect::playerStandPose);
  f.Add("isLeft", &TrainOperationDetect::isLeft);
}

void Fields(FieldTable<CleaningGameManager>& f) {
  f.Add("player", &CleaningGameManager::player);
  f.Add("playerStandPose", &CleaningGameManager::playerStandPose);
  f.Add("ProgressBar", &CleaningGameManager::ProgressBar);
  f.Add("_progresstext", &CleaningGameManager::_progresstext);
  f.Add("Garbadge", &CleaningGameManager::Garbadge);
  f.Add("_positions", &CleaningGameManager::_positions);
  f.Add("cleaningCamera", &CleaningGameManager::cleaningCamera);
  f.Add("cleaningPoint", &CleaningGameManager::cleaningPoint);
  f.Add("SMokeParticle", &CleaningGameManager::SMokeParticle);
  f.Add("_gBag", &CleaningGameManager::_gBag);
  f.Add("cullectThreshold", &CleaningGameManager::cullectThreshold);
  f.Add("_cfollow", &CleaningGameManager::_cfollow);
  f.Add("Tutor", &CleaningGameManager::Tutor);
  f.Add("panel", &CleaningGameManager::panel);
  f.Add("Clen", &CleaningGameManager::Clen);
  f.Add("cleanBadge", &CleaningGameManager::cleanBadge);
  f.Add("leftSideSetUp", &CleaningGameManager::leftSideSetUp);
  f.Add("RightSideSetUp", &CleaningGameManager::RightSideSetUp);
  f.Add("_TrainOuterNormal", &CleaningGameManager::_TrainOuterNormal);
  f.Add("_TrainOuterPremium", &CleaningGameManager::_TrainOuterPremium);
  f.Add("_chairSetUpNormal", &CleaningGameManager::_chairSetUpNormal);
  f.Add("_chairSetUpPremium", &CleaningGameManager::_chairSetUpPremium);
  f.Add("TrainOuterMat", &CleaningGameManager::TrainOuterMat);
}

void Fields(FieldTable<VacumeController>&) {}

}  // namespace

void RegisterTrainComponents(ComponentRegistry& r) {
  r.AddComponent<TrainManager>("TrainManager", Fields);
  r.AddComponent<DoorAnim>("DoorAnim", Fields);
  r.AddComponent<TrainCounter>("TrainCounter", Fields);
  r.AddComponent<TrainOperationDetect>("TrainOperationDetect", Fields);
  r.AddComponent<CleaningGameManager>("CleaningGameManager", Fields);
  r.AddComponent<VacumeController>("VacumeController", Fields);
}

}  // namespace ws
