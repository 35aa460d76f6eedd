#include "stations/TicketMachine.h"

#include <array>
#include <string>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "money/MoneyManager.h"
#include "passengers/AI.h"
#include "passengers/SecurityManager.h"
#include "passengers/TicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "stations/StationKit.h"
#include "stations/StationSeams.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIToast.h"

namespace {
constexpr const char* kAutoTimer = "AutoMathod";
constexpr const char* kRegisterTimer = "addMachiens";
constexpr const char* kCashierAnimTimer = "StarAnimation";
constexpr const char* kCashierTrigger = "desk";
// Stock capacity by desk level; the money per sale is the level + 2.
constexpr std::array<int, 4> kStockByLevel{10, 12, 12, 12};
constexpr int kMoneyAboveLevel = 2;
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.f;
}  // namespace

void TicketMachine::Start() {
  if (isAuto) InvokeRepeating(kAutoTimer, kAutoFirst, kAutoPeriod, [this] { AutoMathod(); });
  UpdateText();
  Invoke(kRegisterTimer, kRegisterDelay, [this] { TicketManager::Instance()->AddMachines(this); });
}

// ---- Levels and staff ----

void TicketMachine::SetMachins(const TMUpgradeVO& record, bool isEffect) {
  (void)isEffect;  // the desk always grows its new model in
  if (ws::GameObject* body = machine.get()) body->transform().SetLocalScale(ws::Vec3(0.f));
  stations::ShowLevelModel(NormalMachine, PremiumMachine, record.capacityLevel, record.isSpecial);
  if (record.capacityLevel >= 0 && record.capacityLevel < static_cast<int>(kStockByLevel.size())) {
    maxTicketCount = kStockByLevel[static_cast<size_t>(record.capacityLevel)];
    MCOunt = record.capacityLevel + kMoneyAboveLevel;
  }
  UpdateText();
  if (ws::GameObject* body = machine.get()) {
    ws::Ref<ws::ParticleSystem> confetti = confetyParticle;
    ws::tw::Scale(*body, 1.f, kGrowSeconds).OnComplete([confetti] {
      if (confetti) confetti->Play();
    });
  }
}

void TicketMachine::InsilizeCashierValues(const TicketCheckerVO& record) {
  stations::SetActive(ParentUICOmponen, true);
  if (record.isBought) {
    stations::SetActive(securityGurd, true);
    Invoke(kCashierAnimTimer, kCashierAnimDelay, [this] {
      if (anim) anim->SetTrigger(kCashierTrigger);
    });
    isAuto = true;
    SetPlateColor(stations::kPlateGreen);
    CancelInvoke(kAutoTimer);
    ShowProgress(true);
    InvokeRepeating(kAutoTimer, kAutoFirst, kAutoPeriod, [this] { AutoMathod(); });
  } else {
    stations::SetActive(securityGurd, false);
    isAuto = false;
    SetPlateColor(startColor);
  }
}

void TicketMachine::InsilizeValues(const std::shared_ptr<TicketFillerVO>& record,
                                   ws::Transform* ppp, bool isValChange) {
  if (!record || !record->isBought) return;
  if (isValChange) {
    if (ws::GameObject* runner = ticketer.get()) stations::UpdateRunner(*runner, record);
    return;
  }
  if (!AITicketer) {
    ws::Log::Error("TicketMachine " + name() + ": no ticket runner template, none is hired");
    return;
  }
  ws::Vec3 spawn = transform().position();
  if (ppp)
    spawn = ppp->position();
  else if (poseAI)
    spawn = poseAI->transform().position();
  ws::GameObject* runner = scene().Instantiate(*AITicketer, spawn, ws::QuatIdentity());
  if (!runner) return;
  ticketer = runner->ref();
  stations::StartRunner(*runner, id - 1, record);
}

// ---- Stock ----

