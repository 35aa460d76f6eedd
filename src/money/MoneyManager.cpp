#include "money/MoneyManager.h"

#include <algorithm>

#include "core/GD.h"
#include "core/SoundManager.h"
#include "money/MoneyAnimation.h"
#include "money/NoteFlight.h"
#include "persistence/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

namespace {
constexpr const char* kCollectTimer = "AnimateMoney";
constexpr const char* kReseatTimer = "Rearrange";
}  // namespace

void MoneyManager::Start() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  if (!prefs.HasKey(ValueKey())) {
    prefs.SetInt(ValueKey(), 0);
    prefs.SetInt(CountKey(), 0);
  }
  moneyPos.clear();
  if (ws::GameObject* parent = MonyPosesParent.get())
    for (ws::Transform* slot : parent->transform().children())
      moneyPos.push_back(slot->gameObject().ref());

  moneyCount2 = std::max(0, prefs.GetInt(ValueKey(), 0));
  MonyCount = prefs.GetInt(CountKey(), 0);
  // The re-seat may fill every slot, so a stored count up to the slot count is sound.
  const int holdable = SlotCount();
  if (MonyCount < 0 || MonyCount > holdable) {
    ws::Log::Error("MoneyManager " + std::to_string(ID) + ": stored note count " +
                   std::to_string(MonyCount) + " does not fit the pile, keeping " +
                   std::to_string(std::clamp(MonyCount, 0, holdable)));
    MonyCount = std::clamp(MonyCount, 0, holdable);
  }
  ShowLabel();

  tempMCount = MonyCount;
  if (moneyCount2 <= 0 || MonyCount <= 0 || !Money) return;
  // Restored notes lie in their slots at once.
  for (int k = 0; k < tempMCount; ++k) {
    ws::GameObject* slot = moneyPos[static_cast<size_t>(k)].get();
    ws::GameObject* note =
        scene().Instantiate(*Money, transform().position(), ws::QuatIdentity(),
                            slot ? &slot->transform() : nullptr);
    if (!note) continue;
    note->transform().SetLocalPosition(ws::Vec3(0.f));
    note->transform().SetLocalScale(ws::Vec3(1.f));
    moTemp.push_back(note->ref());
  }
}

void MoneyManager::AddMoney(const ws::Vec3& transPOs, bool vip, bool isFromFlight, int count) {
  (void)vip;           // every unit is one note, whoever paid it
  (void)isFromFlight;
  for (int i = 0; i < count; ++i) {
    if (MonyCount < SlotCount() - kFreeSlots) {
      PlaceFlyingNote(transPOs);
      ++MonyCount;
    }
    AddValueUnit();  // a full pile still counts the unit
  }
}

void MoneyManager::PlaceFlyingNote(const ws::Vec3& from) {
  if (!Money) return;
  ws::GameObject* slot = moneyPos[static_cast<size_t>(MonyCount)].get();
  ws::GameObject* note = scene().Instantiate(*Money, from, ws::QuatIdentity());
  if (!note) return;
  if (slot) note->transform().SetParent(&slot->transform(), true);
  note->transform().SetLocalScale(ws::Vec3(1.f));
  ws::Ref<MoneyManager> self = ref<MoneyManager>();
  ws::Ref<ws::GameObject> landed = note->ref();
  const int round = round_;
  ws::tw::LocalJump(*note, ws::Vec3(0.f), kNoteJumpHeight, 1, kNoteJumpSeconds)
      .OnComplete([self, landed, round] {
        if (!self) return;
        if (self->round_ == round)
          self->moTemp.push_back(landed);
        else
          self->NoteReturned(landed);
      });
}

void MoneyManager::NoteReturned(ws::Ref<ws::GameObject> note) {
  // It lies on the pile (the next collection takes it) but is not on the label until it is
  // re-seated: by the re-seat when one is due, else now.
  moTemp.push_back(note);
  if (reseat_pending_)
    uncounted_.push_back(std::move(note));
  else
    SeatReturned(note);
}

void MoneyManager::SeatReturned(const ws::Ref<ws::GameObject>& n) {
  ws::GameObject* note = n.get();
  if (!note) return;
  if (MonyCount < SlotCount()) {
    if (ws::GameObject* slot = moneyPos[static_cast<size_t>(MonyCount)].get())
      note->transform().SetParent(&slot->transform(), false);
    note->transform().SetLocalPosition(ws::Vec3(0.f));
    ++MonyCount;
  } else {
    std::erase(moTemp, n);
    ws::tw::KillTweensOf(note);
    note->scene().Destroy(note);
  }
  AddValueUnit();
}

