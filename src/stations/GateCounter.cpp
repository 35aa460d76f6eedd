#include "stations/GateCounter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "stations/GateCounterManager.h"
#include "stations/StationKit.h"
#include "tutorial/TutorialManager.h"
#include "ui/HudFeedback.h"

namespace {
constexpr const char* kRegisterTimer = "AdMachines";
constexpr const char* kPollTimer = "CheckForAvalable";
constexpr const char* kPassTrigger = anims::kGo;
constexpr const char* kPadTimer = "ShowUpgradePad";
constexpr int kTopLevel = 3;       // the models and money cover levels 0..3
constexpr int kMoneyLevelBase = 2;  // money units per pass: level + 2

bool InList(const std::vector<ws::Ref<AI>>& list, const AI* ai) {
  return std::any_of(list.begin(), list.end(), [ai](const ws::Ref<AI>& r) { return r.get() == ai; });
}
}  // namespace

void GateCounter::Start() {
  serving_.ShowIdle();
  serving_.ResumeStaff();
  InvokeRepeating(kPollTimer, kPollFirst, isFirstGate ? kPollFast : kPollSlow,
                  [this] { CheckForAvalable(); });
  Invoke(kRegisterTimer, kRegisterDelay, [this] {
    if (GateCounterManager* gates = GateCounterManager::Find()) gates->AddGate(this);
  });
}

// ---- Levels and staff ----

void GateCounter::SetMachins(const TGUpgradeVO& record, bool isEffect) {
  (void)isEffect;  // the gate always grows its new model in
  const int level = record.capacityLevel;
  serving_.ShowLevel(level, record.isSpecial);
  if (level >= 0 && level <= kTopLevel) MCOunt = level + kMoneyLevelBase;
  Invoke(kPadTimer, kPadBackAfter, [this] {
    if (ws::Transform* pad = transform().Find(kUpgradePadName)) pad->gameObject().SetActive(true);
  });
}

void GateCounter::InsilizeValues(const GateTicketCheckerVO& record) {
  serving_.Hire(record.isBought);
}

// ---- The line ----

ws::Transform* GateCounter::AddAis(AI* ai) {
  if (!ai) return nullptr;
  stations::PruneGone(_AIs);
  // A full line takes nobody, and a passenger stands in it once.
  const size_t room = std::min(static_cast<size_t>(std::max(maxCount, 0)), StandPositions.size());
  if (_AIs.size() >= room) return nullptr;
  if (InList(_AIs, ai)) return nullptr;
  return stations::JoinLine(*this, ai);
}

void GateCounter::AddConectedAis(AI* ai) {
  // Only this gate's own line, and once: walking in and out of the zone while the line shuffles
  // must not put the same passenger on the list twice.
  if (ai && InList(_AIs, ai) && !InList(_AIsConected, ai)) _AIsConected.push_back(ai->ref<AI>());
}

void GateCounter::CheckForAvalable() {
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  stations::SendLongWaitsToSecurity(*this, kLongestLineWait);
  if (static_cast<int>(_AIs.size()) >= maxCount) return;
  if (AI* fed = SeatAreaManager::Instance()->FirstFed()) fed->GOTOGateLine(this);
}

// ---- Serving ----

ServingSpot::Setup GateCounter::SpotSetup() const {
  return {.facing_y = isROtation ? kFacingYTurned : kFacingY,
          .idle_plate = stations::kPlateWhite,
          .hired_hides_display = true,
          .staff = {"", 0.f, kPassTrigger},
          .shrink_before_grow = true,
          .empty_fill_on_serve = true};
}

bool GateCounter::CanPass() const {
  if (_AIs.empty() || _AIsConected.empty()) return false;
  const GateCounterManager* gates = GateCounterManager::Find();
  return gates && !gates->LimitReached();
}

ServeState GateCounter::ServingState() const {
  // The limit reached, the meter simply rests until the next train has left.
  return CanPass() ? ServeState::kReady : ServeState::kNobody;
}

void GateCounter::PlayerLeft() {
  if (TaxtANim* floating = TaxtANim::instance.get()) floating->HideText();
}

void GateCounter::PassAis(bool isAut) {
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  if (!CanPass()) return;
  GateCounterManager* gates = GateCounterManager::Find();

  if (!stations::TutorialComplete()) {
    TutorialManager* tutorial = TutorialManager::Active();
    const bool at_step = tutorial && tutorial->CurentIndex <= kTutorialLastIndex;
    if (serving_.CountTowardsTutorial(tutorCOunt, kTutorialPasses, at_step) ==
        TutorialGoal::kReachedAtStep) {
      valCount = true;
      tutorial->BordingDone();
    }
  }

  gates->CountPass();
  if (!isAut) {
    if (anim) anim->SetTrigger(kPassTrigger);
    HapticManager::Instance()->mediumImpect();
    SoundManager::Cue(&SoundManager::playServe);
  }
  serving_.PayForServe();

  // The one at the front of the served-next list is the one passed, wherever it stands in
  // the line.
  ws::Ref<AI> passenger = _AIsConected.front();
  stations::LeaveLineServed(*this, passenger);
  if (AI* ai = passenger.get()) SendOn(*ai);
}

void GateCounter::SendOn(AI& passenger) {
  passenger.MarkBranchWait(false);
  PlatformSeatController* seats = _platFormSeatController.get();
  if (SeatVO* seat = seats ? seats->GetEmptySpace() : nullptr) {
    // A seat takes a passenger off security's count; one from the gates was never on it.
    ++SecurityManager::Instance()->currentCount;
    passenger.GOTOPlatform(seats, seat);
    return;
  }
  passenger.JoinSecurityWaiting();
}
