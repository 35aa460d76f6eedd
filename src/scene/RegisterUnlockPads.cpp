// The unlock pads (progression/) as scene files name them.
#include "money/ATMMachine.h"
#include "progression/UnlockCollecter.h"
#include "platform/ui/Text.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

// Only txt is required, so a pad without its label is the one wiring gap reported. The other keys
// can be left out, and their members keep their starting values.
void Fields(FieldTable<UnlockCollecter>& f) {
  f.Add("UnlockCount", &UnlockCollecter::UnlockCount);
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
  // The table does not check keys against each other: isATMUnlcok set to true without _atm raises
  // no error here. Whoever edits a scene has to keep such a flag and its object together.
  f.Add("isATMUnlcok", &UnlockCollecter::isATMUnlcok);
  f.Add("_atm", &UnlockCollecter::_atm);
  f.Add("isUpgradeUnlock", &UnlockCollecter::isUpgradeUnlock);
  f.Add("tutorialStep", &UnlockCollecter::tutorialStep);
}

}  // namespace

// Every pad in a scene uses this one class; what sets one apart from another is the fields it is
// given.
void RegisterUnlockPadComponents(ComponentRegistry& r) {
  r.AddComponent<UnlockCollecter>("UnlockCollecter", Fields);
}

}  // namespace ws
