/*
 * Runs the pads that sell station upgrades, from standing on one to the saved and applied new
 * level. Entry starts a wait, the wait lets the bar fill, and a full bar opens the popup through
 * OnUI; the popup's answer comes back to UpdateValues, which raises, charges, saves and hides the
 * pad. UpgradePad holds this common flow, while StationUpgradePad supplies the record and station,
 * and PadKind what differs by record type. A pad takes nobody until SetData has given it a record.
 */
#include "upgrades/UpgradePads.h"

#include <algorithm>
#include <string>

#include "core/Events.h"
#include "core/HapticManager.h"
#include "core/Tags.h"
#include "persistence/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "progression/StarController.h"
#include "progression/UnlockUpgradeManager.h"
#include "services/EventManager.h"
#include "stations/GateCounter.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"
#include "upgrades/UpgradeUIController.h"

// One tally for all pads, created on first use and kept in memory only; UpdateValues adds to its
// money or ad count.
UpgradePad::Purchases& UpgradePad::purchases() {
  static Purchases counts;
  return counts;
}

// Gives the price of the step after the current level: at capacityLevel 0 it reads entry 1 of the
// list. Minus one means there is no record, no data manager or no such entry.
int UpgradePad::Price() const {
  if (!HasRecord()) return -1;
  DataManager* data = DataManager::Find();
  const int index = Levels().capacityLevel + 1;
  if (!data || index < 0 || index >= static_cast<int>(data->AllUpdateCost.size())) return -1;
  return data->AllUpdateCost[static_cast<size_t>(index)];
}

bool UpgradePad::CanUpgrade() const {
  if (!HasRecord()) return false;
  const int level = Levels().capacityLevel;
  // A price of 0 still counts as for sale; only the -1 from Price() rules the step out.
  return level >= 0 && level < kTopLevel && Price() >= 0;
}

// ---- Shown and hidden ----

void UpgradePad::OnEnable() {
  ScaleMarker(1.f, false);
  // Registered under this pad's pointer, the key OnDisable and OnDestroy remove it by. It comes
  // before the first check because that check may switch the pad off again.
  Events::OnUPdateUI.Add([this] { ChekForOn(); }, this);
  ChekForOn();
}

void UpgradePad::OnDisable() {
  SetFill(0.f);
  ScaleMarker(1.f, false);
  isdicrese = false;
  isUnload = false;
  Events::OnUPdateUI.Remove(this);
}

void UpgradePad::OnDestroy() {
  Events::OnUPdateUI.Remove(this);
  Listed<UpgradePad>::OnDestroy();
}

void UpgradePad::ChekForOn() {
  if (!HasRecord()) {
    // A found save is handed out a moment after start: until then the pad shows but takes nobody.
    if (ws::Collider* trigger = MyCollider.get()) trigger->SetEnabled(false);
    return;
  }
  if (!CanUpgrade()) {
    // Nothing left to buy here (the top level, or no price for the next step): the pad
    // stays away rather than offer a level the station does not have.
    if (Levels().capacityLevel < kTopLevel)
      ws::Log::Info("UpgradePad of " + StationName() + ": no price for level " +
                    std::to_string(Levels().capacityLevel + 1) + ", the pad stays away");
    gameObject().SetActive(false);
    return;
  }
  if (ws::Collider* trigger = MyCollider.get()) trigger->SetEnabled(true);
  // The label reads SpeedLevel while the price goes by capacityLevel; RaiseRecord moves the two
  // together.
  if (ws::Text* label = LevelText.get()) label->text = std::to_string(Levels().SpeedLevel + kShownLevelBase);
}

// ---- Standing on the pad ----

void UpgradePad::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  ScaleMarker(kMarkerGrown, true);
  isdicrese = true;
  // Restarts the wait on each entry, so only one can be pending.
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(EntryWait());
}

ws::Routine UpgradePad::EntryWait() {
  co_await ws::WaitForSeconds{EntryWaitSeconds()};
  HapticManager::Instance()->lightImpact();
  // From here on OnTriggerStay may fill the bar; the length of the wait comes from the pad's kind.
  isUnload = true;
}

