// The passenger and the train: walking to a door, and being counted aboard.
#include "passengers/AI.h"
#include "passengers/SeatVO.h"

namespace {
// FIXME: the train cycle is not in the station yet. Then: a door drawn by
// train->getTrainPostions(), the train kept in _TrainManager, and train->updateAICOunt()
// in ReportBoarded.
ws::GameObject* DoorOf(TrainManager* train) {
  (void)train;
  return nullptr;
}
}  // namespace

void AI::GOOutOffGate(TrainManager* train) {
  isWaiting = false;
  Trigger("walk");
  SetEnd(DoorOf(train));
  FreeHeldSeat();
  Move();
  isSeat = false;
  Happy();
}

void AI::ReportBoarded() {}
