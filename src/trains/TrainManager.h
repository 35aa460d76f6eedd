#pragma once
// TrainManager: one platform side's train. The main train rolls in, opens its
// doors, waits for its operation zone to call it ready, takes on passengers up
// to its quota, closes its doors, leaves for a while and comes back. Passing
// trains cross the other lanes meanwhile, and a hired cleaner walks in and out.
#include <vector>

#include "persistence/GameData.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace ws {
class Animator;
class Text;
}  // namespace ws
class AI;
class PlatformSeatController;
class PlatFormSeatControllerRight;
class TrainCounter;
class TrainOperationDetect;

// Where the main train is in its cycle. Timers and tween ends move it on; the phase is
// kept so others (and the debug overlay) can read it, never to block a step.
enum class TrainPhase { kAway, kArriving, kAtPlatform, kDeparting, kChangingModel };

class TrainManager : public ws::Listed<TrainManager> {
 public:
  // Where the main train stands on its local X axis.
  static constexpr float kPlatformX = 0.4917591f;
  static constexpr float kDepartedX = 3.f;  // a departure ends here
  static constexpr float kWaitingX = -3.f;  // out of sight, before rolling in
  static constexpr float kArriveSeconds = 2.f;
  static constexpr float kDepartSeconds = 4.f;
  static constexpr float kChangeOutSeconds = 2.f;    // a model change-over drives out
  static constexpr float kChangeToArrive = 1.4f;     // and waits this long before rolling in
  static constexpr float kDoorsOpenAfter = 2.f;      // after the arrival ends
  static constexpr float kDoorsCloseAfter = 0.2f;    // after the quota is reached
  static constexpr float kDepartAfter = 0.8f;        // after the quota is reached
  static constexpr float kAwaySeconds = 20.f;        // and the countdown shown meanwhile
  static constexpr float kCloseUpSeconds = 3.f;      // the train camera's shot
  static constexpr float kRightDoorShowDelay = 1.f;  // real seconds after start
  static constexpr int kDefaultQuota = 10;
  // Passing trains: whole seconds drawn from [min, max] (Range's max is exclusive).
  static constexpr int kFirstPassMin = 3, kFirstPassMax = 6;
  static constexpr int kPassTravelMin = 3, kPassTravelMax = 6;
  static constexpr int kPassPauseMin = 3, kPassPauseMax = 8;
  static constexpr float kForwardYaw = 0.f;
  static constexpr float kBackwardYaw = 180.f;
  // The hired cleaner figure.
  static constexpr float kCleanerWalkMin = 2.f, kCleanerWalkMax = 3.f;
  static constexpr int kCleanerInsideMin = 3, kCleanerInsideMax = 6;
  static constexpr float kLeftRestYaw = 135.f;
  static constexpr float kRightRestYaw = 300.f;
  static constexpr const char* kFirstDepartureKey = pref::kFirstDeparture;  // 1 once a train has left
  static constexpr const char* kCleanToast = "toast.clean_train";  // string table key

  std::vector<ws::Ref<ws::GameObject>> _trains;      // the passing trains
  std::vector<ws::Ref<ws::GameObject>> _MainTrains;  // element 0: the main train's root
  std::vector<ws::Ref<ws::GameObject>> subLans;      // lanes: local Y and Z of a passing run
  ws::Ref<ws::GameObject> leftPose;
  ws::Ref<ws::GameObject> rightPose;
  std::vector<ws::Ref<ws::GameObject>> _doors;   // one door event per entry
  std::vector<ws::Ref<ws::GameObject>> _doors2;  // the cleaner's door: first left, last right
  std::vector<ws::Ref<ws::GameObject>> _noramalTrains;
  std::vector<ws::Ref<ws::GameObject>> _PremiumTrains;
  ws::Ref<TrainOperationDetect> _TrainOperationDetect;
  std::vector<ws::Ref<ws::GameObject>> TrainPositions;  // boarding points of the shown model
  ws::Ref<ws::GameObject> CleannerObj;
  ws::Ref<ws::Animator> clenerANim;
  ws::Vec3 StartPoseC{0.f};
  int RecheAIsCount = 0;
  bool isleft = false;
  ws::Ref<ws::GameObject> door;
  ws::Ref<PlatformSeatController> _platformSeatController;
  // The right-hand platform's boarding controller; its count starts again at every arrival.
  ws::Ref<PlatFormSeatControllerRight> _platformSeatControllerRight;
  ws::Ref<TrainCounter> _trainCounter;
  int maxCount = kDefaultQuota;
  // Passengers a stop takes at each capacity level (the model's size); empty: maxCount stays.
  std::vector<int> maxCounts;
  ws::Ref<ws::Text> _trainAiCount;
  ws::Ref<ws::GameObject> _TrainCountParent;
  TrainVO tTV;
  ws::Ref<ws::GameObject> trainCamera;

  void Start() override;
  void Update() override;

  // Asked by others.
  void StartTrainMechanic();
  void updateAICOunt();
  ws::GameObject* getTrainPostions() const;
  void SetClenner(const TrainCleanerVO& record);
  void SetdDirect(const TrainVO& record, bool isEffect);
  void SetTrains(const TrainVO& record, bool isEffect);
  TrainPhase phase() const { return phase_; }

  // Boarding. Room is what the standing train still takes: its quota less those aboard and
  // those already walking to it (a passenger lost on the way frees the place again). No room
  // while it is not standing at the platform or once it is leaving.
  int BoardingRoom();
  void SendAboard(AI& passenger);  // a passenger is on the way to a door
  void Boarded(AI& passenger);     // that passenger stepped in

  // The cycle's steps.
  void comeBack();
  void TrainAtStation();
  void DoorOpen();
  void DorOpenwait();
  void TrainSet();
  void cameraMove();
  void backCam();
  void ConditionChek();
  void MoveMainTrain();
  void Dorwait();
  void MoveTrain();
  void SetPse();
  void SetPseEffect();
  void doorANimation(bool isOpen);

  // Passing trains.
  void SetSubTrain();
  void TrainCOmplite();

  // The hired cleaner figure.
  void GotoClennnig();
  void ClenningComplite();
  void GotoCleninig();
  void gotoStandPose();

 private:
  ws::GameObject* MainTrain() const;
  void ShowModel(const TrainVO& record);
  void SetCountText();
  void ApplyQuota(const TrainVO& record);
  void StopTheCycle();  // cancels the pending steps of the cycle and the train's own tween
  void CleanerTrigger(const char* trigger) const;
  void TurnCleanerToward(const ws::Vec3& world_target) const;
  TrainPhase phase_ = TrainPhase::kAway;
  std::vector<ws::Ref<AI>> boarding_;  // sent to the doors this stop, not yet aboard
  bool departing_ = false;             // this stop's quota is aboard: the train is leaving
  bool resume_boarding_ = false;       // a model change during a stop: the stop goes on after it
  bool leave_after_change_ = false;    // a model change while leaving: it goes away after it
};
