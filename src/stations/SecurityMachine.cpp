/*
 * Pulls waiting passengers into a line on a repeating timer and passes them, one per full serve
 * meter, to free platform seats for money. A passenger is in _AIs while holding a place in the
 * line, and in _AIsConected as well once registered to be served. The meter runs in serving_,
 * which asks ServingState and calls Serve when it fills; Serve finds a seat and PassAis does the
 * rest.
 */
#include "stations/SecurityMachine.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "stations/StationKit.h"
#include "stations/StationSeams.h"
#include "tutorial/TutorialManager.h"
#include "ui/HudFeedback.h"
#include "ui/UIToast.h"

namespace {
constexpr const char* kRegisterTimer = "AddMachines";
constexpr const char* kPollTimer = "CheckForAvalable";
constexpr const char* kCheckerAnimTimer = "IdelANim";
constexpr const char* kIdleTrigger = anims::kIdle;
constexpr const char* kPassTrigger = anims::kGo;
// Money per passenger passed, by machine level.
constexpr std::array<int, 4> kMoneyByLevel{4, 5, 6, 6};
}  // namespace

void SecurityMachine::Start() {
  serving_.ShowIdle();
  UpdateText();
  serving_.ResumeStaff();
  Invoke(kRegisterTimer, kRegisterDelay, [this] { SecurityManager::Instance()->AddMAchine(this); });
  // isFirst is read once, when the timer starts, so changing it later leaves the rate alone: 0.08
  // s for the first machine, 0.1 s for the others.
  InvokeRepeating(kPollTimer, kPollFirst, isFirst ? kPollFast : kPollSlow,
                  [this] { CheckForAvalable(); });
}

void SecurityMachine::OnUpdate() {
  // The full sign shows while every place of the line is taken; a hired checker leaves it be.
  ws::GameObject* sign = FullImage.get();
  if (!sign) return;
  if (_AIs.size() >= StandPositions.size()) {
    if (!isAuto) sign->SetActive(true);
  } else {
    sign->SetActive(false);
  }
}

// ---- Levels and staff ----

void SecurityMachine::SetMachins(const SMUpgradeVO& record, bool isEffect) {
  (void)isEffect;  // the machine always grows its new model in
  const int level = record.capacityLevel;
  serving_.ShowLevel(level, record.isSpecial);
  // A level outside 0 to 3 keeps the old money and count, and one past the end of _MaxCounts
  // changes the money alone. Level 1 pays 5 and takes _MaxCounts[1].
  if (level >= 0 && level < static_cast<int>(kMoneyByLevel.size())) {
    MCOunt = kMoneyByLevel[static_cast<size_t>(level)];
    if (level < static_cast<int>(_MaxCounts.size())) {
      maxCount = _MaxCounts[static_cast<size_t>(level)];
      UpdateText();
    }
  }
  // The roster passes on the highest level told so far, so a lower level from this machine does
  // not bring the limit down.
  stations::UpdateGateLimit(level);
}

void SecurityMachine::InsilizeValues(const SecurityChekerVO& record) {
  serving_.Hire(record.isBought);
}

void SecurityMachine::UpdateText() {
  if (_countText) _countText->text = std::to_string(currentCount) + "/" + std::to_string(maxCount);
}

// ---- The line ----

void SecurityMachine::AddConectedAis(AI* ai) {
  // Only this machine's own line: one walking through the zone to the other machine's line
  // (from the gates in the west) would be passed here and then called back into its line.
  if (!ai || std::find(_AIs.begin(), _AIs.end(), ai->ref<AI>()) == _AIs.end()) return;
  _AIsConected.push_back(ai->ref<AI>());
  ai->isChekInPass = true;
}

void SecurityMachine::CheckForAvalable() {
  ++poll_count_;
  if (_AIs.size() >= StandPositions.size()) return;
  SecurityManager* security = SecurityManager::Instance();
  // Gone passengers must be dropped first, as the front one is used below without a null test.
  stations::PruneGone(security->waitingAI);
  if (security->waitingAI.empty()) return;
  ws::Ref<AI> next = security->waitingAI.front();
  next->GOTOSecurityLine(this);
}

// ---- Serving ----

ServingSpot::Setup SecurityMachine::SpotSetup() const {
  return {.facing_y = kFacingY,
          .idle_plate = stations::kPlateWhite,
          .hired_hides_display = true,
          .staff = {kCheckerAnimTimer, kCheckerAnimDelay, kIdleTrigger},
          .shrink_before_grow = false,  // the new model grows in from the body's own scale
          .empty_fill_on_serve = true};
}

ServeState SecurityMachine::ServingState() const {
  // A passenger in the line who is not yet registered leaves the meter at rest.
  if (_AIs.empty() || _AIsConected.empty()) return ServeState::kNobody;
  const PlatformSeatController* seats = _platFormSeatController.get();
  return seats && seats->ChekAreaSpace() ? ServeState::kReady : ServeState::kNoRoom;
}

void SecurityMachine::Serve(bool isAut) {
  PlatformSeatController* seats = _platFormSeatController.get();
  // The meter is already back at 0 here, so without a seat nobody moves and the next try waits for
  // another full meter.
  if (SeatVO* seat = seats ? seats->GetEmptySpace() : nullptr) PassAis(seat, isAut);
}

void SecurityMachine::ServingBlocked() {
  const PlatformSeatController* seats = _platFormSeatController.get();
  // Called on each blocked step of the player's visit, so isShomax holds it to one toast. An early
  // return leaves the flag false, so the toast can still come later in the visit.
  if (isShomax || !seats || !seats->ChekChairsUnlock()) return;
  UIToast::Instance()->ShowTost(kSeatsFullToast, false);
  isShomax = true;
}

void SecurityMachine::PlayerLeft() {
  isShomax = false;
  if (TaxtANim* floating = TaxtANim::instance.get()) floating->HideText();
}

void SecurityMachine::PassAis(SeatVO* seat, bool isAut) {
  // ServingState does not prune, so gone passengers may be all that made the lists look filled;
  // hence the second test for empty lists.
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  if (_AIs.empty() || _AIsConected.empty()) return;

  TutorialManager* tutorial = TutorialManager::Active();
  const bool at_step = tutorial && tutorial->currentStep == TutorialSteps::board_passange;
  if (serving_.CountTowardsTutorial(tutorCOunt, kTutorialPasses, at_step) ==
      TutorialGoal::kReachedAtStep) {
    // With valCount set, CountTowardsTutorial answers kOpen, so later passes do not finish the
    // step again. The tutorial is not null here, since kReachedAtStep needs at_step.
    valCount = true;
    tutorial->BordingDone();
  }

  if (isAut) {
    if (anim) anim->SetTrigger(kPassTrigger);
  } else {
    HapticManager::Instance()->mediumImpect();
    SoundManager::Cue(&SoundManager::playServe);
  }

  // A copy, because LeaveLineServed erases the list entry it came from.
  ws::Ref<AI> passenger = _AIsConected.front();
  passenger->ResetChekInPos(_platFormSeatController.get(), seat,
                            bagstartPose ? &bagstartPose->transform() : nullptr,
                            bagEndPoint ? &bagEndPoint->transform() : nullptr);
  serving_.PayForServe();
  stations::LeaveLineServed(*this, passenger);
}
