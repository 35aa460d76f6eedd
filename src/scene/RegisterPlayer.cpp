// The player's components (player/) as scene files name them.
#include "platform/input/VariableJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "player/PlayerModelVO.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

void Fields(FieldTable<PlayerController>& f) {
  f.Add("speed", &PlayerController::speed);
  f.Add("Capacity", &PlayerController::Capacity);
  f.Add("PaperCapacity", &PlayerController::PaperCapacity);
  f.Add("_speedValue", &PlayerController::_speedValue);
  f.Add("_capacityValue", &PlayerController::_capacityValue);
  f.Add("latC", &PlayerController::latC);
  f.Add("Coin_txt", &PlayerController::Coin_txt);
  f.Add("characterController", &PlayerController::characterController);
  f.Add("variableJoystick", &PlayerController::variableJoystick);
  f.Add("PlayerCamera", &PlayerController::PlayerCamera);
  f.Add("anim", &PlayerController::anim);
  f.Add("NOrmalWalk", &PlayerController::NOrmalWalk);
  f.Add("bagWalk", &PlayerController::bagWalk);
  f.Add("VacumWalk", &PlayerController::VacumWalk);
  f.Add("isPlayerMovementStop", &PlayerController::isPlayerMovementStop);
  f.Add("isCleanning", &PlayerController::isCleanning);
  f.Add("Vacume", &PlayerController::Vacume);
  f.Add("foot1", &PlayerController::foot1);
  f.Add("foot2", &PlayerController::foot2);
  f.Add("UpdateParticle", &PlayerController::UpdateParticle);
  f.Add("PlayerPoseInside", &PlayerController::PlayerPoseInside);
  f.Add("noteTemplate", &PlayerController::noteTemplate);
  f.Add("moneyTrans", &PlayerController::moneyTrans);
  f.Add("monyRef", &PlayerController::monyRef);
  f.Add("hapticIndex", &PlayerController::hapticIndex);
  f.Add("ObjectHolder", &PlayerController::ObjectHolder);
  f.Add("GadgetsHolder", &PlayerController::GadgetsHolder);
  f.Add("TicketTrans", &PlayerController::TicketTrans);
  f.Add("RollTrans", &PlayerController::RollTrans);
  f.Add("ItemParent", &PlayerController::ItemParent);
  f.Add("maxText", &PlayerController::maxText);
}

void Fields(FieldTable<PlayerModelVO>& f) {
  f.Add("_anim", &PlayerModelVO::_anim);
  f.Add("LeftFoot", &PlayerModelVO::LeftFoot);
  f.Add("RIghtFoot", &PlayerModelVO::RIghtFoot);
  f.Add("MoneyObejct", &PlayerModelVO::MoneyObejct);
  f.Add("LocalScale", &PlayerModelVO::LocalScale);
}

void Fields(FieldTable<PlayerModelBank>& f) { f.Add("Characters", &PlayerModelBank::Characters); }

void Fields(FieldTable<CamTiltController>& f) {
  f.Add("isChnageCam", &CamTiltController::isChnageCam);
  f.Add("player", &CamTiltController::player);
  f.Add("cineCam", &CamTiltController::cineCam);
  f.Add("cineTransposer", &CamTiltController::cineTransposer);
  f.Add("distance", &CamTiltController::distance);
  f.Add("myFloat", &CamTiltController::myFloat);
}

void Fields(FieldTable<CamFollower>& f) {
  f.Add("CamTrasn", &CamFollower::CamTrasn);
  f.Add("isFollow", &CamFollower::isFollow);
}

void Fields(FieldTable<GlobalAnimCam>& f) { f.Add("Cam", &GlobalAnimCam::Cam); }

}  // namespace

void RegisterPlayerComponents(ComponentRegistry& r) {
  r.AddComponent<PlayerController>("PlayerController", Fields);
  r.AddComponent<PlayerModelVO>("PlayerModelVO", Fields);
  r.AddComponent<PlayerModelBank>("PlayerModelBank", Fields);
  r.AddComponent<CamTiltController>("CamTiltController", Fields);
  r.AddComponent<CamFollower>("CamFollower", Fields);
  r.AddComponent<GlobalAnimCam>("GlobalAnimCam", Fields);
}

}  // namespace ws
