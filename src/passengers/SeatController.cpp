/*
 * Registers its chairs once, after a delay; a second AdSeat would list each chair twice.
 */
#include "passengers/SeatController.h"

#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"

void SeatController::Start() { Invoke("AdSeat", kRegisterDelay, [this] { AdSeat(); }); }

void SeatController::AdSeat() {
  if (isPatformSeat) {
    if (PlatformSeatController* psc = _PSC.get()) psc->AddVos(_setVos);
    // Platform chairs stay out of the seat area even without a controller.
    return;
  }
  SeatAreaManager::Instance()->AddVos(_setVos);
}