void UpgradePad::OnTriggerStay(ws::Collider& other) {
  if (!isdicrese || !isUnload || !other.CompareTag(tags::kPlayer)) return;
  // A usual pad adds 0.02 a step, about 50 steps to full; the ticket generator's adds 0.025, about
  // 40.
  SetFill(fill_ + FillPerStep());
  if (fill_ < 1.f) return;
  // Cleared before OnUI, so the popup opens once per visit and not on every step spent on a full
  // pad.
  isUnload = false;
  HapticManager::Instance()->HeavyImpect();
  OnUI();
}

void UpgradePad::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  ScaleMarker(1.f, true);
  // Without this, a wait that ends after the player has left would set isUnload with nobody on the
  // pad.
  if (wait_) StopRoutine(wait_);
  wait_ = {};
  isdicrese = false;
  isUnload = false;
  SetFill(0.f);
}

void UpgradePad::SetFill(float value) {
  // The level is kept in fill_ and not read back from the image, so a pad without a bar still
  // fills and opens its popup.
  fill_ = std::clamp(value, 0.f, 1.f);
  if (ws::Image* bar = fillImage.get()) bar->fillAmount = fill_;
}

void UpgradePad::ScaleMarker(float scale, bool tween) {
  ws::GameObject* marker = Indicator.get();
  if (!marker) return;
  if (tween)
    ws::tw::Scale(*marker, scale, kMarkerSeconds);
  else
    marker->transform().SetLocalScale(ws::Vec3(scale));
}

// ---- Buying ----

void UpgradePad::OnUI() {
  OnPopupOpened();
  if (!CanUpgrade()) {
    ChekForOn();
    return;
  }
  UpgradeUIController* popup = UpgradeUIController::Find();
  if (!popup) {
    ws::Log::Error("UpgradePad of " + StationName() + ": the scene has no upgrade popup");
    return;
  }
  // The popup may answer after the pad is gone; the reference then yields null and the answer does
  // nothing.
  ws::Ref<UpgradePad> self = ref<UpgradePad>();
  // The price passed here isn't the one charged: UpdateValues reads Price() again when the answer
  // arrives.
  popup->SetUIUpgradeUI(PopupType(), Price(),
                        [self](bool isSp) {
                          if (UpgradePad* pad = self.get()) pad->UpdateValues(isSp);
                        },
                        this);
}

void UpgradePad::UpdateValues(bool isSp) {
  // A late reward, or a tap on a popup left open after the level was reached, buys nothing.
  if (!CanUpgrade()) return;
  // Must be read before RaiseRecord, since Price() follows the level: going from level 0 to 1
  // costs entry 1, but after the raise it would return entry 2. An ad costs 0.
  const int price = isSp ? 0 : Price();
  PlayerController* player = PlayerController::Find();
  // Only a money purchase needs a player and enough coins; an ad goes through without either.
  if (!isSp && (!player || player->coin() < price)) {
    ws::Log::Info("UpgradePad of " + StationName() + ": " + std::to_string(price) + " is more than the player holds");
    return;
  }
  HapticManager::Instance()->mediumImpect();
  // Comes before UpdateData, which saves the record and passes it to the station and so needs the
  // new level in it.
  RaiseRecord(isSp);
  if (StarController* stars = StarController::instance.get()) stars->StarGenerate(StarsFor(isSp));
  ++(isSp ? purchases().ad : purchases().money);
  ws::Log::Info("UpgradePad: " + StationName() + " to level " + std::to_string(Levels().capacityLevel) +
                (isSp ? " (ad)" : " for " + std::to_string(price)));
  UpdateData(price);
  // Kinds that belong to the unlock sequence report the step to the keeper of their side; the
  // ticket generator's pad skips this.
  if (StepsSequence()) {
    if (isRightSIde) {
      if (auto* keeper = UnlockUpgradeManager_RIght::Find()) keeper->IncreseCount();
    } else if (auto* keeper = UnlockUpgradeManager::Find()) {
      keeper->IncreseCount();
    }
  }
  AfterStep(isSp);
}

// Charges, saves, updates the station and puts the pad away, in that order. A negative `val`
// counts as 0, and the purse stops at 0: 100 coins less 150 leaves 0.
void UpgradePad::UpdateData(int val) {
  if (PlayerController* player = PlayerController::Find())
    player->coin(std::max(0, player->coin() - std::max(0, val)));
  SaveRecord();
  StationCall();
  SetFill(0.f);  // a pad shown again starts from an empty bar
  isUnload = false;
  gameObject().SetActive(false);
}

