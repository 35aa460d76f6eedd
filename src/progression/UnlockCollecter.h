#pragma once
// UnlockCollecter: a priced square on the floor. Standing on it pays one coin a physics step
// until the price is met; then it disappears and reveals what it guards. The remaining price
// is kept under the pad's name, so a payment can span visits and launches.
//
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
  ws::Ref<UpgradeCounter> _UC;
  // The tutorial step this pad finishes ("unlock_station", "unlock_chairs"...); empty: the
  // tutorial's current step, when that is an unlock step.
  std::string tutorialStep;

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
  // Bought at once, as a save that holds it bought restores it: the flag is stored, the pad
  // wakes if the star sequence still holds it back, and its reveal shows (no coins, no stars,
  // no camera). For a station opened whole: tests, benchmarks, a cheat.
  void BuyOutright();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  bool Unlocked() const;  // the stored flag holds its own key

 private:
  ws::Routine EntryWait();
  ws::Routine SpecialReveal();
  void Complete();
  void MovePlayerOff();
  void FinishTutorialStep();
  void ShowCloseUp(ws::Ref<ws::GameObject> camera, float seconds);
  void RestoreFollowCameraLater(float seconds);

  int count_ = 0;
  ws::RoutineHandle wait_;
};
