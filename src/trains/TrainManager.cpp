/*
 * Runs one platform's main train as a cycle of tweens and named timers: arrive, open the doors,
 * board up to the quota, close, depart, wait away and return. phase_ records the current stage,
 * and departing_ covers the gap between meeting the quota and the train moving off. SetTrains can
 * interrupt the cycle to swap the model, using two flags to remember whether the stop resumes or
 * the train stays away afterwards. Passing trains and the hired cleaner run on their own chains of
 * timers and tweens beside it.
 */
#include "trains/TrainManager.h"

#include <algorithm>

#include "core/Events.h"
#include "core/Helper.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/Animator.h"
#include "platform/input/Input.h"
#include "platform/sdk/AppStore.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "trains/DoorAnim.h"
#include "trains/TrainCounter.h"
#include "trains/TrainOperationDetect.h"
#include "ui/UIToast.h"

namespace {

void SetActive(const ws::Ref<ws::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetLocalX(ws::GameObject& o, float x) {
  ws::Vec3 p = o.transform().localPosition();
  p.x = x;
  o.transform().SetLocalPosition(p);
}

// Returns a random entry, or null for an empty list. It relies on Range leaving out its upper
// bound: three entries must give an index from 0 to 2. The pointer refers into the list, so it
// must not be kept across a change to that list.
template <class T>
const T* Pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void TrainManager::Start() {
  SetActive(_TrainCountParent, false);
  // The cleaner's home is kept in local coordinates, and gotoStandPose walks back to it; it must
  // be read before the cleaner first moves.
  if (CleannerObj) StartPoseC = CleannerObj->transform().localPosition();
  if (isleft) {
    ws::PreferenceStore& prefs = ws::Services::Prefs();
    if (!prefs.HasKey(kFirstDepartureKey)) prefs.SetInt(kFirstDepartureKey, 0);
  } else {
    ws::Ref<ws::GameObject> shown = door;
    Helper::Execute(
        this, [shown] { SetActive(shown, true); }, kRightDoorShowDelay);
  }
}

void TrainManager::Update() {
  // A debug shortcut: send the train off at once.
  if (ws::Input::DebugKeys() && ws::Input::GetKeyDown(ws::Key::kDebugA)) MoveTrain();
}

// The first entry is the train that moves. A missing one is logged and returned as null, and the
// callers then start no movement, so the cycle stops there.
ws::GameObject* TrainManager::MainTrain() const {
  if (_MainTrains.empty() || !_MainTrains.front()) {
    ws::Log::Error("TrainManager " + name() + ": no main train");
    return nullptr;
  }
  return _MainTrains.front().get();
}

// Starts two independent loops: the passing trains after a random delay, and the main train at
// once.
void TrainManager::StartTrainMechanic() {
  Invoke("SetSubTrain", static_cast<float>(ws::Random::Range(kFirstPassMin, kFirstPassMax)),
         [this] { SetSubTrain(); });
  comeBack();
}

// ---- the main train ----

void TrainManager::comeBack() {
  phase_ = TrainPhase::kArriving;
  ws::GameObject* train = MainTrain();
  if (!train) return;
  // The tween may finish after the manager is gone, so the callback holds a reference it can test.
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::LocalMoveX(train, kPlatformX, kArriveSeconds).OnComplete([self] {
    if (self) self->TrainAtStation();
  });
}

void TrainManager::TrainAtStation() {
  phase_ = TrainPhase::kAtPlatform;
  if (isleft) SoundManager::Instance()->playTrainSound();
  DoorOpen();
  if (resume_boarding_) {
    // Back from a model change in the middle of a stop: the stop goes on where it was (the
    // count, the cleaning, the passengers already walking to the doors).
    resume_boarding_ = false;
    // TrainSet is skipped here because it would clear the count and the boarding list.
    // ConditionChek runs instead, since passengers who stepped in during the change, or a lower
    // quota, may already have filled the train.
    SetActive(_TrainCountParent, true);
    ConditionChek();
    return;
  }
  TrainSet();
}

void TrainManager::DoorOpen() {
  Invoke("DorOpenwait", kDoorsOpenAfter, [this] { DorOpenwait(); });
}

void TrainManager::DorOpenwait() { doorANimation(true); }

void TrainManager::TrainSet() {
  // A new stop starts from nothing: no one aboard, no one on the way and no departure pending.
  // This must come before BoardingRoom is asked for places.
  RecheAIsCount = 0;
  departing_ = false;
  boarding_.clear();
  SetCountText();
  TrainOperationDetect* zone = _TrainOperationDetect.get();
  if (zone) zone->resetTrains();
  SetActive(_TrainCountParent, true);
  const bool automatic = zone && zone->isAuto;
  if (automatic) GotoClennnig();
  // The prompt and camera close-up appear only on the left platform, while the stored key reads 1,
  // as SetPse leaves it after a departure, and no automatic operation handles the cleaning.
  if (ws::Services::Prefs().GetInt(kFirstDepartureKey, 0) == 1 && !automatic && isleft) {
    if (UIToast* toast = UIToast::Instance()) toast->ShowTost(kCleanToast, false);
    cameraMove();
  }
  if (_platformSeatController) _platformSeatController->ResetBording();
  if (_platformSeatControllerRight) _platformSeatControllerRight->ResetBording();
}

void TrainManager::cameraMove() {
  // The train camera goes on before the player's goes off, and backCam reverses the order, so the
  // switch leaves no moment with both off.
  SetActive(trainCamera, true);
  if (PlayerController* p = PlayerController::Instance()) SetActive(p->PlayerCamera, false);
  Invoke("backCam", kCloseUpSeconds, [this] { backCam(); });
}

void TrainManager::backCam() {
  if (PlayerController* p = PlayerController::Instance()) SetActive(p->PlayerCamera, true);
  SetActive(trainCamera, false);
}

void TrainManager::updateAICOunt() {
  ++RecheAIsCount;
  ConditionChek();
}

void TrainManager::ConditionChek() {
  SetCountText();
  // One departure a stop, and only from the platform: late arrivals after the quota, or
  // passengers stepping in while a model change has the train away, start nothing.
  if (RecheAIsCount < maxCount || departing_ || phase_ != TrainPhase::kAtPlatform) return;
  // phase_ stays kAtPlatform until MoveTrain runs, so in between only this flag prevents a second
  // departure and makes BoardingRoom answer 0.
  departing_ = true;
  SetActive(_TrainCountParent, false);
  MoveMainTrain();
}

// Places that can still be promised: the quota less those aboard and those walking to the doors.
// With a quota of 10, 6 aboard and 3 walking, 1 is left. Passengers that are gone are dropped
// first so their places free up, and the result stays at 0 if a smaller quota is already exceeded.
int TrainManager::BoardingRoom() {
  if (phase_ != TrainPhase::kAtPlatform || departing_) return 0;
  boarding_.erase(std::remove_if(boarding_.begin(), boarding_.end(),
                                 [](const ws::Ref<AI>& r) { return !r; }),
                  boarding_.end());
  return std::max(0, maxCount - RecheAIsCount - static_cast<int>(boarding_.size()));
}

// Reserves a place until Boarded turns it into a counted passenger.
void TrainManager::SendAboard(AI& passenger) { boarding_.push_back(passenger.ref<AI>()); }

// A passenger without a reservation removes nothing from the list but is still counted.
void TrainManager::Boarded(AI& passenger) {
  std::erase_if(boarding_, [&](const ws::Ref<AI>& r) { return r.get() == &passenger; });
  updateAICOunt();
}

void TrainManager::MoveMainTrain() {
  // StopTheCycle cancels these timers by name, so a renamed timer must be renamed there too.
  Invoke("Dorwait", kDoorsCloseAfter, [this] { Dorwait(); });
  if (isleft) SoundManager::Instance()->playVistle();
  Invoke("MoveTrain", kDepartAfter, [this] { MoveTrain(); });
}

void TrainManager::Dorwait() { doorANimation(false); }

// Sets the phase before anything else, so boarding is closed even when the debug key sends the
// train off without a met quota.
void TrainManager::MoveTrain() {
  phase_ = TrainPhase::kDeparting;
  if (isleft) {
    SoundManager::Instance()->playTrainDepart();
    Events::OnLeftTrainDeparted.Invoke();
  }
  ws::GameObject* train = MainTrain();
  if (!train) return;
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::LocalMoveX(train, kDepartedX, kDepartSeconds).OnComplete([self] {
    if (self) self->SetPse();
  });
}

// Ends a departure, and also a model change that overtook one. The train jumps to its waiting
// position, and the return timer and the countdown panel get the same kAwaySeconds, so the panel
// runs out as the train sets off back.
void TrainManager::SetPse() {
  phase_ = TrainPhase::kAway;
  departing_ = false;  // gone: the next change finds a train away or arriving, not leaving
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  // A missing key reads as 0 as well. Storing 1 keeps later departures from asking for a review
  // again.
  if (prefs.GetInt(kFirstDepartureKey, 0) == 0) {
    prefs.SetInt(kFirstDepartureKey, 1);
    ws::AppStore::RequestReview();
  }
  if (ws::GameObject* train = MainTrain()) SetLocalX(*train, kWaitingX);
  Invoke("comeBack", kAwaySeconds, [this] { comeBack(); });
  if (_trainCounter) _trainCounter->StartTime(kAwaySeconds);
}

void TrainManager::doorANimation(bool isOpen) {
  // Only the length of _doors matters here: with no entries, no door event is sent.
  for (size_t i = 0; i < _doors.size(); ++i) Events::DoorEventFun(isOpen);
}

void TrainManager::SetCountText() {
  if (_trainAiCount)
    _trainAiCount->text = std::to_string(RecheAIsCount) + "/" + std::to_string(maxCount);
}

// Null when the model has no boarding points or the chosen one is gone, so callers must check.
ws::GameObject* TrainManager::getTrainPostions() const {
  const ws::Ref<ws::GameObject>* point = Pick(TrainPositions);
  return point ? point->get() : nullptr;
}

// ---- models ----

void TrainManager::ShowModel(const TrainVO& record) {
  // Both sets are hidden first, so at most one model shows. If the level has no model, none is
  // shown and TrainPositions keeps its former points.
  for (auto& m : _noramalTrains) SetActive(m, false);
  for (auto& m : _PremiumTrains) SetActive(m, false);
  const auto& models = record.isSpecial ? _PremiumTrains : _noramalTrains;
  if (record.capacityLevel < 0 || record.capacityLevel >= static_cast<int>(models.size()) ||
      !models[static_cast<size_t>(record.capacityLevel)]) {
    ws::Log::Error("TrainManager " + name() + ": no train model for capacity level " +
                   std::to_string(record.capacityLevel));
    return;
  }
  ws::GameObject& model = *models[static_cast<size_t>(record.capacityLevel)];
  model.SetActive(true);
  // Boarding points belong to the model, so they change with it; a model without a DoorAnim leaves
  // the previous ones in place.
  if (DoorAnim* anim = model.GetComponentInChildren<DoorAnim>(true))
    TrainPositions = anim->positions;
}

void TrainManager::ApplyQuota(const TrainVO& record) {
  if (maxCounts.empty()) return;
  const int last = static_cast<int>(maxCounts.size()) - 1;
  // Levels outside the table use its nearest end: with three entries, level 5 reads index 2 and
  // level -1 reads index 0.
  maxCount = maxCounts[static_cast<size_t>(std::clamp(record.capacityLevel, 0, last))];
}

void TrainManager::SetdDirect(const TrainVO& record, bool isEffect) {
  (void)isEffect;
  // Applies the record on the spot, without moving the train or touching the phase.
  tTV = record;
  ApplyQuota(record);
  ShowModel(record);
  SetCountText();
}

// Stops the main train's timers and its movement so that no earlier step fires during a model
// change. The timers of the passing trains, the camera and the cleaner keep running.
void TrainManager::StopTheCycle() {
  for (const char* step : {"comeBack", "DorOpenwait", "Dorwait", "MoveTrain"}) CancelInvoke(step);
  if (ws::GameObject* train = MainTrain()) ws::tw::KillTweensOf(*train);
}

// A model change drives the shown train out and the new one in. Whatever the cycle was doing
// is taken over, so the train arrives once: away, the new model is swapped in out of sight and
// the return already counting down brings it; leaving, the change ends in the usual time away;
// standing, the stop goes on after it with its count kept.
void TrainManager::SetTrains(const TrainVO& record, bool isEffect) {
  (void)isEffect;
  // Stored because the model is swapped only once the old train is out. If another change comes in
  // meanwhile, SetPseEffect shows the latest record.
  tTV = record;
  ApplyQuota(record);
  if (phase_ == TrainPhase::kAway) {
    ShowModel(record);
    SetCountText();
    return;
  }
  // A departure under way wins over resuming the stop. An arriving train sets neither flag, and a
  // second change during the first keeps the flags already set.
  if (departing_ || phase_ == TrainPhase::kDeparting) {
    leave_after_change_ = true;
    resume_boarding_ = false;
  } else if (phase_ == TrainPhase::kAtPlatform) {
    resume_boarding_ = true;
  }
  // Must be read before StopTheCycle, which cancels DorOpenwait: while that timer is pending, the
  // doors have not opened yet and need no closing.
  const bool doors_open = phase_ == TrainPhase::kAtPlatform && !IsInvoking("DorOpenwait");
  StopTheCycle();
  if (doors_open) doorANimation(false);
  SetActive(_TrainCountParent, false);
  // In this phase BoardingRoom offers no places and ConditionChek starts no departure, though
  // passengers stepping in are still counted.
  phase_ = TrainPhase::kChangingModel;
  ws::GameObject* train = MainTrain();
  if (!train) return;
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::LocalMoveX(train, kDepartedX, kChangeOutSeconds).OnComplete([self] {
    if (self) self->SetPseEffect();
  });
}

// Moves the train to its waiting position before showing the new model. It then either spends the
// usual time away or returns after the shorter path's own delay, kChangeToArrive.
void TrainManager::SetPseEffect() {
  if (ws::GameObject* train = MainTrain()) SetLocalX(*train, kWaitingX);
  ShowModel(tTV);
  SetCountText();
  if (leave_after_change_) {
    leave_after_change_ = false;
    SetPse();  // the quota went with the old model: away as after any departure
    return;
  }
  Invoke("comeBack", kChangeToArrive, [this] { comeBack(); });
}

// ---- passing trains ----

void TrainManager::SetSubTrain() {
  const ws::Ref<ws::GameObject>* picked = Pick(_trains);
  const ws::Ref<ws::GameObject>* lane = Pick(subLans);
  // Returning here schedules nothing further, so the loop of passing trains ends.
  if (!picked || !*picked || !lane || !*lane || !leftPose || !rightPose) {
    ws::Log::Error("TrainManager " + name() + ": passing trains need trains, lanes and both ends");
    return;
  }
  const bool forward = ws::Random::Range(0, 2) == 0;
  ws::GameObject& train = **picked;
  // The lane supplies height and depth, and the two end points supply x. A forward train runs from
  // rightPose to leftPose, a backward one the other way.
  const ws::Vec3 lane_at = (*lane)->transform().localPosition();
  const float from = (forward ? rightPose : leftPose)->transform().localPosition().x;
  const float to = (forward ? leftPose : rightPose)->transform().localPosition().x;
  train.transform().SetLocalPosition({from, lane_at.y, lane_at.z});
  train.transform().SetLocalEulerAngles({0.f, forward ? kForwardYaw : kBackwardYaw, 0.f});
  const float travel = static_cast<float>(ws::Random::Range(kPassTravelMin, kPassTravelMax));
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::LocalMoveX(train, to, travel).OnComplete([self] {
    if (self) self->TrainCOmplite();
  });
}

// Closes the loop: after a random pause SetSubTrain picks a train, lane and direction afresh.
void TrainManager::TrainCOmplite() {
  Invoke("SetSubTrain", static_cast<float>(ws::Random::Range(kPassPauseMin, kPassPauseMax)),
         [this] { SetSubTrain(); });
}

// ---- the hired cleaner ----

void TrainManager::SetClenner(const TrainCleanerVO& record) {
  if (!record.isBought) return;
  SetActive(CleannerObj, true);
  CleanerTrigger(anims::kIdle);
  if (_TrainOperationDetect) _TrainOperationDetect->setAuto();
  GotoClennnig();
}

void TrainManager::CleanerTrigger(const char* trigger) const {
  if (clenerANim) clenerANim->SetTrigger(trigger);
}

void TrainManager::TurnCleanerToward(const ws::Vec3& world_target) const {
  ws::Transform& t = CleannerObj->transform();
  // Aiming at the cleaner's own height turns the figure sideways only, without tilting it.
  // CleannerObj is not checked here, so callers must do that first.
  const ws::Vec3 level{world_target.x, t.position().y, world_target.z};
  t.LookAt(level);
}

// First leg of the round trip: walk to the door, disappear inside, wait, then walk home. The left
// platform uses the first entry of _doors2, the right one the last.
void TrainManager::GotoClennnig() {
  if (!CleannerObj) return;
  if (_doors2.empty() || !(isleft ? _doors2.front() : _doors2.back())) {
    ws::Log::Error("TrainManager " + name() + ": the cleaner has no door to walk to");
    return;
  }
  ws::GameObject& target = *(isleft ? _doors2.front() : _doors2.back());
  CleannerObj->SetActive(true);
  CleanerTrigger(anims::kWalk);
  const ws::Vec3 door_at = target.transform().position();
  TurnCleanerToward(door_at);
  const ws::Vec3 end{door_at.x, CleannerObj->transform().position().y, door_at.z};
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::Move(CleannerObj, end, ws::Random::Range(kCleanerWalkMin, kCleanerWalkMax))
      .OnComplete([self] {
        if (self) self->ClenningComplite();
      });
}

void TrainManager::ClenningComplite() {
  SetActive(CleannerObj, false);
  // The timer belongs to the manager, not to the cleaner object just hidden.
  Invoke("GotoCleninig",
         static_cast<float>(ws::Random::Range(kCleanerInsideMin, kCleanerInsideMax)),
         [this] { GotoCleninig(); });
}

void TrainManager::GotoCleninig() { gotoStandPose(); }

void TrainManager::gotoStandPose() {
  if (!CleannerObj) return;
  CleannerObj->SetActive(true);
  CleanerTrigger(anims::kWalk);
  ws::Transform& t = CleannerObj->transform();
  // StartPoseC is local, but turning needs a world position, so the parent converts it; without a
  // parent the two are the same. The walk itself uses the local value.
  const ws::Vec3 home = t.parent() ? t.parent()->TransformPoint(StartPoseC) : StartPoseC;
  TurnCleanerToward(home);
  ws::Ref<TrainManager> self = ref<TrainManager>();
  ws::tw::LocalMove(CleannerObj, StartPoseC, ws::Random::Range(kCleanerWalkMin, kCleanerWalkMax))
      .OnComplete([self] {
        // The cleaner can disappear during the walk even if the manager remains, so both are
        // tested.
        if (!self || !self->CleannerObj) return;
        const float yaw = self->isleft ? kLeftRestYaw : kRightRestYaw;
        self->CleannerObj->transform().SetLocalEulerAngles({0.f, yaw, 0.f});
        self->CleanerTrigger(anims::kIdle);
      });
}
