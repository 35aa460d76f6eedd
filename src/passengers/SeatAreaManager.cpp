#include "passengers/SeatAreaManager.h"

#include "passengers/AI.h"
#include "passengers/PassengerLists.h"
#include "passengers/SeatVO.h"

void SeatAreaManager::Start() {
  InvokeRepeating("ChekForSpace", kCheckFirst, kCheckPeriod, [this] { ChekForSpace(); });
}

void SeatAreaManager::AddVos(const std::vector<ws::Ref<SeatVO>>& seats) {
  SeatVos.insert(SeatVos.end(), seats.begin(), seats.end());
}

SeatVO* SeatAreaManager::GetEmptySpace() const { return passengers::FirstFree(SeatVos); }

void SeatAreaManager::AddAI(AI* passenger) {
  if (passenger) _AIs.push_back(passenger->ref<AI>());
}

void SeatAreaManager::RemoveAI(AI* passenger) { passengers::RemoveFirst(_AIs, passenger); }

void SeatAreaManager::ChekForSpace() {
  // FIXME: every run sends everyone in the seat area to the security waiting area again,
  // without taking them off this list; only a coffee or gate line takes them off.
  std::vector<ws::Ref<AI>> list = _AIs;
  for (const ws::Ref<AI>& r : list)
    if (AI* ai = r.get()) ai->GOTOSecurity(ws::Ref<ws::GameObject>(), true);
}