// Puts the marker back to its normal size without a tween and lets the pad detect the player
// again. The bar and the wait are left to OnTriggerExit.
void UpgradePad::CloseBtn() {
  ScaleMarker(1.f, false);
  if (ws::Collider* trigger = MyCollider.get()) trigger->SetEnabled(true);
}

// ---- The members ----

namespace {

constexpr float kGeneratorWaitSeconds = 0.05f;  // the generator's pad starts filling at once
constexpr float kGeneratorFillPerStep = 0.025f;
constexpr const char* kGeneratorUpgradeEvent = "environment_upgrade";

// Each member's differences: its popup page, the data manager's save call, the station's load
// and upgrade calls, and the few literals of its row.
template <class VO>
struct PadKind;

// The usual row: 0.6 s, 0.02 a step, 2 stars for an ad and 1 for money, a sequence step.
struct UsualPad {
  // A specialisation replaces one of these defaults by declaring the same name, which hides it;
  // the choice is made at compile time through PadKind<VO>. kPopup and Save have no default, so
  // every kind has to bring its own.
  static constexpr float kWait = UpgradePad::kEntryWaitSeconds;
  static constexpr float kFill = UpgradePad::kFillPerStep;
  static constexpr bool kSequence = true;
  static int Stars(const UpgradePad&, bool isSp) { return isSp ? 2 : 1; }
  static void Opened(UpgradePad&) {}
  static void After(bool) {}
  // Load passes false and Upgrade true, which is the only difference between restoring a level and
  // buying one for the usual stations.
  template <class Station, class VO>
  static void Load(Station& s, const VO& r) { s.SetMachins(r, false); }
  template <class Station, class VO>
  static void Upgrade(Station& s, const VO& r) { s.SetMachins(r, true); }
};

// The train: its model picked directly at load, a drive-out and drive-in on every step.
template <>
struct PadKind<TrainVO> : UsualPad {
  static constexpr int kPopup = 1;
  static void Save(const TrainVO& r) { DataManager::Instance()->UpdateTrainData(r); }
  static void Load(TrainManager& t, const TrainVO& r) { t.SetdDirect(r, false); }
  static void Upgrade(TrainManager& t, const TrainVO& r) { t.SetTrains(r, true); }
};

// The ticket desk: its stars also come each time its bar fills and the popup opens.
template <>
struct PadKind<TMUpgradeVO> : UsualPad {
  static constexpr int kPopup = 2;
  static void Save(const TMUpgradeVO& r) { DataManager::Instance()->UpdateTMData(r); }
  static void Opened(UpgradePad& pad) {
    // These are separate from the stars UpdateValues gives for the purchase itself; a starCount of
    // 0 gives none on opening.
    if (StarController* stars = StarController::instance.get(); stars && pad.starCount > 0)
      stars->StarGenerate(pad.starCount);
  }
};

// The security machine keeps all the usual values and adds just its page and its save call.
template <>
struct PadKind<SMUpgradeVO> : UsualPad {
  static constexpr int kPopup = 4;
  static void Save(const SMUpgradeVO& r) { DataManager::Instance()->UpdateSecurityUData(r); }
};

// The gate counter's pad, also with the usual timing, stars and sequence step.
template <>
struct PadKind<TGUpgradeVO> : UsualPad {
  static constexpr int kPopup = 3;
  static void Save(const TGUpgradeVO& r) { DataManager::Instance()->UpdateTrainGateUData(r); }
};

// The ticket generator: a quicker bar, its own stars, no sequence step, and its analytics.
template <>
struct PadKind<TicketGUpgradeVO> : UsualPad {
  static constexpr int kPopup = 5;
  static constexpr float kWait = kGeneratorWaitSeconds;
  static constexpr float kFill = kGeneratorFillPerStep;
  static constexpr bool kSequence = false;
  // The scene's starCount applies whether the step was paid by money or by ad.
  static int Stars(const UpgradePad& pad, bool) { return pad.starCount; }
  static void Save(const TicketGUpgradeVO& r) { DataManager::Instance()->UpdateTicketGeneratorUData(r); }
  static void After(bool isSp) {
    const std::string kind = isSp ? "rewared_video" : "money";
    EventManager* events = EventManager::Instance();
    if (!events) return;
    // The way of paying is sent twice: as the end of this event's name, such as
    // environment_upgrade:ticket_generator:money, and as the upgrade_type property below.
    events->DesignEvent("environment_upgrade:ticket_generator:" + kind);
    events->AttributionEvent(kGeneratorUpgradeEvent,
                             {{"upgrade_property", "ticket_generator"}, {"upgrade_type", kind}});
  }
};

}  // namespace

