// Boarding: the platform seat controllers send seated passengers to the train.
#include "passengers/AI.h"
#include "passengers/PlatFormSeatControllerRight.h"
#include "passengers/PlatformSeatController.h"

// FIXME: waits for the train cycle and its operation zone.
void PlatformSeatController::ChekForSpace() {}

void PlatFormSeatControllerRight::Start() {
  InvokeRepeating("ChekForSpace", kBoardFirst, kBoardPeriod, [this] { ChekForSpace(); });
}

void PlatFormSeatControllerRight::ChekForSpace() {}
