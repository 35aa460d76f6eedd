/*
 * Runs the serve meter for a station, driven by the player's trigger zone or, once staff are
 * hired, by a repeating timer. Both paths ask the station's ServingState, step the meter only on
 * kReady and call Serve when it fills. The meter, flags and scene objects belong to the station,
 * and its isAuto decides which path is live: with it set the trigger calls are ignored, without it
 * the staff's ticks are.
 */
#include "stations/ServingSpot.h"

#include <algorithm>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "money/MoneyManager.h"
#include "money/OfflineEarnings.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "stations/ServingStation.h"
#include "stations/StationKit.h"
#include "tutorial/InstaructionPopUP.h"

void ServingSpot::PlayerEnters(const ws::Collider& other) {
  // isPlayer keeps a second enter during the same visit from emptying a part-filled meter.
  if (!FromPlayer(other) || station_.isPlayer) return;
  station_.isPlayer = true;
  station_.CountVal = 0.f;
  if (ws::Image* fill = station_.FillImage.get()) fill->fillAmount = 0.f;
  ShowProgress(true);
  stations::SetPlateColor(station_.PlateRender.get(), stations::kPlateGreen);
  HapticManager::Instance()->mediumImpect();
  stations::SnapPlayerToSpot(station_.refPose.get(), station_.SpotSetup().facing_y);
}

void ServingSpot::PlayerStays(const ws::Collider& other) {
  if (!FromPlayer(other)) return;
  switch (station_.ServingState()) {
    // CountVal is left as it is, so the meter goes on from there once someone can be served.
    case ServeState::kNobody:
      return;
    case ServeState::kNoRoom:
      station_.ServingBlocked();
      return;
    case ServeState::kReady:
      if (FillMeter(station_.SpotSetup())) station_.Serve(false);
      return;
  }
}

void ServingSpot::PlayerLeaves(const ws::Collider& other) {
  if (!FromPlayer(other)) return;
  station_.isPlayer = false;
  ShowProgress(false);
  stations::SetPlateColor(station_.PlateRender.get(), station_.SpotSetup().idle_plate);
  station_.PlayerLeft();
}

void ServingSpot::StaffTick() {
  // Hire(false) does not cancel the staff timer; the isAuto test is what keeps its ticks from
  // serving.
  if (!station_.isAuto || station_.ServingState() != ServeState::kReady) return;
  if (FillMeter(station_.SpotSetup())) station_.Serve(true);
}

void ServingSpot::Hire(bool bought) {
  const Setup setup = station_.SpotSetup();
  stations::SetActive(station_.ParentUICOmponen, !(bought && setup.hired_hides_display));
  stations::SetActive(station_.securityGurd, bought);
  if (!bought) {
    station_.isAuto = false;
    stations::SetPlateColor(station_.PlateRender.get(), setup.idle_plate);
    return;
  }
  // The cue holds the station and the trigger text, as setup is a local that is gone when a
  // delayed timer fires.
  ServingStation& station = station_;
  const char* trigger = setup.staff.trigger;
  auto cue = [&station, trigger] {
    if (station.anim) station.anim->SetTrigger(trigger);
  };
  if (setup.staff.delay > 0.f)
    station_.Invoke(setup.staff.timer, setup.staff.delay, cue);
  else
    cue();
  station_.isAuto = true;
  stations::SetPlateColor(station_.PlateRender.get(), stations::kPlateGreen);
  // Hire(true) may come while the ticks already run; cancelling first leaves one timer to drive
  // the meter.
  station_.CancelInvoke(kStaffTimer);
  ShowProgress(true);
  StartStaff();
}

void ServingSpot::ResumeStaff() {
  if (station_.isAuto) StartStaff();
}

void ServingSpot::ShowIdle() {
  stations::SetPlateColor(station_.PlateRender.get(), station_.SpotSetup().idle_plate);
  ShowProgress(false);
}

void ServingSpot::ShowLevel(int level, bool special) {
  ws::GameObject* body = station_.machine.get();
  if (body && station_.SpotSetup().shrink_before_grow)
    body->transform().SetLocalScale(ws::Vec3(0.f));
  stations::ShowLevelModel(station_.NormalMachine, station_.PremiumMachine, level, special);
  if (!body) return;
  ws::Ref<ws::ParticleSystem> confetti = station_.confetyParticle;
  ws::tw::Scale(*body, 1.f, kGrowSeconds).OnComplete([confetti] {
    if (confetti) confetti->Play();
  });
}

void ServingSpot::PayForServe() const {
  if (MoneyManager* pile = station_.MM.get()) {
    pile->AddMoney(station_.transform().position(), false, false, station_.MCOunt);
    // Serves by the player are left out of this rate, and so are staff serves with no pile to pay
    // into.
    if (station_.isAuto) OfflineEarnings::StaffEarned(station_.MCOunt);  // the staff's rate
  }
}

// With a goal of 5 and 7 serves before the step, the first serve in the step makes 8, the popup
// shows 5 of 5 and the answer is kReachedAtStep. The caller has to set valCount; until then each
// serve past the goal reports it again.
TutorialGoal ServingSpot::CountTowardsTutorial(int& count, int goal, bool at_step) const {
  ++count;
  if (station_.valCount) return TutorialGoal::kOpen;
  // Passes made before the step count towards it: the first one during the step with the goal
  // met finishes it, however far past the goal the count has gone.
  if (at_step) InstaructionPopUP::Instance()->UpdateValue(std::min(count, goal), goal);
  if (count < goal) return TutorialGoal::kOpen;
  return at_step ? TutorialGoal::kReachedAtStep : TutorialGoal::kReachedElsewhere;
}

bool ServingSpot::FromPlayer(const ws::Collider& other) const {
  return other.CompareTag(stations::kPlayerTag) && !station_.isAuto;
}

bool ServingSpot::FillMeter(const Setup& setup) {
  if (!stations::FillServeMeter(station_.CountVal, station_.FillImage.get())) return false;
  // FillServeMeter leaves the full amount on the image, so without this the bar would look full
  // until the next step.
  if (setup.empty_fill_on_serve)
    if (ws::Image* fill = station_.FillImage.get()) fill->fillAmount = 0.f;
  return true;
}

void ServingSpot::ShowProgress(bool on) {
  station_.isPickUp = on;
  stations::SetActive(station_.UiComponent, on);
}

void ServingSpot::StartStaff() {
  ServingStation& station = station_;
  station_.InvokeRepeating(kStaffTimer, kStaffFirst, kStaffPeriod,
                           [&station] { station.AutoMathod(); });
}

namespace stations {

bool FillServeMeter(float& CountVal, ws::Image* fill) {
  // With pickUpTime at 1 a step adds 0.02, so fifty steps, one second of staff ticks, make a
  // serve.
  CountVal += ServingSpot::kMeterStep / GD::pickUpTime;
  if (fill) fill->fillAmount = CountVal;
  if (!MeterFull(CountVal)) return false;
  CountVal = 0.f;
  return true;
}

}  // namespace stations
