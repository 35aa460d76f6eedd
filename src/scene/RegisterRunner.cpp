// The ticket runner (staff/AI_Ticketer) as scene files name it.
#include "platform/graphics/Animator.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/navigation/NavAgent.h"
#include "scene/ComponentRegistry.h"
#include "staff/AI_Ticketer.h"

namespace ws {

// Registers AI_Ticketer under its scene name, with a Fields function that ties each scene field to
// a member.
void RegisterRunnerComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<AI_Ticketer>& f) {
  // The agent, TicketTrans and _anim are required; RollTrans further down is not, although
  // PlayerController requires its own.
  f.AddRequired("agent", &AI_Ticketer::agent);
  f.AddRequired("TicketTrans", &AI_Ticketer::TicketTrans);
  f.AddRequired("_anim", &AI_Ticketer::_anim);
  f.Add("capacityValue", &AI_Ticketer::capacityValue);
  f.Add("speedValue", &AI_Ticketer::speedValue);
  f.Add("Capacity", &AI_Ticketer::Capacity);
  f.Add("speed", &AI_Ticketer::speed);
  f.Add("UpdateParticle", &AI_Ticketer::UpdateParticle);
  f.Add("RollTrans", &AI_Ticketer::RollTrans);
  // Spelled with a small p here, but PaperCapacity in PlayerController, so entries cannot be
  // copied between the two unchanged.
  f.Add("paperCapacity", &AI_Ticketer::paperCapacity);
}

}  // namespace

void RegisterRunnerComponents(ComponentRegistry& r) {
  r.AddComponent<AI_Ticketer>("AI_Ticketer", Fields);
}

}  // namespace ws
