/*
 * Takes tickets through the desk from delivery to sale. AddTicket puts a delivered ticket into
 * stock, and PassAis gives one to the first passenger in _AIsConected, pays through serving_ and
 * lets that passenger leave the line. A sale needs a live passenger in both _AIs and _AIsConected
 * and at least one landed ticket. Two counters track the stock: currentTicketTemp rises at
 * delivery and currentTicket when the ticket's jump ends, and a sale lowers both. Upgrade records
 * set the level, the cashier and the runner.
 */
#include "stations/TicketMachine.h"

#include <array>
#include <string>

#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/SecurityManager.h"
#include "passengers/TicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "stations/StationKit.h"
#include "stations/StationSeams.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIToast.h"

namespace {
constexpr const char* kRegisterTimer = "addMachiens";
constexpr const char* kCashierAnimTimer = "StarAnimation";
constexpr const char* kCashierTrigger = anims::kDesk;
// Stock capacity by desk level; the money per sale is the level + 2.
constexpr std::array<int, 4> kStockByLevel{10, 12, 12, 12};
constexpr int kMoneyAboveLevel = 2;
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.f;
}  // namespace

void TicketMachine::Start() {
  serving_.ResumeStaff();
  UpdateText();
  Invoke(kRegisterTimer, kRegisterDelay, [this] { TicketManager::Instance()->AddMachines(this); });
}

// ---- Levels and staff ----

void TicketMachine::SetMachins(const TMUpgradeVO& record, bool isEffect) {
  (void)isEffect;  // the desk always grows its new model in
  // The model is requested for whatever level comes in, but the numbers change only for levels 0
  // to 3; another level keeps the former capacity and money. Level 1 gives 12 tickets and 1 + 2 =
  // 3 money.
  serving_.ShowLevel(record.capacityLevel, record.isSpecial);
  if (record.capacityLevel >= 0 && record.capacityLevel < static_cast<int>(kStockByLevel.size())) {
    maxTicketCount = kStockByLevel[static_cast<size_t>(record.capacityLevel)];
    MCOunt = record.capacityLevel + kMoneyAboveLevel;
  }
  UpdateText();
}

void TicketMachine::InsilizeCashierValues(const TicketCheckerVO& record) {
  serving_.Hire(record.isBought);
}

void TicketMachine::InsilizeValues(const std::shared_ptr<TicketFillerVO>& record,
                                   ws::Transform* ppp, bool isValChange) {
  if (!record || !record->isBought) return;
  // A changed record only updates a runner already hired; the code after this branch creates a new
  // one.
  if (isValChange) {
    if (ticketer) runner_binding_.UpdateValues(record);
    return;
  }
  if (!AITicketer) {
    ws::Log::Error("TicketMachine " + name() + ": no ticket runner template, none is hired");
    return;
  }
  ws::Vec3 spawn = transform().position();
  // The caller's point comes first, then poseAI, and the desk's own position if neither is set.
  if (ppp)
    spawn = ppp->position();
  else if (poseAI)
    spawn = poseAI->transform().position();
  ws::GameObject* runner = scene().Instantiate(*AITicketer, spawn, ws::QuatIdentity());
  if (!runner) return;
  ticketer = runner->ref();
  runner_binding_ = RunnerRegistration::Bind(*runner);
  runner_binding_.StartHelp(id - 1, record);
}

// ---- Stock ----

void TicketMachine::AddTicket(ws::Transform* t, bool isanim) {
  if (!t) return;
  // Counted before the jump starts, so this figure includes tickets in flight; sales check
  // currentTicket, which rises only on landing.
  ++currentTicketTemp;
  _tickets.push_back(t->gameObject().ref());
  if (TicketPose) t->SetParent(&TicketPose->transform(), true);
  // The ticket is already in the list, hence the minus one: the first lies at 0, the third at
  // 0.002 * 2 = 0.004.
  const float height = kStockLayer * static_cast<float>(_tickets.size() - 1);
  ws::tw::LocalRotate(*t, {0.f, kStockTurnY, 0.f}, kStockTurnSeconds);
  ws::Ref<TicketMachine> self = ref<TicketMachine>();
  ws::tw::LocalJump(*t, {0.f, height, 0.f}, kStockJumpPower, 1, kStockJumpSeconds)
      .OnComplete([self] {
        if (!self) return;
        ++self->currentTicket;
        self->UpdateText();
      });
  if (isanim && machine)
    ws::tw::PunchScale(*machine, ws::Vec3(kPunch), kPunchSeconds, kPunchVibrato, kPunchElasticity)
        .Delay(kPunchDelay);
}

