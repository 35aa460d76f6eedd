// The passenger's main road: entry point, ticket line, security waiting area,
// security line, bag check, platform seat; and giving up.
#include <memory>

#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/AIGeneration.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatAreaManager.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "passengers/TicketManager.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "stations/SecurityMachine.h"

namespace {
constexpr const char* kGaveUpTag = tags::kGaveUp;  // no station zone registers it any more
constexpr const char* kEntryRetargetTimer = "SetDesti";
const ws::Vec3 kTicketInHandEuler{-90.f, 0.f, 0.f};
const ws::Vec3 kHandBagEuler{59.f, 0.f, 0.f};  // how the hand bag hangs on the arm
}  // namespace

void AI::GotoEntryPoint(ws::Transform* entry) {
  if (!entry) return;
  SetEnd(&entry->gameObject());
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(true);
  // The walk starts a second later, once the new passenger stands on the floor.
  Invoke(kEntryRetargetTimer, kEntryRetargetDelay, [this] {
    if (ws::NavAgent* a = agent.get(); a && end) a->SetDestination(end->transform().position());
  });
}

void AI::SetPositionsForTicket() {
  ws::Transform* stand = TicketManager::Instance()->GetStandPose(this);
  if (!stand) return;  // every line full: the passenger stays at the entry point
  SetEnd(&stand->gameObject());
  Move();
  isWaiting = false;
  CountVal = 0.f;
  PickTIme = kLinePatience;
  currentZOne = kZoneTicketLine;
  rectionTimes = 0;
}

void AI::SetSequrityPos(ws::Transform* stand) {
  if (!stand) return;
  SetEnd(&stand->gameObject());
  Move();
}

void AI::GOTOSecurity(ws::Ref<ws::GameObject> ticket, bool isWai) {
  if (!isWai) HoldTicket(ticket);
  LeaveTicketLines();
  JoinSecurityWaiting();
}

void AI::HoldTicket(const ws::Ref<ws::GameObject>& ticket) {
  ws::GameObject* t = ticket.get();
  if (!t) return;
  ws::Transform* hand = ticketTrans ? &ticketTrans->transform() : &transform();
  t->transform().SetParent(hand, false);
  t->transform().SetLocalEulerAngles(kTicketInHandEuler);
  t->transform().SetLocalScale(ws::Vec3(kTicketScale));
  t->transform().SetLocalPosition(ws::Vec3(0.f));
}

void AI::LeaveTicketLines() {
  TicketManager* tickets = TicketManager::Instance();
  if (tickets->currentAICount > 0) --tickets->currentAICount;
}

void AI::AfterTicket(ws::Ref<ws::GameObject> ticket) {
  SeatAreaManager* area = SeatAreaManager::Instance();
  if (!area->TakesBuyers() || !ws::Random::Chance(area->coffeeChance)) {
    GOTOSecurity(ticket, false);
    return;
  }
  // A coffee first: the desk has let this passenger go all the same.
  HoldTicket(ticket);
  LeaveTicketLines();
  GOTOSatArea();
}

void AI::JoinSecurityWaiting() {
  MarkBranchWait(false);
  SecurityManager* security = SecurityManager::Instance();
  security->AddAI(this);
  WaitSomewhereOn(security->_SecurityWaitingArea, kZoneSecurity);
}

void AI::WaitSomewhereOn(const std::vector<ws::Ref<ws::MeshRenderer>>& floor, int zone) {
  ws::Vec3 min = transform().position();
  ws::Vec3 max = min;
  if (!floor.empty()) {
    const ws::Ref<ws::MeshRenderer>& piece =
        floor[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(floor.size())))];
    if (piece) piece->Bounds(&min, &max);
  }
  GetRandomPose(min, max);
  isChir = false;
  Trigger(anims::kWalk);
  Move();
  isSeat = false;
  SetWaiting(true, zone);
  Happy();
}

void AI::GOTOSecurityLine(SecurityMachine* m) {
  if (!m) return;
  ws::Transform* stand = m->AddAis(this);
  if (!stand) return;
  if (HoldsSeat()) seatVO->Free();
  seatVO.reset();
  isSeat = false;
  SecurityManager::Instance()->RemoveAI(this);  // the count stays until a platform seat
  SetEnd(&stand->gameObject());
  Move();
  Trigger(anims::kWalk);
  SetWaiting(false, kZoneSecurity);
}

void AI::ResetChekInPos(PlatformSeatController* psc, SeatVO* seat, ws::Transform* bagStart,
                        ws::Transform* bagEnd) {
  ws::GameObject* bag = ShownBag();
  if (bag && bagStart && bagEnd) {
    // The bag rides through the scanner on its own while its owner walks on.
    bag->transform().SetParent(nullptr, true);
    bag->transform().SetPosition(bagStart->position());
    ws::Ref<AI> owner = ref<AI>();
    ws::Ref<ws::GameObject> bag_ref = bag->ref();
    ws::tw::Move(*bag, bagEnd->position(), kBagRideSeconds).OnComplete([owner, bag_ref] {
      if (AI* ai = owner.get()) {
        ai->CompleteBegTransition();
      } else if (ws::GameObject* b = bag_ref.get()) {
        b->scene().Destroy(b);  // its owner left the station meanwhile
      }
    });
  }
  GOTOPlatform(psc, seat);
}

void AI::CompleteBegTransition() {
  ws::GameObject* bag = ShownBag();
  if (!bag) return;
  ws::Transform* parent = Bparent ? &Bparent->transform() : &transform();
  bag->transform().SetParent(parent, true);
  bag->transform().SetLocalPosition(BStartPose);
  bag->transform().SetLocalEulerAngles(bgType == kHandBag ? kHandBagEuler : ws::Vec3(0.f));
}

void AI::GOTOPlatform(PlatformSeatController* psc, SeatVO* seat) {
  if (!seat) return;
  if (psc) psc->AddAI(this);
  --SecurityManager::Instance()->currentCount;
  seatVO = seat->ref<SeatVO>();
  Trigger(anims::kWalk);
  isChir = true;
  SetEnd(&seat->gameObject());
  seat->Take(ref<AI>());
  Move();
  isSeat = true;
  SetWaiting(false, kZoneSeats);
  Happy();
}

void AI::GOTODethZone() {
  gameObject().tag = kGaveUpTag;
  MarkBranchWait(false);
  switch (currentZOne) {
    case kZoneSeats:
      // Nothing ever fills _TempPlatformSeat; the only wait in this zone is standing in
      // the seat area with no chair free, so that is the list a passenger gives up from.
      if (PlatformSeatController* psc = _TempPlatformSeat.get()) psc->RemoveAI(this);
      SeatAreaManager::Instance()->RemoveAI(this);
      break;
    case kZoneSecurity: {
      // Leaving the waiting area frees the place it held at security, so the ticket
      // desks do not stop selling for good.
      SecurityManager* security = SecurityManager::Instance();
      security->RemoveAI(this);
      if (security->currentCount > 0) --security->currentCount;
      break;
    }
    case kZoneTicketLine:
      TicketManager::Instance()->RemoveAI(this);
      break;
    default:
      break;
  }
  Angry();
  AIGeneration* spawner = AIGeneration::Instance();
  SetEnd(spawner->dethTransform.get());
  if (ws::NavAgent* a = agent.get()) {
    a->SetEnabled(true);
    if (end) a->SetDestination(end->transform().position());
  }
  Trigger(anims::kWalk);
}
