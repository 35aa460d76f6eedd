/*
 * Keeps a platform's seats beside its passenger list and shows the full sign from the two sizes.
 * AI::GOTOPlatform updates both sides: it adds the passenger here and takes the seat itself.
 */
#include "passengers/PlatformSeatController.h"

#include "passengers/AI.h"
#include "passengers/PassengerLists.h"
#include "passengers/SeatVO.h"

void PlatformSeatController::OnUpdate() {
  // With no seats, 0 >= 0 would light the full sign.
  if (SeatVos.empty()) return;
  if (ws::GameObject* sign = FullImage.get()) sign->SetActive(passengers::CountAlive(_AIs) >= SeatVos.size());
}

void PlatformSeatController::AddVos(const std::vector<ws::Ref<SeatVO>>& seats) {
  SeatVos.insert(SeatVos.end(), seats.begin(), seats.end());
}

SeatVO* PlatformSeatController::GetEmptySpace() const { return passengers::FirstFree(SeatVos); }

// Duplicates are not filtered: a passenger added twice counts twice, and RemoveAI drops one entry.
void PlatformSeatController::AddAI(AI* passenger) {
  if (passenger) _AIs.push_back(passenger->ref<AI>());
}

void PlatformSeatController::RemoveAI(AI* passenger) { passengers::RemoveFirst(_AIs, passenger); }

// A passenger destroyed on its way (without RemoveAI) holds no place.
bool PlatformSeatController::ChekAreaSpace() const { return passengers::CountAlive(_AIs) < SeatVos.size(); }

bool PlatformSeatController::ChekChairsUnlock() const { return !SeatVos.empty(); }
