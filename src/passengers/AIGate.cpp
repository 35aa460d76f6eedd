// The gate part of the passenger's road: the gate line, and the zone at its front.
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/GateCounterAdder.h"
#include "passengers/SeatAreaManager.h"
#include "platform/physics/Collider.h"
#include "stations/GateCounter.h"

void AI::GOTOGateLine(GateCounter* gate) {
  if (!gate) return;
  ws::Transform* stand = gate->AddAis(this);
  if (!stand) return;  // the line filled meanwhile: stay in the seat area
  SeatAreaManager::Instance()->RemoveAI(this);
  FreeHeldSeat();
  isChir = false;
  SetEnd(&stand->gameObject());
  Move();
  Trigger(anims::kWalk);
  isSeat = false;
  // A place in a line: no patience runs here, but the branch clock does.
  SetWaiting(false, kZoneSecurity);
  MarkBranchWait(true);
}

void GateCounterAdder::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPassenger)) return;
  AI* ai = other.gameObject().GetComponentInParent<AI>();
  if (GateCounter* gate = _gateCounter.get(); gate && ai) gate->AddConectedAis(ai);
}
