/*
 * Runs one round of picking up litter in a train, from dressing the carriage to handing the train
 * back. SetGame clears what the last round left, scatters the pieces and moves the player in;
 * UpdateCount then takes one touched piece at a time. The piece that brings collectCount up to
 * totalCount starts the reward and a chain of delayed calls, EndGame and then waitD, which returns
 * the player and completes the train's process. Update animates the reward and copies the bar's
 * fill into the percent label, while fy counts the bags.
 */
#include "minigames/CleaningGameManager.h"

#include <algorithm>
#include <cmath>

#include "core/GD.h"
#include "core/HapticManager.h"
#include "minigames/MiniGameView.h"
#include "persistence/PrefKeys.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIController.h"

namespace {

constexpr float kPercent = 100.f;
constexpr float kPi = 3.14159265f;
constexpr float kBadgeOvershoot = 0.3f;  // how far past full size the badge swells
const ws::Vec4 kFlashColor{1.f, 1.f, 1.f, 1.f};
constexpr float kEffectHeight = 1.f;  // the end effect bursts about the worker's waist

void SetActive(const ws::Ref<ws::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Puts `who` at `where`, or leaves it when either is missing.
void PlaceAt(const ws::Ref<ws::GameObject>& who, const ws::Ref<ws::GameObject>& where) {
  if (who && where) who->transform().SetPosition(where->transform().position());
}

// An index outside the list gives nullptr, so callers test one pointer for both a bad index and an
// empty reference.
template <class T>
T* At(const std::vector<ws::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

bool CleaningGameManager::TutorialRunning() const {
  return !pref::TutorialComplete();
}

void CleaningGameManager::Update() {
  // The age advances by the game's clock and is stored before it is drawn; a negative age means no
  // reward is running.
  if (reward_age_ >= 0.f) ShowReward(reward_age_ += ws::Time::deltaTime());
  if (!_progresstext || !ProgressBar) return;
  // The cast drops the fraction, so 23 of 30 pieces reads 76% and 100% waits for a full bar.
  const int percent = static_cast<int>(ProgressBar->fillAmount * kPercent);
  _progresstext->text = std::to_string(percent) + "%";
}

void CleaningGameManager::DressTrain(TrainOperationDetect& td, bool isLeft) {
  SetActive(leftSideSetUp, isLeft);
  SetActive(RightSideSetUp, !isLeft);
  // Both chair sets are hidden first, because the previous train may have shown another level or
  // the other kind.
  for (auto& c : _chairSetUpNormal) SetActive(c, false);
  for (auto& c : _chairSetUpPremium) SetActive(c, false);
  const TrainVO record = td._TrainManager ? td._TrainManager->tTV : TrainVO{};
  const auto& outers = record.isSpecial ? _TrainOuterPremium : _TrainOuterNormal;
  const auto level = static_cast<size_t>(std::max(record.capacityLevel, 0));
  // A level past the end of the list leaves the material with the pattern it already had.
  if (TrainOuterMat && level < outers.size()) TrainOuterMat->pattern = outers[level];
  if (ws::GameObject* chairs =
          At(record.isSpecial ? _chairSetUpPremium : _chairSetUpNormal, record.capacityLevel))
    chairs->SetActive(true);
}

void CleaningGameManager::SetGame(TrainOperationDetect* td, bool isLeft) {
  if (!td) return;
  DressTrain(*td, isLeft);
  _trainDetect = td->ref<TrainOperationDetect>();
  // Stays set for the whole round; waitD clears it as its last step.
  GD::isStadyCam = true;
  collectCount = 0;
  fy = 0;
  StopReward();
  if (TutorialRunning()) Ontutor();
  PlayerController* p = PlayerController::Instance();
  // The mover is off while the player is placed and prepared, and comes back on as the last step
  // of this method.
  minigame::SetPlayerMoverOn(p, false);
  if (ProgressBar) ProgressBar->fillAmount = 0.f;
  for (auto& piece : _CurrentObjects)
    if (piece) scene().Destroy(piece.get());
  // Must come before ScatterGarbage, which appends the new pieces to this list.
  _CurrentObjects.clear();
  ScatterGarbage();
  // With nothing to pick up the floor is already clean: end as after a last piece.
  if (totalCount <= 0) Invoke("EndGame", kEndDelay, [this] { EndGame(); });
  PlaceAt(player, playerStandPose);
  SetActive(cleaningCamera, true);
  if (p) {
    SetActive(p->PlayerCamera, false);
    SetActive(p->TicketTrans, false);
    SetActive(p->RollTrans, false);
    p->SetForCleaning();
  }
  if (UIController* ui = UIController::Instance()) {
    ui->HideThisScreen(ScreenType::GamePlayScreen);
    ui->ShowThisScreen(ScreenType::CleaningGame);
  }
  minigame::SetPlayerMoverOn(p, true);
}

void CleaningGameManager::ScatterGarbage() {
  // The upper bound is exclusive, so the + 1 lets kMaxPieces itself be drawn: 30 to 39 pieces.
  totalCount = ws::Random::Range(kMinPieces, kMaxPieces + 1);
  if (Garbadge.empty() || static_cast<int>(_positions.size()) < totalCount) {
    ws::Log::Error("CleaningGameManager: needs garbage models and " + std::to_string(kMaxPieces) +
                   " spots, has " + std::to_string(Garbadge.size()) + " and " +
                   std::to_string(_positions.size()));
    // With 35 drawn and 32 spots, the round has 32 pieces; with no models it has none, and SetGame
    // then schedules the end itself.
    totalCount = std::min(totalCount, static_cast<int>(_positions.size()));
    if (Garbadge.empty()) totalCount = 0;
  }
  for (int i = 0; i < totalCount; ++i) {
    const auto& model =
        Garbadge[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(Garbadge.size())))];
    // Only the model is random: piece i takes spot i, so no list entry is used twice in a round.
    ws::GameObject* spot = _positions[static_cast<size_t>(i)].get();
    if (!model || !spot) continue;
    ws::GameObject* piece = scene().Instantiate(*model);
    piece->transform().SetPosition(spot->transform().position());
    piece->transform().SetLocalScale(ws::Vec3(kPieceScale));
    if (SMokeParticle) {
      ws::GameObject* smoke = scene().Instantiate(*SMokeParticle, &piece->transform());
      smoke->transform().SetLocalPosition(ws::Vec3(0.f));
    }
    _CurrentObjects.push_back(piece->ref());
  }
}

void CleaningGameManager::UpdateCount(ws::GameObject& piece) {
  ws::Collider* collider = piece.GetComponent<ws::Collider>();
  if (collider && !collider->enabled()) return;  // already on its way to the bag
  HapticManager::Instance()->lightImpact();
  // The disabled collider is the mark that this piece has been counted, which the check at the top
  // reads if it is touched again during its flight.
  if (collider) collider->SetEnabled(false);
  ++collectCount;
  std::erase_if(_CurrentObjects,
                [&piece](const ws::Ref<ws::GameObject>& r) { return !r || r.get() == &piece; });
  if (cleaningPoint) ws::tw::Move(piece, cleaningPoint->transform().position(), kFlySeconds);
  ws::tw::Scale(piece, 0.f, kFlySeconds);
  // The lifetime of 1 s outlasts the 0.3 s flight and shrink, so both tweens can finish before the
  // object goes.
  scene().Destroy(&piece, kPieceLifetime);
  if (ProgressBar && totalCount > 0) {
    // The tween holds its own reference to the bar and tests it at each use, so it does not depend
    // on this manager or on the bar outliving it.
    ws::Ref<ws::Image> bar = ProgressBar;
    const float to = static_cast<float>(collectCount) / static_cast<float>(totalCount);
    ws::tw::To<float>(
        bar, [bar] { return bar ? bar->fillAmount : 0.f; },
        [bar](float v) {
          if (bar) bar->fillAmount = v;
        },
        to, kBarSeconds);
  }
  // A threshold of 10 and 30 pieces give bags at 10, 20 and 30; the first test keeps a zero
  // threshold out of the modulo.
  if (cullectThreshold > 0 && collectCount % cullectThreshold == 0) ShowBag();
  if (collectCount >= totalCount) {
    StartReward();
    Invoke("EndGame", kEndDelay, [this] { EndGame(); });
  }
}

void CleaningGameManager::StartReward() {
  // A second start in mid-flash would save the flashing colour as the bar's own.
  if (reward_age_ >= 0.f) return;
  if (ProgressBar) bar_color_ = ProgressBar->color;
  reward_age_ = 0.f;
  SetActive(cleanBadge, true);
  ShowReward(0.f);
}

void CleaningGameManager::ShowReward(float age) {
  if (ws::GameObject* badge = cleanBadge.get()) {
    if (auto* rect = badge->GetComponent<ws::RectTransform>()) {
      const float t = std::min(age / kBadgePopSeconds, 1.f);
      // The first sine grows the badge and the second adds a bump that is zero at both ends: t =
      // 0.5 gives about 0.92, t = 0.75 about 1.12 and t = 1 exactly full size.
      const float swell = std::sin(t * kPi * 0.5f) * (1.f + kBadgeOvershoot * std::sin(t * kPi));
      rect->scale = ws::Vec2(swell);
    }
  }
  if (!ProgressBar) return;
  if (age >= kRewardSeconds) {
    ProgressBar->color = bar_color_;
    return;
  }
  // Runs from 0 to 1 and back three times in the second: white at 1/6 s, the bar's own colour
  // again at 1/3 s.
  const float flash = 0.5f - 0.5f * std::cos(2.f * kPi * kBarFlashes * age / kRewardSeconds);
  ProgressBar->color = glm::mix(bar_color_, kFlashColor, flash);
}

void CleaningGameManager::StopReward() {
  // bar_color_ holds a real colour only once StartReward has saved it, so it is written back only
  // while a reward runs.
  if (reward_age_ >= 0.f && ProgressBar) ProgressBar->color = bar_color_;
  reward_age_ = -1.f;
  SetActive(cleanBadge, false);
}

void CleaningGameManager::ShowBag() {
  ws::GameObject* bag = At(_gBag, fy);
  // Advances even when the bag is missing, so the next threshold asks for the next entry.
  ++fy;
  if (!bag) {
    ws::Log::Error("CleaningGameManager: no garbage bag " + std::to_string(fy - 1));
    return;
  }
  bag->SetActive(true);
  ws::tw::Scale(bag, kBagScale, kBagSeconds);
}

void CleaningGameManager::EndGame() {
  if (ws::ParticleSystem* effect = Clen.get()) {
    // Burst where the worker stands: the carriage is long and the end can be anywhere in it.
    if (player)
      effect->transform().SetPosition(player->transform().position() +
                                      ws::Vec3(0.f, kEffectHeight, 0.f));
    effect->Play();
  }
  // Counted from the last piece, EndGame comes at 1 s and waitD at 2.5 s, so the reward's one
  // second is over by then.
  Invoke("waitD", kLeaveDelay, [this] { waitD(); });
}

void CleaningGameManager::waitD() {
  StopReward();
  for (auto& bag : _gBag) {
    if (!bag) continue;
    // A tween still running would go on writing the scale after the reset to zero, from which the
    // bag grows next round.
    ws::tw::KillTweensOf(bag);
    bag->SetActive(false);
    bag->transform().SetLocalScale(ws::Vec3(0.f));
  }
  PlayerController* p = PlayerController::Instance();
  TrainOperationDetect* td = _trainDetect.get();
  // If the train is gone, an empty pose is passed and the train's own steps below are skipped, but
  // the rest of the clean-up still runs.
  minigame::BackToPlatform(player, td ? td->playerStandPose : ws::Ref<ws::GameObject>{}, _cfollow,
                           cleaningCamera);
  if (p) {
    SetActive(p->TicketTrans, true);
    SetActive(p->RollTrans, true);
  }
  if (td) {
    td->COmpleteProcess();
    td->isPassangerActive = true;
    td->isTrainReady = true;
  }
  if (TutorialRunning())
    if (TutorialManager* t = TutorialManager::Active()) t->CleaningDOne();
  GD::isStadyCam = false;
}

void CleaningGameManager::OffTutor() {
  SetActive(Tutor, false);
  if (panel) panel->raycastTarget = false;
}

void CleaningGameManager::Ontutor() { SetActive(Tutor, true); }
