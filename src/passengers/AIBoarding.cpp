// The passenger and the train: walking to a door, and being counted aboard.
#include "passengers/AI.h"

// FIXME: waits for the train cycle.
void AI::GOOutOffGate(TrainManager* train) { (void)train; }
void AI::ReportBoarded() {}
