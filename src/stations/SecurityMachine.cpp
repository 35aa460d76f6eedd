#include "stations/SecurityMachine.h"

#include <array>
#include <string>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "money/MoneyManager.h"
#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "stations/StationKit.h"
#include "stations/StationSeams.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/TutorialManager.h"
#include "ui/HudFeedback.h"
#include "ui/UIToast.h"

namespace {
constexpr const char* kAutoTimer = "AutoMathod";
constexpr const char* kRegisterTimer = "AddMachines";
constexpr const char* kPollTimer = "CheckForAvalable";
constexpr const char* kCheckerAnimTimer = "IdelANim";
constexpr const char* kIdleTrigger = "idel";
constexpr const char* kPassTrigger = "go";
// Money per passenger passed, by machine level.
constexpr std::array<int, 4> kMoneyByLevel{4, 5, 6, 6};
}  // namespace

void SecurityMachine::Start() {
  SetPlateColor(stations::kPlateWhite);
  UpdateText();
  ShowProgress(false);
  if (isAuto) InvokeRepeating(kAutoTimer, kAutoFirst, kAutoPeriod, [this] { AutoMathod(); });
  Invoke(kRegisterTimer, kRegisterDelay, [this] { SecurityManager::Instance()->AddMAchine(this); });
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
  stations::ShowLevelModel(NormalMachine, PremiumMachine, record.capacityLevel, record.isSpecial);
  const int level = record.capacityLevel;
  if (level >= 0 && level < static_cast<int>(kMoneyByLevel.size())) {
    MCOunt = kMoneyByLevel[static_cast<size_t>(level)];
    if (level < static_cast<int>(_MaxCounts.size())) {
      maxCount = _MaxCounts[static_cast<size_t>(level)];
      UpdateText();
    }
  }
  stations::UpdateGateLimit(level);
  if (ws::GameObject* body = machine.get()) {
    ws::Ref<ws::ParticleSystem> confetti = confetyParticle;
    ws::tw::Scale(*body, 1.f, kGrowSeconds).OnComplete([confetti] {
      if (confetti) confetti->Play();
    });
  }
}

void SecurityMachine::InsilizeValues(const SecurityChekerVO& record) {
  if (record.isBought) {
    stations::SetActive(ParentUICOmponen, false);
    stations::SetActive(securityGurd, true);
    Invoke(kCheckerAnimTimer, kCheckerAnimDelay, [this] {
      if (anim) anim->SetTrigger(kIdleTrigger);
    });
    isAuto = true;
    SetPlateColor(stations::kPlateGreen);
    CancelInvoke(kAutoTimer);
    ShowProgress(true);
    InvokeRepeating(kAutoTimer, kAutoFirst, kAutoPeriod, [this] { AutoMathod(); });
  } else {
    stations::SetActive(ParentUICOmponen, true);
    stations::SetActive(securityGurd, false);
    isAuto = false;
    SetPlateColor(stations::kPlateWhite);
  }
}

void SecurityMachine::UpdateText() {
  if (_countText) _countText->text = std::to_string(currentCount) + "/" + std::to_string(maxCount);
}

// ---- The line ----

ws::Transform* SecurityMachine::AddAis(AI* ai) { return stations::JoinLine(*this, ai); }

void SecurityMachine::AddConectedAis(AI* ai) {
  if (!ai) return;
  _AIsConected.push_back(ai->ref<AI>());
  ai->isChekInPass = true;
}

void SecurityMachine::ResetPoses() { stations::MoveLineUp(*this); }

void SecurityMachine::CheckForAvalable() {
  ++poll_count_;
  if (_AIs.size() >= StandPositions.size()) return;
  SecurityManager* security = SecurityManager::Instance();
  stations::PruneGone(security->waitingAI);
  if (security->waitingAI.empty()) return;
  ws::Ref<AI> next = security->waitingAI.front();
  next->GOTOSecurityLine(this);
}

// ---- Serving ----

void SecurityMachine::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto || isPlayer) return;
  isPlayer = true;
  CountVal = 0.f;
  ShowProgress(true);
  if (FillImage) FillImage->fillAmount = 0.f;
  SetPlateColor(stations::kPlateGreen);
  HapticManager::Instance()->mediumImpect();
  stations::SnapPlayerToSpot(refPose.get(), kFacingY);
}

void SecurityMachine::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto) return;
  if (_AIs.empty() || _AIsConected.empty()) return;
  if (SeatsHaveRoom()) {
    AdvanceMeter();
  } else if (!isShomax) {
    const PlatformSeatController* seats = _platFormSeatController.get();
    if (seats && seats->ChekChairsUnlock()) {
      UIToast::Instance()->ShowTost(kSeatsFullToast, false);
      isShomax = true;
    }
  }
}

void SecurityMachine::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || isAuto) return;
  isShomax = false;
  isPlayer = false;
  ShowProgress(false);
  SetPlateColor(stations::kPlateWhite);
  if (TaxtANim* floating = TaxtANim::instance.get()) floating->HideText();
}

void SecurityMachine::AutoMathod() {
  if (!isAuto || _AIs.empty() || _AIsConected.empty() || !SeatsHaveRoom()) return;
  AdvanceMeter();
}

void SecurityMachine::AdvanceMeter() {
  CountVal += kServeStep / GD::pickUpTime;
  if (FillImage) FillImage->fillAmount = CountVal;
  if (!stations::MeterFull(CountVal)) return;
  PlatformSeatController* seats = _platFormSeatController.get();
  if (SeatVO* seat = seats ? seats->GetEmptySpace() : nullptr) PassAis(seat, isAuto);
  if (FillImage) FillImage->fillAmount = 0.f;
  CountVal = 0.f;
}

bool SecurityMachine::SeatsHaveRoom() const {
  const PlatformSeatController* seats = _platFormSeatController.get();
  return seats && seats->ChekAreaSpace();
}

void SecurityMachine::PassAis(SeatVO* seat, bool isAut) {
  stations::PruneGone(_AIs);
  stations::PruneGone(_AIsConected);
  if (_AIs.empty() || _AIsConected.empty()) return;

  ++tutorCOunt;
  TutorialManager* tutorial = TutorialManager::Active();
  if (tutorial && tutorial->currentStep == TutorialSteps::board_passange) {
    if (!valCount) InstaructionPopUP::Instance()->UpdateValue(tutorCOunt, kTutorialPasses);
    if (tutorCOunt == kTutorialPasses && !valCount) {
      valCount = true;
      tutorial->BordingDone();
    }
  }

  if (isAut) {
    if (anim) anim->SetTrigger(kPassTrigger);
  } else {
    HapticManager::Instance()->mediumImpect();
  }

  ws::Ref<AI> passenger = _AIsConected.front();
  passenger->ResetChekInPos(_platFormSeatController.get(), seat,
                            bagstartPose ? &bagstartPose->transform() : nullptr,
                            bagEndPoint ? &bagEndPoint->transform() : nullptr);
  if (MoneyManager* pile = MM.get()) pile->AddMoney(transform().position(), false, false, MCOunt);
  stations::LeaveLineServed(*this, passenger);
}

// ---- Looks ----

void SecurityMachine::ShowProgress(bool on) {
  isPickUp = on;
  stations::SetActive(UiComponent, on);
}

void SecurityMachine::SetPlateColor(const ws::Vec4& color) {
  stations::SetPlateColor(PlateRender.get(), color);
}
