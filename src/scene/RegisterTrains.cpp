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

// Stays in ws and outside the unnamed namespace below, so code in other sources can link to it.
// The Fields overloads are local to this source, which lets every Register source use the same
// function name for its own tables.
void RegisterTrainComponents(ComponentRegistry& r);

namespace {

// Ties each key a scene file may write to the member that receives it. AddRequired marks a member
// that must end up wired: if it is still empty when SceneBuild::Finish() checks, it is reported as
// "TrainManager.<key>: required, but wired to nothing". A key entered with Add may be left out,
// and the member then keeps the value it was constructed with.
void Fields(FieldTable<TrainManager>& f) {
  f.AddRequired("_trains", &TrainManager::_trains);
  f.AddRequired("_MainTrains", &TrainManager::_MainTrains);
  f.AddRequired("subLans", &TrainManager::subLans);
  f.AddRequired("leftPose", &TrainManager::leftPose);
  f.AddRequired("rightPose", &TrainManager::rightPose);
  f.AddRequired("_doors", &TrainManager::_doors);
  f.AddRequired("_doors2", &TrainManager::_doors2);
  f.AddRequired("_noramalTrains", &TrainManager::_noramalTrains);
  f.AddRequired("_PremiumTrains", &TrainManager::_PremiumTrains);
  // TrainManager and TrainOperationDetect require each other. Neither could be wired while the
  // objects are still being made, so this relies on references being bound after the whole scene
  // is built.
  f.AddRequired("_TrainOperationDetect", &TrainManager::_TrainOperationDetect);
  f.AddRequired("TrainPositions", &TrainManager::TrainPositions);
  f.AddRequired("CleannerObj", &TrainManager::CleannerObj);
  f.AddRequired("clenerANim", &TrainManager::clenerANim);
  // The key is isleft here but isLeft in TrainOperationDetect. Keys are compared letter by letter,
  // so the two spellings are not interchangeable in a scene file.
  f.Add("isleft", &TrainManager::isleft);
  f.Add("door", &TrainManager::door);
  f.AddRequired("_platformSeatController", &TrainManager::_platformSeatController);
  // Optional although its counterpart one line up is required, so a scene that wires only
  // _platformSeatController passes the check.
  f.Add("_platformSeatControllerRight", &TrainManager::_platformSeatControllerRight);
  f.AddRequired("_trainCounter", &TrainManager::_trainCounter);
  f.Add("maxCount", &TrainManager::maxCount);
  f.Add("maxCounts", &TrainManager::maxCounts);
  f.AddRequired("_trainAiCount", &TrainManager::_trainAiCount);
  f.AddRequired("_TrainCountParent", &TrainManager::_TrainCountParent);
  f.AddRequired("trainCamera", &TrainManager::trainCamera);
}

// Only the two door objects must be wired. The amounts, the positions, DorAnimType and isZ fall
// back to the member's own starting values when the scene leaves them out.
void Fields(FieldTable<DoorAnim>& f) {
  f.Add("positions", &DoorAnim::positions);
  f.Add("DorAnimType", &DoorAnim::DorAnimType);
  f.Add("rightAmount", &DoorAnim::rightAmount);
  f.Add("leftAMount", &DoorAnim::leftAMount);
  f.AddRequired("LeftDoor", &DoorAnim::LeftDoor);
  f.AddRequired("RightDoor", &DoorAnim::RightDoor);
  f.Add("isZ", &DoorAnim::isZ);
}

// Both entries are required, so a counter placed with an empty {} is reported twice, once for each
// key.
void Fields(FieldTable<TrainCounter>& f) {
  f.AddRequired("TimerText", &TrainCounter::TimerText);
  f.AddRequired("panel", &TrainCounter::panel);
}

// The sprites are optional while the images are required: a missing _operationSprite passes
// silently, a missing fillImage is reported by name.
void Fields(FieldTable<TrainOperationDetect>& f) {
  f.AddRequired("fillImage", &TrainOperationDetect::fillImage);
  f.AddRequired("fillImage2", &TrainOperationDetect::fillImage2);
  f.Add("_CurrentOperation", &TrainOperationDetect::_CurrentOperation);
  f.AddRequired("Arrow", &TrainOperationDetect::Arrow);
  f.AddRequired("IndiCatorImage", &TrainOperationDetect::IndiCatorImage);
  f.AddRequired("IndiCatorImage2", &TrainOperationDetect::IndiCatorImage2);
  f.AddRequired("DoneImage", &TrainOperationDetect::DoneImage);
  f.Add("_operationSprite", &TrainOperationDetect::_operationSprite);
  f.Add("_operationSprite2", &TrainOperationDetect::_operationSprite2);
  f.AddRequired("ProcessIconParent", &TrainOperationDetect::ProcessIconParent);
  f.Add("instructionPanel", &TrainOperationDetect::instructionPanel);
  f.Add("PlayerArrow", &TrainOperationDetect::PlayerArrow);
  f.AddRequired("myCollider", &TrainOperationDetect::myCollider);
  f.AddRequired("CanvasObj", &TrainOperationDetect::CanvasObj);
  f.AddRequired("_TrainManager", &TrainOperationDetect::_TrainManager);
  f.AddRequired("playerStandPose", &TrainOperationDetect::playerStandPose);
  f.Add("isLeft", &TrainOperationDetect::isLeft);
}

// Left and right set-ups and both chair set-ups are required whichever train a scene uses, because
// the table cannot make one key depend on another. The outer objects and TrainOuterMat may be left
// out.
void Fields(FieldTable<CleaningGameManager>& f) {
  f.AddRequired("player", &CleaningGameManager::player);
  f.AddRequired("playerStandPose", &CleaningGameManager::playerStandPose);
  f.AddRequired("ProgressBar", &CleaningGameManager::ProgressBar);
  // The odd spellings in this table (_progresstext, Garbadge, SMokeParticle, cullectThreshold) are
  // what scene files must write. A member can be renamed freely, but changing the quoted key
  // breaks every file that uses it.
  f.AddRequired("_progresstext", &CleaningGameManager::_progresstext);
  f.Add("Garbadge", &CleaningGameManager::Garbadge);
  f.AddRequired("_positions", &CleaningGameManager::_positions);
  f.AddRequired("cleaningCamera", &CleaningGameManager::cleaningCamera);
  f.AddRequired("cleaningPoint", &CleaningGameManager::cleaningPoint);
  f.Add("SMokeParticle", &CleaningGameManager::SMokeParticle);
  f.AddRequired("_gBag", &CleaningGameManager::_gBag);
  f.Add("cullectThreshold", &CleaningGameManager::cullectThreshold);
  f.Add("_cfollow", &CleaningGameManager::_cfollow);
  f.Add("Tutor", &CleaningGameManager::Tutor);
  f.Add("panel", &CleaningGameManager::panel);
  f.AddRequired("Clen", &CleaningGameManager::Clen);
  f.Add("cleanBadge", &CleaningGameManager::cleanBadge);
  f.AddRequired("leftSideSetUp", &CleaningGameManager::leftSideSetUp);
  f.AddRequired("RightSideSetUp", &CleaningGameManager::RightSideSetUp);
  f.Add("_TrainOuterNormal", &CleaningGameManager::_TrainOuterNormal);
  f.Add("_TrainOuterPremium", &CleaningGameManager::_TrainOuterPremium);
  f.AddRequired("_chairSetUpNormal", &CleaningGameManager::_chairSetUpNormal);
  f.AddRequired("_chairSetUpPremium", &CleaningGameManager::_chairSetUpPremium);
  f.Add("TrainOuterMat", &CleaningGameManager::TrainOuterMat);
}

// An empty table for a component with no settable fields. The overload still has to exist, because
// AddComponent<VacumeController> is handed the name Fields and needs one that takes its own
// FieldTable type.
void Fields(FieldTable<VacumeController>&) {}

}  // namespace

// Each call passes the same name, Fields; the compiler picks the overload from the component type
// in the angle brackets. The quoted text is the class name looked up under "components" in a scene
// file, and a class not registered there is reported as unknown.
void RegisterTrainComponents(ComponentRegistry& r) {
  r.AddComponent<TrainManager>("TrainManager", Fields);
  r.AddComponent<DoorAnim>("DoorAnim", Fields);
  r.AddComponent<TrainCounter>("TrainCounter", Fields);
  r.AddComponent<TrainOperationDetect>("TrainOperationDetect", Fields);
  r.AddComponent<CleaningGameManager>("CleaningGameManager", Fields);
  r.AddComponent<VacumeController>("VacumeController", Fields);
}

}  // namespace ws
