/*
 * Connects each role's pad to its station and to its saved list. HireRole drives these overrides:
 * a loaded record goes straight to StationCall, while a payment goes through UpdateData, which
 * saves first and reaches StationCall when the walk ends. The runner's pad replaces that path with
 * one that has no walk, and the gate's pad adds a live fill image. A missing station or data
 * manager turns the call into a no-op.
 */
#include "staff/HireRoles.h"

#include "core/Events.h"
#include "persistence/DataManager.h"
#include "progression/UnlockUpgradeManager.h"
#include "stations/GateCounter.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"

namespace {

DataManager* Data() { return DataManager::Find(); }

}  // namespace

// ---- the desk's cashier ----

void TicketChecker::StationCall() {
  // Also runs when a record is loaded, hired or not, so the desk receives records whose isBought
  // is still false.
  if (TicketMachine* desk = CIP.get()) desk->InsilizeCashierValues(*_gateTicketChecker);
}

void TicketChecker::SaveRecord() {
  if (DataManager* data = Data()) data->UpdateTIcketCheckerData(*_gateTicketChecker);
}

// ---- the security checker ----

void SecurityChecker::StationCall() {
  if (SecurityMachine* machine = CIP.get()) machine->InsilizeValues(*_gateTicketChecker);
}

void SecurityChecker::SaveRecord() {
  if (DataManager* data = Data()) data->UpdateSCData(*_gateTicketChecker);
}

// ---- the gate checker ----

void GateTicketChecker::StationCall() {
  if (GateCounter* gate = CIP.get()) gate->InsilizeValues(*_gateTicketChecker);
}

void GateTicketChecker::SaveRecord() {
  if (DataManager* data = Data()) data->UpdateGateTCData(*_gateTicketChecker);
}

void GateTicketChecker::OnEnable() {
  HirePad::OnEnable();
  // The look on enabling may put the pad away again (hired, or hiring not open yet): a hidden
  // pad does not listen, and starts to when it shows.
  if (!gameObject().activeInHierarchy()) return;
  // While it shows, the pad looks again whenever the player's money rises.
  ws::Ref<GateTicketChecker> self = ref<GateTicketChecker>();
  Events::OnUPdateUI.Add(
      [self] {
        if (GateTicketChecker* pad = self.get()) pad->ChekForOn();
      },
      this);
  // Must follow the base OnEnable, which loads both the price and the amount owed that the share
  // is worked out from.
  ShowPaidShare();
}

void GateTicketChecker::OnDisable() { Events::OnUPdateUI.Remove(this); }

void GateTicketChecker::OnTriggerStay(ws::Collider& other) {
  // The base takes the coin first, so the share drawn next already includes it.
  HirePad::OnTriggerStay(other);
  ShowPaidShare();
}

void GateTicketChecker::OnTriggerExit(ws::Collider& other) {
  HirePad::OnTriggerExit(other);
  // Only the picture empties; the next step on the pad redraws it from the amount still owed.
  if (ws::Image* fill = fillImage.get()) fill->fillAmount = 0.f;
}

void GateTicketChecker::ShowPaidShare() {
  ws::Image* fill = fillImage.get();
  if (!fill || UnlockCount <= 0) return;
  // With a price of 120 and 30 still owed the fill is 1 - 30/120 = 0.75. The check above keeps a
  // zero price out of the division.
  fill->fillAmount = 1.f - static_cast<float>(Count()) / static_cast<float>(UnlockCount);
}

// ---- the train cleaner ----

void TrainCleaner::StationCall() {
  if (TrainManager* train = CIP.get()) train->SetClenner(*_gateTicketChecker);
}

void TrainCleaner::SaveRecord() {
  if (DataManager* data = Data()) data->UpdateCleanerdata(*_gateTicketChecker);
}

void TrainCleaner::AfterPaid() {
  if (!isIncrese2) return;
  if (UnlockUpgradeManager_RIght* keeper = UnlockUpgradeManager_RIght::Find()) keeper->UnlockCOunt();
}

// ---- the desk's ticket runner ----

bool TicketFiller::CanServe() const {
  const TicketMachine* desk = CIP.get();
  return desk && desk->AITicketer;
}

void TicketFiller::StationCall() {
  TicketMachine* desk = CIP.get();
  // Loading a record also comes here, and an unhired one must not bring a runner to the desk.
  if (!desk || !_gateTicketChecker->isBought) return;
  ws::GameObject* worker = Worker();
  desk->InsilizeValues(_gateTicketChecker, worker ? &worker->transform() : &transform(), false);
}

void TicketFiller::SaveRecord() {
  if (DataManager* data = Data()) data->UpdateTFData(*_gateTicketChecker);
}

void TicketFiller::BeforeHire() {
  // Hidden, not destroyed: StationCall still reads the figure's transform as the runner's starting
  // place.
  if (ws::GameObject* worker = Worker()) worker->SetActive(false);
}

void TicketFiller::UpdateData(bool isUpdateVal) {
  SaveRecord();
  if (isUpdateVal) {
    if (TicketMachine* desk = CIP.get()) desk->InsilizeValues(_gateTicketChecker, nullptr, true);
    return;
  }
  StationCall();
}
