// The coffee part of the passenger's road: the coffee line and the coffee table.
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/CoffAdder.h"
#include "passengers/SeatAreaManager.h"
#include "platform/graphics/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "stations/CTableVO.h"
#include "stations/CoffeeShopManager.h"

void AI::GOTOCoffeLine() {
  CoffeeShopManager* shop = CoffeeShopManager::instance.get();
  ws::Transform* stand = shop ? shop->AddAis(this) : nullptr;
  if (!stand) return;
  FreeHeldSeat();  // the reference stays; it is no hold
  isSeat = false;
  SeatAreaManager::Instance()->RemoveAI(this);
  MarkBranchWait(true);
  SetEnd(&stand->gameObject());
  Move();
  Trigger(anims::kWalk);
  SetWaiting(false, kZoneSecurity);
}

void AI::GOTOTable(CTableVO* table) {
  if (!table) return;
  MarkBranchWait(false);
  _CtableVO = table->ref<CTableVO>();
  table->PlayerIscomming();
  SetEnd(&table->gameObject());
  Trigger(anims::kWalk);
  if (ws::NavAgent* a = agent.get()) {
    a->SetEnabled(true);
    a->SetDestination(table->transform().position());
  }
}

void AI::SeatOnTable() {
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(false);
  Trigger(anims::kSit);
  // Arrived: the walk's own arrival must not stand it up again.
  isReched = true;
  if (CTableVO* seat = _CtableVO.get()) {
    transform().SetPosition(seat->transform().position());
    transform().SetRotation(seat->transform().rotation());
  }
}

void CoffAdder::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPassenger)) return;
  AI* ai = other.gameObject().GetComponentInParent<AI>();
  // The counter takes only passengers standing in its line, once each, marked or not.
  if (CoffeeShopManager* shop = _coffeeShopManager.get(); ai && shop) shop->AddConectedAis(ai);
}
