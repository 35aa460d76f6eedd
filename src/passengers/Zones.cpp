// The registering zones at the front of the lines, and the runner's route points.
#include "core/Tags.h"
#include "passengers/AI.h"
#include "passengers/SecurityAdder.h"
#include "passengers/TMPositionAdder.h"
#include "passengers/TPoseAdder.h"
#include "passengers/TicketManager.h"
#include "platform/physics/Collider.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"

namespace {
constexpr const char* kPassengerTag = tags::kPassenger;  // one who gave up wears tags::kGaveUp

// The touched collider may belong to a child object, so the AI is looked for up through its
// parents. The result is null for a collider with another tag or with no AI above it.
AI* PassengerOf(ws::Collider& other) {
  if (!other.CompareTag(kPassengerTag)) return nullptr;
  return other.gameObject().GetComponentInParent<AI>();
}
}  // namespace

void TMPositionAdder::OnTriggerEnter(ws::Collider& other) {
  AI* ai = PassengerOf(other);
  // Once the ticket is collected, walking through the zone again must not queue the passenger a
  // second time.
  if (!ai || ai->isTicketCOllected) return;
  if (TicketMachine* desk = _ticketMachine.get()) desk->AddConectedAis(ai);
}

void SecurityAdder::OnTriggerEnter(ws::Collider& other) {
  AI* ai = PassengerOf(other);
  // As at the ticket desk, a passenger already checked in is ignored.
  if (!ai || ai->isChekInPass) return;
  if (SecurityMachine* machine = _securityMachine.get()) machine->AddConectedAis(ai);
}

void TPoseAdder::Start() {
  TicketManager* tickets = TicketManager::Instance();
  if (IsGet)
    tickets->AddGetTPose(&transform());
  else
    tickets->AddSetTPose(&transform());
}
