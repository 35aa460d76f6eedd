// The stars, the level bar and the star sequence (progression/) as scene files name them.
#include "progression/StarController.h"
#include "progression/UnlockObjectData.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

void Fields(FieldTable<UnlockObjectData>& f) {
  f.Add("objectType", &UnlockObjectData::objectType);
  f.Add("UnlockCount", &UnlockObjectData::UnlockCount);
  f.Add("isOnNextTime", &UnlockObjectData::isOnNextTime);
  f.Add("startDelayTime", &UnlockObjectData::startDelayTime);
  f.Add("OnObejcts", &UnlockObjectData::OnObejcts);
  f.Add("OffObejcts", &UnlockObjectData::OffObejcts);
}

void Fields(FieldTable<StarController>& f) {
  f.Add("unlockObjectData", &StarController::unlockObjectData);
  f.Add("StarObj", &StarController::StarObj);
  f.AddRequired("generatePOse", &StarController::generatePOse);
  f.Add("coinPoses", &StarController::coinPoses);
  f.AddRequired("RefPose", &StarController::RefPose);
  f.Add("starValue", &StarController::starValue);
  f.AddRequired("fillImage", &StarController::fillImage);
  f.AddRequired("Star_txt", &StarController::Star_txt);
  f.AddRequired("LevelNumber", &StarController::LevelNumber);
  f.AddRequired("Mainstar", &StarController::Mainstar);
  f.Add("UnlockObjects", &StarController::UnlockObjects);
  f.Add("Walls", &StarController::Walls);
  f.Add("cameras", &StarController::cameras);
}

void Fields(FieldTable<StarAnimation>& f) { f.Add("speed", &StarAnimation::speed); }

}  // namespace

void RegisterProgressionComponents(ComponentRegistry& r) {
  r.AddEnum<ObjectType>("ObjectType", {{"unlock_normal", ObjectType::unlock_normal},
                                       {"unlock_Spacial", ObjectType::unlock_Spacial}});
  r.AddRecord<UnlockObjectData>("UnlockObjectData", Fields);
  r.AddComponent<StarController>("StarController", Fields);
  r.AddComponent<StarAnimation>("StarAnimation", Fields);
}

}  // namespace ws
