// The passenger in the seat area by the coffee shop: a free chair, or a spot
// to stand and wait on.
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatVO.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/services/Random.h"

void AI::GOTOSatArea() {
  SeatAreaManager* area = SeatAreaManager::Instance();
  MarkBranchWait(true);
  SeatVO* chair = area->GetEmptySpace();
  // A passenger back from the coffee line keeps a reference to the chair it gave up; that
  // is no hold, so it may sit again.
  if (chair && !HoldsSeat()) {
    area->AddAI(this);
    seatVO = chair->ref<SeatVO>();
    Trigger(anims::kWalk);
    isChir = true;
    SetEnd(&chair->gameObject());
    chair->Take(ref<AI>());
    Move();
    isSeat = true;
    SetWaiting(false, kZoneSeats);
    Happy();
    return;
  }
  WaitSomewhereOn(area->chairWaitingArea, kZoneSeats);
  area->AddAI(this);
}