void TicketMachine::ScalePlate(bool isEapand) {
  // Stops a plate tween still running, so growing and shrinking do not pull on the same scale.
  ws::tw::KillTweens(kPlateTweenId);
  if (!plate) return;
  ws::tw::Scale(*plate, isEapand ? kPlateExpanded : kPlateNormal, kPlateSeconds)
      .Ease(ws::Ease::Linear)
      .Id(kPlateTweenId);
}

void TicketMachine::UpdateText() {
  if (_countText)
    _countText->text = std::to_string(currentTicket) + "/" + std::to_string(maxTicketCount);
}

// ---- The line ----

bool TicketMachine::chekSpaceSetUp() const { return _AIs.size() < StandPositions.size(); }

void TicketMachine::AddConectedAis(AI* ai) {
  if (!ai) return;
  _AIsConected.push_back(ai->ref<AI>());
  ai->isTicketCOllected = true;
}

// ---- Serving ----

ServingSpot::Setup TicketMachine::SpotSetup() const {
  return {.facing_y = kFacingY,
          .idle_plate = startColor,
          .hired_hides_display = false,  // the desk keeps its display's parent for the cashier
          .staff = {kCashierAnimTimer, kCashierAnimDelay, kCashierTrigger},
          .shrink_before_grow = true,
          .empty_fill_on_serve = false};
}

// An empty stock answers kNobody just as an empty line does. A missing SecurityManager counts as
// full; with a maxCount of 5, a currentCount of 4 is ready and 5 is not.
ServeState TicketMachine::ServingState() const {
  if (!CanServe()) return ServeState::kNobody;
  const SecurityManager* security = SecurityManager::Instance();
  const bool security_has_room = security && security->currentCount < security->maxCount;
  return security_has_room ? ServeState::kReady : ServeState::kNoRoom;
}

void TicketMachine::ServingBlocked() {
  // During the tutorial this returns without setting the flag, so the toast can still appear later
  // in the same visit.
  if (isShomax || !stations::TutorialComplete()) return;
  UIToast::Instance()->ShowTost(kSecurityFullToast, false);
  isShomax = true;
}

bool TicketMachine::CanServe() const {
  // References to passengers that are gone test false, so a list holding nothing else counts as
  // empty. Nothing is removed here; PassAis does the pruning.
  auto has_live = [](const std::vector<ws::Ref<AI>>& list) {
    for (const auto& a : list)
      if (a) return true;
    return false;
  };
  return has_live(_AIs) && has_live(_AIsConected) && currentTicket > 0;
}

void TicketMachine::PassAis(bool isAut) {
  // Passengers that left the station while queuing are no longer served.
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  // Checked again after pruning, which may have emptied a list; front() below needs an entry.
  if (_AIs.empty() || _AIsConected.empty() || currentTicket <= 0) return;
  if (!isAut) HapticManager::Instance()->mediumImpect();
  if (!isAut) SoundManager::Cue(&SoundManager::playServe);
  if (!stations::TutorialComplete()) CountSaleForTutorial();

  serving_.PayForServe();
  --currentTicket;
  --currentTicketTemp;
  UpdateText();

  ws::Ref<AI> buyer = _AIsConected.front();
  ws::Ref<ws::GameObject> ticket;
  // The newest ticket, on top of the stack, goes first. With no ticket object in the list the
  // buyer receives an empty reference.
  if (!_tickets.empty()) {
    ticket = _tickets.back();
    _tickets.pop_back();
  }
  buyer->AfterTicket(ticket);
  stations::LeaveLineServed(*this, buyer);
}

// The first sales of the tutorial finish its desk step, or count for it while another step runs.
void TicketMachine::CountSaleForTutorial() {
  TutorialManager* tutorial = TutorialManager::Active();
  const bool at_step = tutorial && tutorial->currentStep == TutorialSteps::fill_ticket_machine;
  switch (serving_.CountTowardsTutorial(tcCOunt, kTutorialSales, at_step)) {
    case TutorialGoal::kOpen:
      break;
    case TutorialGoal::kReachedAtStep:
      valCount = true;
      // Used without a null check: this case relies on being returned only when at_step is true,
      // which requires a tutorial.
      tutorial->TicketFilled(false);
      break;
    case TutorialGoal::kReachedElsewhere:
      valCount = true;
      if (tutorial) tutorial->TicketFilled(true);
      break;
  }
}
