/*
 * Handles laying one coffee table again after a guest. A seat reports a departure through
 * UpdateData, which unlays the table and shows the bar. The player's stay in the trigger then
 * fills CountVal until Lay tidies the seats and hands the table back to the shop. Stay counts
 * nothing until the wait begun on entry has ended, and leaving or switching off discards the
 * progress.
 */
#include "stations/CTableController.h"

#include "core/GD.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"
#include "stations/StationKit.h"

void CTableController::Start() {
  // Each seat needs this link, since its Leave reports back through it.
  for (const ws::Ref<CTableVO>& seat : _cTableVOs)
    if (CTableVO* s = seat.get()) s->_CtableCOntroller = ref<CTableController>();
  isTableSet = true;
  stations::SetActive(UiComponent, false);
  if (CoffeeShopManager* shop = CoffeeShopManager::instance.get())
    shop->AddTable(this);
  else
    ws::Log::Error("coffee table " + gameObject().name + " found no coffee counter to join");
}

CTableVO* CTableController::GetSeat() const {
  if (_cTableVOs.empty()) return nullptr;
  // The top is excluded: four seats draw 0 to 3.
  return _cTableVOs[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(_cTableVOs.size())))].get();
}

void CTableController::UpdateData() {
  // A guest leaves every seat untidy (sitting down clears isNotProper), so the table always
  // needs laying again after one.
  bool any_untidy = false;
  for (const ws::Ref<CTableVO>& seat : _cTableVOs)
    if (const CTableVO* s = seat.get(); s && !s->isNotProper) any_untidy = true;
  if (any_untidy) {
    isTableSet = false;
    stations::SetActive(UiComponent, true);
    if (ws::Image* fill = FillImage.get()) fill->fillAmount = 0.f;
  } else {
    isTableSet = true;
  }
}

void CTableController::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  StopRoutine(unload_);
  unload_ = StartRoutine(Unload());
}

ws::Routine CTableController::Unload() {
  co_await ws::WaitForSeconds{kUnloadWait};
  isUnload = true;
}

void CTableController::OnTriggerStay(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag) || !isUnload || isTableSet) return;
  // The time grows with the square of pickUpTime: at 1, steps of 0.02 take about 50 calls; at 2,
  // steps of 0.01 towards 2 take about 200.
  CountVal += kResetStep / GD::pickUpTime;
  if (ws::Image* fill = FillImage.get()) fill->fillAmount = CountVal / GD::pickUpTime;
  if (CountVal < GD::pickUpTime - stations::kMeterSlack) return;
  // Only a fresh entry raises this again, so the next reset needs the player to step out and back
  // in.
  isUnload = false;
  stations::SetActive(UiComponent, false);
  CountVal = 0.f;
  Lay();
}

void CTableController::Lay() {
  for (const ws::Ref<CTableVO>& seat : _cTableVOs)
    if (CTableVO* s = seat.get()) s->ResetChair();
  isTableSet = true;
  if (CoffeeShopManager* shop = CoffeeShopManager::instance.get()) {
    shop->TableReady(this);
    ++shop->tally.tables_reset;
  }
}

void CTableController::OnTriggerExit(ws::Collider& other) {
  if (!other.CompareTag(stations::kPlayerTag)) return;
  // A wait left running would raise isUnload after the player had gone.
  StopRoutine(unload_);
  isUnload = false;
  CountVal = 0.f;
  if (ws::Image* fill = FillImage.get()) fill->fillAmount = 0.f;
}

// Switched off with the player inside it gets no leave; it stops as if it had one.
void CTableController::OnDisable() {
  isUnload = false;
  CountVal = 0.f;
  BaseTimingClass::OnDisable();
}
