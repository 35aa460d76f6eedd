#include "passengers/SeatAreaManager.h"

#include <vector>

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

bool SeatAreaManager::TakesBuyers() const { return coffeeOpen_ && GetEmptySpace() != nullptr; }

namespace {
AI* FirstWith(const std::vector<ws::Ref<AI>>& list, bool fed) {
  for (const ws::Ref<AI>& r : list)
    if (AI* ai = r.get(); ai && ai->isCoffe == fed) return ai;
  return nullptr;
}
}  // namespace

AI* SeatAreaManager::FirstHungry() const { return FirstWith(_AIs, false); }
AI* SeatAreaManager::FirstFed() const { return FirstWith(_AIs, true); }

void SeatAreaManager::SendToSecurity(AI* passenger) {
  if (!passenger) return;
  RemoveAI(passenger);
  passenger->FreeHeldSeat();
  passenger->JoinSecurityWaiting();
}

void SeatAreaManager::ChekForSpace() {
  // Each passenger is sent on once, and leaves the list as it goes: a fed one while no gate is
  // open to take it, anyone who has waited too long for the coffee counter or a gate.
  std::erase_if(_AIs, [](const ws::Ref<AI>& r) { return !r.get(); });
  std::vector<AI*> leaving;
  for (const ws::Ref<AI>& r : _AIs) {
    AI* ai = r.get();
    if ((ai->isCoffe && !gatesOpen_) || ai->BranchWait() > longestWait) leaving.push_back(ai);
  }
  for (AI* ai : leaving) SendToSecurity(ai);
}
