#pragma once
// UnlockCollecter: a priced square on the floor. Standing on it pays one coin a physics step
// until the price is met; then it disappears and reveals what it guards. The remaining price
// is kept under the pad's name, so a payment can span visits and launches.
//
// (Interface first; the behaviour is being built behind it.)
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Math.h"

namespace ws {
class Collider;
class Text;
}  // namespace ws
class ATMMachine;
class UpgradeCounter;

class UnlockCollecter : public ws::Listed<UnlockCollecter> {
 public:
  // Settings (scene data).
  int UnlockCount = 0;  // the price
  ws::Ref<ws::Text> txt;
  ws::Ref<ws::GameObject> GenerateObj;
  bool isScaleMode = false;
  ws::Vec3 scale{1.f, 1.f, 1.f};
  ws::Ref<ws::GameObject> OffObject;
  ws::Ref<ws::GameObject> Arrow;
  ws::Ref<ws::GameObject> Cam;
  ws::Ref<ws::GameObject> Cam2;
  bool isTutor = false;
  bool isLinked = false;
  bool isSpacial = false;
  ws::Ref<ws::GameObject> spacialTrans;
  bool isStadyPos = false;
  bool isChangePOs = false;
  ws::Ref<ws::GameObject> changePoseTrans;
  bool isSpacialEffect = false;
  ws::Ref<ws::GameObject> effectCam;
  int StarCount = 0;
  std::string m_UlockEventValue;
  bool isATMUnlcok = false;
  ws::Ref<ATMMachine> _atm;
  bool isUpgradeUnlock = false;

  // Runtime.
  bool isdicrese = false;
  bool isUnload = false;
  bool isUnlock = false;

  int Count() const { return count_; }
  void Count(int value);  // stores under name + "C" and rewrites the label

  void GenerateConeveyar(bool isEffect);
  void AnimCamera();
  void AnimCamera2();
  void NoramlCam();
  void deleteThidDataData();
  void PlayerMovment();

 private:
  int count_ = 0;
};
