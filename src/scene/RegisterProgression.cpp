// The unlock pads, the stars, the level bar, the star sequence, the sequence keepers and what a
// bought platform switches on (progression/) as scene files name them.
#include "money/ATMMachine.h"
#include "passengers/PlatformSeatController.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progression/PlatformOpening.h"
#include "progression/StarController.h"
#include "progression/UnlockCollecter.h"
#include "progression/UnlockObjectData.h"
#include "progression/UnlockUpgradeManager.h"
#include "scene/ComponentRegistry.h"
#include "stations/SecurityMachine.h"
#include "upgrades/UpgradeCounter.h"

namespace ws {

namespace {

// Describes the progression types to the scene registry: components, one plain record and one
// enum. RegisterProgressionComponents pairs each component or record name with a function that
// lists its fields, while the enum is given as a list of names and values. Types with their own
// field list use an overload of Fields, and the sequence keepers go through the KeeperFields
// template instead. The strings are the contract with the scene files, so a C++ rename must leave
// them as they are.
void Fields(FieldTable<UnlockCollecter>& f) {
  f.Add("UnlockCount", &UnlockCollecter::UnlockCount);
  // This is the one required entry of the pad. The flags and references below are all optional,
  // including Arrow and both cameras.
  f.AddRequired("txt", &UnlockCollecter::txt);
  f.Add("GenerateObj", &UnlockCollecter::GenerateObj);
  f.Add("isScaleMode", &UnlockCollecter::isScaleMode);
  f.Add("scale", &UnlockCollecter::scale);
  f.Add("OffObject", &UnlockCollecter::OffObject);
  f.Add("Arrow", &UnlockCollecter::Arrow);
  f.Add("Cam", &UnlockCollecter::Cam);
  f.Add("Cam2", &UnlockCollecter::Cam2);
  f.Add("isTutor", &UnlockCollecter::isTutor);
  f.Add("isLinked", &UnlockCollecter::isLinked);
  f.Add("isSpacial", &UnlockCollecter::isSpacial);
  f.Add("spacialTrans", &UnlockCollecter::spacialTrans);
  f.Add("isStadyPos", &UnlockCollecter::isStadyPos);
  f.Add("isChangePOs", &UnlockCollecter::isChangePOs);
  f.Add("changePoseTrans", &UnlockCollecter::changePoseTrans);
  f.Add("isSpacialEffect", &UnlockCollecter::isSpacialEffect);
  f.Add("effectCam", &UnlockCollecter::effectCam);
  f.Add("StarCount", &UnlockCollecter::StarCount);
  f.Add("m_UlockEventValue", &UnlockCollecter::m_UlockEventValue);
  // The table has no means of tying two entries together. A scene can set isATMUnlcok without
  // giving _atm, or isUpgradeUnlock without _UC, and nothing in this list objects.
  f.Add("isATMUnlcok", &UnlockCollecter::isATMUnlcok);
  f.Add("_atm", &UnlockCollecter::_atm);
  f.Add("isUpgradeUnlock", &UnlockCollecter::isUpgradeUnlock);
  f.Add("_UC", &UnlockCollecter::_UC);
  f.Add("tutorialStep", &UnlockCollecter::tutorialStep);
}

// What buying the right platform switches on besides its seats.
void Fields(FieldTable<PlatformOpening>& f) {
  f.Add("objects", &PlatformOpening::objects);
  // Both references are required while the objects list is not, so a scene may leave out objects
  // but not these two.
  f.AddRequired("_securityMachine", &PlatformOpening::_securityMachine);
  f.AddRequired("_platFormSeatController", &PlatformOpening::_platFormSeatController);
}

// This one describes a record, not a component, and is registered with AddRecord below. None of
// its entries is required, not even objectType.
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
  // The keepers below also have an entry called UnlockObjects. Names belong to the table of one
  // type, so the two do not collide, and changing one leaves the other alone.
  f.Add("UnlockObjects", &StarController::UnlockObjects);
  f.Add("Walls", &StarController::Walls);
  f.Add("cameras", &StarController::cameras);
}

void Fields(FieldTable<StarAnimation>& f) { f.Add("speed", &StarAnimation::speed); }

// The three sequence keepers share their fields.
template <class Keeper>
void KeeperFields(FieldTable<Keeper>& f) {
  // The body compiles only for a type that has all four of these members. Adding an entry here
  // means UnlockMnager, UnlockUpgradeManager and UnlockUpgradeManager_RIght must each have that
  // member; a field of just one keeper needs its own function, as the pads in RegisterStaff.cpp do
  // with PadFields.
  f.Add("UnlockObjects", &Keeper::UnlockObjects);
  f.Add("Cameras", &Keeper::Cameras);
  f.Add("StartUnlockCount", &Keeper::StartUnlockCount);
  f.Add("CurrentUnlockCount", &Keeper::CurrentUnlockCount);
}

}  // namespace

void RegisterProgressionComponents(ComponentRegistry& r) {
  r.AddComponent<UnlockCollecter>("UnlockCollecter", Fields);
  r.AddComponent<PlatformOpening>("PlatformOpening", Fields);
  // Enum values are matched by the strings given here, so a new ObjectType value needs its own
  // pair before scene files can name it. The enum and the UnlockObjectData record are both
  // registered ahead of StarController, which has an unlockObjectData entry.
  r.AddEnum<ObjectType>("ObjectType", {{"unlock_normal", ObjectType::unlock_normal},
                                       {"unlock_Spacial", ObjectType::unlock_Spacial}});
  r.AddRecord<UnlockObjectData>("UnlockObjectData", Fields);
  r.AddComponent<StarController>("StarController", Fields);
  r.AddComponent<StarAnimation>("StarAnimation", Fields);
  // No Fields overload exists for the keepers, so passing Fields here would not compile; the
  // template is named with its type instead.
  r.AddComponent<UnlockMnager>("UnlockMnager", KeeperFields<UnlockMnager>);
  r.AddComponent<UnlockUpgradeManager>("UnlockUpgradeManager", KeeperFields<UnlockUpgradeManager>);
  r.AddComponent<UnlockUpgradeManager_RIght>("UnlockUpgradeManager_RIght",
                                             KeeperFields<UnlockUpgradeManager_RIght>);
}

}  // namespace ws
