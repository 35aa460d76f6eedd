// The player's components (player/) as scene files name them.
#include "platform/input/VariableJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "player/PlayerModelVO.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

// Binds the names used in scene files to members of the player, model and camera components.
// RegisterPlayerComponents gives the registry each type's name together with a function that fills
// a FieldTable, pairing a string with a member pointer for each field. Those functions are all
// called Fields and differ only in the FieldTable type they take. The compiler checks the member
// pointers but not the strings, so a mistyped string still builds and simply no longer matches the
// scene files.
void Fields(FieldTable<PlayerController>& f) {
  f.Add("speed", &PlayerController::speed);
  f.Add("Capacity", &PlayerController::Capacity);
  f.Add("PaperCapacity", &PlayerController::PaperCapacity);
  f.Add("_speedValue", &PlayerController::_speedValue);
  f.Add("_capacityValue", &PlayerController::_capacityValue);
  f.Add("latC", &PlayerController::latC);
  f.AddRequired("Coin_txt", &PlayerController::Coin_txt);
  f.AddRequired("characterController", &PlayerController::characterController);
  f.AddRequired("variableJoystick", &PlayerController::variableJoystick);
  f.AddRequired("PlayerCamera", &PlayerController::PlayerCamera);
  f.Add("anim", &PlayerController::anim);
  // The odd capitals are part of the name scene files use. A member can be renamed in C++ as long
  // as its string here stays the same.
  f.Add("NOrmalWalk", &PlayerController::NOrmalWalk);
  f.Add("bagWalk", &PlayerController::bagWalk);
  f.Add("VacumWalk", &PlayerController::VacumWalk);
  f.Add("isPlayerMovementStop", &PlayerController::isPlayerMovementStop);
  f.Add("isCleanning", &PlayerController::isCleanning);
  f.AddRequired("Vacume", &PlayerController::Vacume);
  // Both feet are optional here, while PlayerModelVO below marks its LeftFoot and RIghtFoot as
  // required.
  f.Add("foot1", &PlayerController::foot1);
  f.Add("foot2", &PlayerController::foot2);
  f.Add("UpdateParticle", &PlayerController::UpdateParticle);
  f.AddRequired("PlayerPoseInside", &PlayerController::PlayerPoseInside);
  f.Add("noteTemplate", &PlayerController::noteTemplate);
  f.AddRequired("moneyTrans", &PlayerController::moneyTrans);
  f.AddRequired("monyRef", &PlayerController::monyRef);
  f.Add("hapticIndex", &PlayerController::hapticIndex);
  f.AddRequired("ObjectHolder", &PlayerController::ObjectHolder);
  f.AddRequired("GadgetsHolder", &PlayerController::GadgetsHolder);
  f.AddRequired("TicketTrans", &PlayerController::TicketTrans);
  f.AddRequired("RollTrans", &PlayerController::RollTrans);
  f.Add("ItemParent", &PlayerController::ItemParent);
  f.AddRequired("maxText", &PlayerController::maxText);
  f.Add("Arrow", &PlayerController::Arrow);
}

void Fields(FieldTable<PlayerModelVO>& f) {
  f.AddRequired("_anim", &PlayerModelVO::_anim);
  f.AddRequired("LeftFoot", &PlayerModelVO::LeftFoot);
  f.AddRequired("RIghtFoot", &PlayerModelVO::RIghtFoot);
  f.AddRequired("MoneyObejct", &PlayerModelVO::MoneyObejct);
  f.Add("LocalScale", &PlayerModelVO::LocalScale);
}

void Fields(FieldTable<PlayerModelBank>& f) { f.Add("Characters", &PlayerModelBank::Characters); }

// The three references are required; the flag and the two values, distance and myFloat, are not.
void Fields(FieldTable<CamTiltController>& f) {
  f.Add("isChnageCam", &CamTiltController::isChnageCam);
  f.AddRequired("player", &CamTiltController::player);
  f.AddRequired("cineCam", &CamTiltController::cineCam);
  f.AddRequired("cineTransposer", &CamTiltController::cineTransposer);
  f.Add("distance", &CamTiltController::distance);
  f.Add("myFloat", &CamTiltController::myFloat);
}

void Fields(FieldTable<CamFollower>& f) {
  // CamTrasn is optional, unlike Cam in GlobalAnimCam, so code that reads it cannot count on the
  // scene having set it.
  f.Add("CamTrasn", &CamFollower::CamTrasn);
  f.Add("isFollow", &CamFollower::isFollow);
}

void Fields(FieldTable<GlobalAnimCam>& f) { f.AddRequired("Cam", &GlobalAnimCam::Cam); }

}  // namespace

void RegisterPlayerComponents(ComponentRegistry& r) {
  // The bare name Fields is enough because the template argument settles which overload is meant:
  // AddComponent<PlayerController> needs a function taking FieldTable<PlayerController>&, and just
  // one fits. A new component therefore needs both an overload above and a line here.
  r.AddComponent<PlayerController>("PlayerController", Fields);
  r.AddComponent<PlayerModelVO>("PlayerModelVO", Fields);
  r.AddComponent<PlayerModelBank>("PlayerModelBank", Fields);
  r.AddComponent<CamTiltController>("CamTiltController", Fields);
  r.AddComponent<CamFollower>("CamFollower", Fields);
  r.AddComponent<GlobalAnimCam>("GlobalAnimCam", Fields);
}

}  // namespace ws
