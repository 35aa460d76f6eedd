// Boarding: once the platform's train is ready, the seat controllers send the
// passengers on their seats to the train's doors, one per run of "ChekForSpace".
#include <algorithm>

#include "passengers/AI.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace {

// The train takes passengers once its operation zone says so.
bool TrainReady(const ws::Ref<TrainOperationDetect>& tod) { return tod && tod->isTrainReady; }

// Passengers who left the station meanwhile cannot board; they are dropped, not counted.
void DropGone(std::vector<ws::Ref<AI>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const ws::Ref<AI>& r) { return !r; }),
             list.end());
}

// The train's room decides how many go: its quota less those aboard and on the way.
bool TrainHasRoom(const ws::Ref<TrainManager>& train) { return train && train->BoardingRoom() > 0; }

// The first passenger of `list` leaves it for `train`.
void BoardFirst(std::vector<ws::Ref<AI>>& list, TrainManager* train) {
  ws::Ref<AI> first = list.front();
  list.erase(list.begin());
  train->SendAboard(*first);
  first->GOOutOffGate(train);
}

}  // namespace

void PlatformSeatController::Start() {
  InvokeRepeating("ChekForSpace", kBoardFirst, kBoardPeriod, [this] { ChekForSpace(); });
}

void PlatformSeatController::ChekForSpace() {
  if (!isLeft) return;  // a right-hand controller boards this platform's passengers
  DropGone(_AIs);
  if (_AIs.empty() || !TrainReady(TOD) || !TrainHasRoom(_trainManager)) return;
  ++_bordingCount;
  BoardFirst(_AIs, _trainManager.get());
}

void PlatFormSeatControllerRight::Start() {
  InvokeRepeating("ChekForSpace", kBoardFirst, kBoardPeriod, [this] { ChekForSpace(); });
}

void PlatFormSeatControllerRight::ChekForSpace() {
  PlatformSeatController* seats = _PSC.get();
  if (!seats) return;
  DropGone(seats->_AIs);
  if (seats->_AIs.empty() || !TrainReady(TOD) || !TrainHasRoom(_trainManager)) return;
  ++_bordingCount;
  BoardFirst(seats->_AIs, _trainManager.get());
}
