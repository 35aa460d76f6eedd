#pragma once
// TrainOperationDetect: the floor zone beside a platform's train. It shows what
// the standing train needs next (cleaning, boarding, seat sorting) and, when the
// player has stood in it long enough to fill its bar, starts that mini-game.
// Its isTrainReady tells the platform's seats they may send passengers.
#include <string>
#include <vector>

#include "core/Tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace ws {
class Collider;
class Image;
}  // namespace ws
class TrainManager;

class TrainOperationDetect : public ws::Listed<TrainOperationDetect> {
 public:
  static constexpr int kCleaning = 0;
  static constexpr int kBoarding = 1;
  static constexpr int kSeatSorting = 2;
  static constexpr int kOperationCount = 3;
  static constexpr float kEntryWait = 1.f;      // game seconds before the bar grows
  static constexpr float kFillPerStep = 0.02f;  // per physics step while standing inside
  static constexpr float kIconGrowSeconds = 0.6f;
  static constexpr float kDoneFillSeconds = 1.f;
  static constexpr const char* kPlayerTag = tags::kPlayer;

  bool isdicrese = false;
  bool isUnload = false;
  ws::Ref<ws::Image> fillImage;
  ws::Ref<ws::Image> fillImage2;
  int _CurrentOperation = kCleaning;
  ws::Ref<ws::GameObject> Arrow;
  ws::Ref<ws::Image> IndiCatorImage;
  ws::Ref<ws::Image> IndiCatorImage2;
  ws::Ref<ws::Image> DoneImage;
  std::vector<std::string> _operationSprite;  // icon names by operation index
  std::vector<std::string> _operationSprite2;
  ws::Ref<ws::GameObject> ProcessIconParent;
  bool isTrainReady = false;
  ws::Ref<ws::GameObject> instructionPanel;
  ws::Ref<ws::GameObject> PlayerArrow;
  ws::Ref<ws::Collider> myCollider;
  ws::Ref<ws::GameObject> CanvasObj;
  ws::Ref<TrainManager> _TrainManager;
  ws::Ref<ws::GameObject> playerStandPose;
  bool isAuto = false;
  bool isLeft = false;
  bool isPassangerActive = false;  // set by the cleaning game when it hands the train back

  void Start() override;
  void Update() override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  void resetTrains();
  void setAuto();
  void setOperation();
  void COmpleteProcess();
  void CompliteProccesDone();
  void SetForTutor(int index);
  void TrainIsReady(bool ready) { isTrainReady = ready; }
  void PassangerIsDOne() { ++_CurrentOperation; }
  void ActiveCleaning();
  void ActiveShorting();

  float fill() const;  // the bar's progress, 0..1
  int trainsFilled() const { return trains_filled_; }  // trains that met their quota here

 private:
  ws::Routine EntryWait();
  void SetFill(float amount);
  void SetTrigger(bool on);
  void HideForGame();
  ws::RoutineHandle wait_;
  // The seat sorting offer: every few trains that fill up, the zone asks for sorting.
  void OfferSorting();
  int trains_filled_ = 0;
  bool quota_seen_ = false;  // this train's quota was counted
};
