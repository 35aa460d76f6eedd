/*
 * Steps a platform's floor zone through cleaning, boarding and seat sorting, with
 * _CurrentOperation choosing what is shown and which game starts. The trigger callbacks fill the
 * bar while the player stands inside, and a full bar hands over to a mini-game.
 * CompliteProccesDone moves the index on, and setOperation then redraws the zone for it.
 * resetTrains goes back to cleaning, while Update watches the train's passenger count for the
 * sorting offer. Once isAuto is set, setOperation only repeats setAuto.
 */
#include "trains/TrainOperationDetect.h"

#include <algorithm>

#include "core/HapticManager.h"
#include "minigames/CleaningGameManager.h"
#include "minigames/ShortingGamemanager.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "trains/TrainManager.h"

namespace {
constexpr float kFullBar = 1.f;
}  // namespace

void TrainOperationDetect::Start() {
  SetFill(0.f);
  setOperation();
  if (_TrainManager) _TrainManager->StartTrainMechanic();
}

// fillImage itself stores the progress, so without one this stays 0 and the bar cannot fill up.
float TrainOperationDetect::fill() const { return fillImage ? fillImage->fillAmount : 0.f; }

void TrainOperationDetect::SetFill(float amount) {
  if (fillImage) fillImage->fillAmount = amount;
  if (fillImage2) fillImage2->fillAmount = amount;
}

void TrainOperationDetect::SetTrigger(bool on) {
  if (myCollider) myCollider->SetEnabled(on);
}

void TrainOperationDetect::Update() { OfferSorting(); }

// A train that reaches its quota counts; on every few (the sorting game's setting) a zone the
// player works by hand asks for the seats to be sorted, until the next arrival resets it.
void TrainOperationDetect::OfferSorting() {
  const TrainManager* train = _TrainManager.get();
  // quota_seen_ lets a train count once between resets; an automatic zone returns before counting.
  if (quota_seen_ || isAuto || !train || train->RecheAIsCount < train->maxCount) return;
  quota_seen_ = true;
  ++trains_filled_;
  const ShortingGamemanager* sorting = ShortingGamemanager::Find();
  const int every = sorting ? sorting->offerEveryTrain : 0;
  // With a setting of 3, trains 3, 6 and 9 pass the remainder test; 0 or no sorting game means no
  // offer. The train stays counted even when the offer is skipped.
  if (every <= 0 || trains_filled_ % every != 0 || _CurrentOperation != kBoarding) return;
  PassangerIsDOne();
  setOperation();
}

void TrainOperationDetect::resetTrains() {
  quota_seen_ = false;
  _CurrentOperation = kCleaning;
  SetFill(0.f);
  isTrainReady = false;
  // On an automatic zone this call turns isTrainReady back on through setAuto.
  setOperation();
}

void TrainOperationDetect::setAuto() {
  isAuto = true;
  SetTrigger(false);
  isTrainReady = true;
  if (CanvasObj) CanvasObj->SetActive(false);
}

void TrainOperationDetect::setOperation() {
  if (isAuto) {
    setAuto();
    return;
  }
  if (ProcessIconParent) ws::tw::Scale(ProcessIconParent, 1.f, kIconGrowSeconds);
  // Finishing seat sorting leaves the index at 3, which is no operation, so trigger, canvas and
  // icons stay as they are.
  if (_CurrentOperation < 0 || _CurrentOperation >= kOperationCount) return;
  const bool zone_on = _CurrentOperation != kBoarding;
  SetTrigger(zone_on);
  if (CanvasObj) CanvasObj->SetActive(zone_on);
  SetFill(0.f);
  const auto index = static_cast<size_t>(_CurrentOperation);
  if (index < _operationSprite.size() && IndiCatorImage)
    IndiCatorImage->icon = _operationSprite[index];
  if (index < _operationSprite2.size() && IndiCatorImage2)
    IndiCatorImage2->icon = _operationSprite2[index];
  if (_operationSprite.size() < kOperationCount || _operationSprite2.size() < kOperationCount)
    ws::Log::Error("TrainOperationDetect " + name() + ": needs an icon for each of the " +
                   std::to_string(kOperationCount) + " operations");
}

void TrainOperationDetect::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  HapticManager::Instance()->mediumImpect();
  if (Arrow) Arrow->SetActive(false);
  isdicrese = true;
  // An older wait left running would set isUnload too early for this entry.
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(EntryWait());
}

ws::Routine TrainOperationDetect::EntryWait() {
  co_await ws::WaitForSeconds{kEntryWait};
  isUnload = true;
}

void TrainOperationDetect::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag) || !isdicrese || !isUnload) return;
  // From empty, 0.02 a step takes about 50 physics steps.
  const float amount = std::min(fill() + kFillPerStep, kFullBar);
  SetFill(amount);
  if (amount < kFullBar) return;
  // Trigger and isUnload go off before the game starts, so a further step cannot start it twice.
  SetTrigger(false);
  HapticManager::Instance()->mediumImpect();
  isUnload = false;
  if (_CurrentOperation == kCleaning)
    ActiveCleaning();
  else if (_CurrentOperation == kSeatSorting)
    ActiveShorting();
}

void TrainOperationDetect::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  // Without this the wait could end after the player has left and set isUnload with nobody inside.
  if (wait_) StopRoutine(wait_);
  wait_ = {};
  isUnload = false;
  SetFill(0.f);
}

void TrainOperationDetect::HideForGame() {
  if (PlayerArrow) PlayerArrow->SetActive(false);
  if (instructionPanel) instructionPanel->transform().SetLocalScale(ws::Vec3(0.f));
}

void TrainOperationDetect::ActiveCleaning() {
  HideForGame();
  CleaningGameManager::Instance()->SetGame(this, isLeft);
}

void TrainOperationDetect::ActiveShorting() {
  HideForGame();
  ShortingGamemanager::Instance()->SetForShortingGame();
}

void TrainOperationDetect::COmpleteProcess() { CompliteProccesDone(); }

void TrainOperationDetect::CompliteProccesDone() {
  // The index moves on at once, but the zone is redrawn only when the done mark has filled, or
  // immediately if there is no mark.
  ++_CurrentOperation;
  if (ProcessIconParent) ProcessIconParent->transform().SetLocalScale(ws::Vec3(0.f));
  if (!DoneImage) {
    setOperation();
    return;
  }
  // The callbacks test these refs because the zone or the image may be gone before the tween ends.
  ws::Ref<TrainOperationDetect> self = ref<TrainOperationDetect>();
  ws::Ref<ws::Image> done = DoneImage;
  ws::tw::To<float>(
      done, [done] { return done ? done->fillAmount : 0.f; },
      [done](float v) {
        if (done) done->fillAmount = v;
      },
      kFullBar, kDoneFillSeconds)
      .OnComplete([self, done] {
        if (done) done->fillAmount = 0.f;
        if (self) self->setOperation();
      });
}

void TrainOperationDetect::SetForTutor(int index) {
  _CurrentOperation = index;
  if (index == kBoarding) isTrainReady = true;
  setOperation();
}
