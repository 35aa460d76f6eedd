// The passenger and the train: walking to a door, and being counted aboard.
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/SeatVO.h"
#include "trains/TrainManager.h"

namespace {
// A boarding point of the train, drawn at random; none without a train.
ws::GameObject* DoorOf(TrainManager* train) { return train ? train->getTrainPostions() : nullptr; }
}  // namespace

void AI::GOOutOffGate(TrainManager* train) {
  isWaiting = false;
  Trigger(anims::kWalk);
  _TrainManager = train ? train->ref<TrainManager>() : ws::Ref<TrainManager>();
  SetEnd(DoorOf(train));
  FreeHeldSeat();
  Move();
  isSeat = false;
  Happy();
}

void AI::ReportBoarded() {
  if (TrainManager* train = _TrainManager.get()) train->Boarded(*this);
}