void MoneyManager::ScheduleReseat() {
  CancelInvoke(kReseatTimer);
  reseat_pending_ = true;
  Invoke(kReseatTimer, kReseatSeconds, [this] { Rearrange(); });
}

void MoneyManager::PlayerEntered() {
  player_on_pile_ = true;
  AnimateMoney();
}

void MoneyManager::PlayerLeft() { player_on_pile_ = false; }

void MoneyManager::AnimateMoney() {
  std::erase_if(moTemp, [](const ws::Ref<ws::GameObject>& n) { return !n; });
  // Notes that came back since the last collection fly too, a coin each; they were never on
  // the label, so the re-seat no longer owes them.
  uncounted_.clear();
  // A look at a pile that was already empty (the player standing on it) changes nothing to save.
  const bool collected = !moTemp.empty() || MonyCount != 0 || moneyCount2 != 0;
  if (!moTemp.empty()) {
    ws::Haptics::Impact(ws::HapticImpact::kHeavy);
    SoundManager::Instance()->playMoneCollectionSound();
  }
  for (const ws::Ref<ws::GameObject>& n : moTemp) {
    ws::GameObject* note = n.get();
    note->transform().SetParent(nullptr, true);
    MoneyAnimation* flight = note->GetComponent<MoneyAnimation>();
    if (!flight) flight = note->AddComponent<MoneyAnimation>();
    flight->aniateCoin(&transform());
  }
  // The label is paid in full: each landed note pays its coin on arrival, notes still in the air
  // come back as value through the re-seat, and the value no note stands for (a full pile's
  // overflow) is paid now.
  money::Pay(moneyCount2 - MonyCount);
  ++round_;
  MonyCount = 0;
  moneyCount2 = 0;
  ShowLabel();
  moTemp.clear();
  Persist();
  if (collected) DataManager::Instance()->SaveSoon();  // the save keeps up with the emptied pile
  ScheduleReseat();
  if (player_on_pile_) {
    // One pending collection at a time keeps the rhythm at one per half second.
    CancelInvoke(kCollectTimer);
    Invoke(kCollectTimer, kRecollectSeconds, [this] { AnimateMoney(); });
  }
}

void MoneyManager::Rearrange() {
  // Notes that were in the air at the collection and have landed since move to the front slots
  // and count again. One that finds no free slot leaves the pile, its value kept.
  reseat_pending_ = false;
  std::vector<ws::Ref<ws::GameObject>> landed;
  landed.swap(uncounted_);
  for (const ws::Ref<ws::GameObject>& n : landed) SeatReturned(n);
}

void MoneyManager::AddVipMoy(ws::Transform* from) {
  StartRoutine(VipBurst(from ? from->gameObject().ref() : gameObject().ref()));
}

ws::Routine MoneyManager::VipBurst(ws::Ref<ws::GameObject> from) {
  for (int round = 0; round < kBurstUnits; ++round) {
    if (MonyCount < SlotCount() - kBurstFreeSlots) {
      ws::Vec3 at = from ? from->transform().position() : transform().position();
      PlaceFlyingNote(at);
      ++MonyCount;
      AddValueUnit();
      co_await ws::WaitForSeconds{kBurstStep};
    } else {
      AddValueUnit();
      co_await ws::NextFrame{};
    }
  }
}

void MoneyManager::collectAllMoney() {
  for (const ws::Ref<ws::GameObject>& n : moTemp)
    if (ws::GameObject* note = n.get()) note->scene().Destroy(note);
  ++round_;
  MonyCount = 0;
  if (PlayerController* player = PlayerController::Instance())
    player->coin(player->coin() + moneyCount2);
  moneyCount2 = 0;
  ShowLabel();
  moTemp.clear();
  Persist();
  DataManager::Instance()->SaveSoon();  // the save keeps up with the emptied pile
  ScheduleReseat();
}

void MoneyManager::AddValueUnit() {
  ++moneyCount2;
  ShowLabel();
  Persist();
}

void MoneyManager::Persist() {
  ws::PreferenceStore& prefs = ws::Services::Prefs();
  prefs.SetInt(ValueKey(), moneyCount2);
  prefs.SetInt(CountKey(), MonyCount);
}

void MoneyManager::ShowLabel() {
  if (mText) mText->text = GD::KFormator(static_cast<float>(moneyCount2));
}