void TicketMachine::AddTicket(ws::Transform* t, bool isanim) {
  if (!t) return;
  ++currentTicketTemp;
  _tickets.push_back(t->gameObject().ref());
  if (TicketPose) t->SetParent(&TicketPose->transform(), true);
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

ws::Transform* TicketMachine::AddAis(AI* ai) { return stations::JoinLine(*this, ai); }

void TicketMachine::AddConectedAis(AI* ai) {
  if (!ai) return;
  _AIsConected.push_back(ai->ref<AI>());
  ai->isTicketCOllected = true;
}

void TicketMachine::ResetPoses() { stations::MoveLineUp(*this); }

// ---- Serving ----

void TicketMachine::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto || isPlayer) return;
  isPlayer = true;
  CountVal = 0.f;
  if (FillImage) FillImage->fillAmount = 0.f;
  ShowProgress(true);
  SetPlateColor(stations::kPlateGreen);
  HapticManager::Instance()->mediumImpect();
  stations::SnapPlayerToSpot(refPose.get(), kFacingY);
}

void TicketMachine::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto || !CanServe()) return;
  if (SecurityHasRoom()) {
    if (AdvanceMeter()) PassAis(false);
  } else if (!isShomax && stations::TutorialComplete()) {
    UIToast::Instance()->ShowTost(kSecurityFullToast, false);
    isShomax = true;
  }
}

void TicketMachine::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto) return;
  isPlayer = false;
  ShowProgress(false);
  SetPlateColor(startColor);
  isShomax = false;
}

void TicketMachine::AutoMathod() {
  if (!isAuto || !CanServe() || !SecurityHasRoom()) return;
  if (AdvanceMeter()) PassAis(true);
}

bool TicketMachine::AdvanceMeter() {
  CountVal += kServeStep / GD::pickUpTime;
  if (FillImage) FillImage->fillAmount = CountVal;
  if (!stations::MeterFull(CountVal)) return false;
  CountVal = 0.f;
  return true;
}

bool TicketMachine::CanServe() const {
  auto has_live = [](const std::vector<ws::Ref<AI>>& list) {
    for (const auto& a : list)
      if (a) return true;
    return false;
  };
  return has_live(_AIs) && has_live(_AIsConected) && currentTicket > 0;
}

bool TicketMachine::SecurityHasRoom() const {
  const SecurityManager* security = SecurityManager::Instance();
  return security && security->currentCount < security->maxCount;
}

void TicketMachine::PassAis(bool isAut) {
  // Passengers that left the station while queuing are no longer served.
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  if (_AIs.empty() || _AIsConected.empty() || currentTicket <= 0) return;
  if (!isAut) HapticManager::Instance()->mediumImpect();

  if (!stations::TutorialComplete()) {
    ++tcCOunt;
    TutorialManager* tutorial = TutorialManager::Active();
    if (tutorial && tutorial->currentStep == TutorialSteps::fill_ticket_machine) {
      if (!valCount) InstaructionPopUP::Instance()->UpdateValue(tcCOunt, kTutorialSales);
      if (tcCOunt == kTutorialSales && !valCount) {
        valCount = true;
        tutorial->TicketFilled(false);
      }
    } else if (tcCOunt == kTutorialSales && !valCount) {
      valCount = true;
      if (tutorial) tutorial->TicketFilled(true);
    }
  }

  if (MoneyManager* pile = MM.get()) pile->AddMoney(transform().position(), false, false, MCOunt);
  --currentTicket;
  --currentTicketTemp;
  UpdateText();

  ws::Ref<AI> buyer = _AIsConected.front();
  ws::Ref<ws::GameObject> ticket;
  if (!_tickets.empty()) {
    ticket = _tickets.back();
    _tickets.pop_back();
  }
  buyer->GOTOSecurity(ticket, false);
  stations::LeaveLineServed(*this, buyer);
}

// ---- Looks ----

void TicketMachine::ShowProgress(bool on) {
  isPickUp = on;
  stations::SetActive(UiComponent, on);
}

void TicketMachine::SetPlateColor(const ws::Vec4& color) {
  stations::SetPlateColor(PlateRender.get(), color);
}