// Takes over the record and brings the station to its level. The pointer is shared, so later
// raises show to every other holder of the record. A null record is ignored and the current one
// stays.
template <class VO, class Station>
void StationUpgradePad<VO, Station>::SetData(std::shared_ptr<VO> record) {
  if (!record) return;
  _gateTicketChecker = std::move(record);
  LoadCall();
  // The save arrives a moment after start, when the pad may already show: a record at the top
  // level puts it away.
  if (gameObject().activeInHierarchy()) ChekForOn();
}

template <class VO, class Station>
std::string StationUpgradePad<VO, Station>::StationName() const {
  const Station* station = TM.get();
  return station ? station->name() : std::string();
}

template <class VO, class Station>
UpgradeLevels StationUpgradePad<VO, Station>::Levels() const {
  // Without a record the levels are the defaults, which say nothing about the station; the callers
  // that decide on a sale check HasRecord first.
  if (!_gateTicketChecker) return {};
  return {_gateTicketChecker->capacityLevel, _gateTicketChecker->SpeedLevel, _gateTicketChecker->isSpecial};
}

template <class VO, class Station>
void StationUpgradePad<VO, Station>::RaiseRecord(bool isSp) {
  if (!_gateTicketChecker) return;
  // Remembers how the latest step was paid, so a money step after an ad step sets it back to
  // false.
  _gateTicketChecker->isSpecial = isSp;
  ++_gateTicketChecker->capacityLevel;  // both levels rise together on every step
  ++_gateTicketChecker->SpeedLevel;
}

// Needs a record, since it dereferences it unchecked; SetData calls it right after storing one.
template <class VO, class Station>
void StationUpgradePad<VO, Station>::LoadCall() {
  if (Station* station = TM.get()) PadKind<VO>::Load(*station, *_gateTicketChecker);
}

template <class VO, class Station>
void StationUpgradePad<VO, Station>::StationCall() {
  if (Station* station = TM.get(); station && _gateTicketChecker) PadKind<VO>::Upgrade(*station, *_gateTicketChecker);
}

template <class VO, class Station>
void StationUpgradePad<VO, Station>::SaveRecord() {
  if (_gateTicketChecker) PadKind<VO>::Save(*_gateTicketChecker);
}

// This and the functions below pass the questions of the common flow on to PadKind<VO>, so
// UpgradePad needs no knowledge of record types.
template <class VO, class Station>
int StationUpgradePad<VO, Station>::PopupType() const {
  return PadKind<VO>::kPopup;
}
template <class VO, class Station>
int StationUpgradePad<VO, Station>::StarsFor(bool isSp) const {
  return PadKind<VO>::Stars(*this, isSp);
}
template <class VO, class Station>
float StationUpgradePad<VO, Station>::EntryWaitSeconds() const {
  return PadKind<VO>::kWait;
}
template <class VO, class Station>
float StationUpgradePad<VO, Station>::FillPerStep() const {
  return PadKind<VO>::kFill;
}
template <class VO, class Station>
bool StationUpgradePad<VO, Station>::StepsSequence() const {
  return PadKind<VO>::kSequence;
}
template <class VO, class Station>
void StationUpgradePad<VO, Station>::OnPopupOpened() {
  PadKind<VO>::Opened(*this);
}
template <class VO, class Station>
void StationUpgradePad<VO, Station>::AfterStep(bool isSp) {
  PadKind<VO>::After(isSp);
}

// The template bodies are in a .cpp, so each pairing used elsewhere must be instantiated here or
// it won't link. A new kind of pad needs a PadKind specialisation as well as a line in this list.
template class StationUpgradePad<TrainVO, TrainManager>;
template class StationUpgradePad<TMUpgradeVO, TicketMachine>;
template class StationUpgradePad<SMUpgradeVO, SecurityMachine>;
template class StationUpgradePad<TicketGUpgradeVO, TicketGenerator>;
template class StationUpgradePad<TGUpgradeVO, GateCounter>;
