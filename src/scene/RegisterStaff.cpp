// The hire pads (staff/) as scene files name them.
#include "platform/physics/Collider.h"
#include "scene/ComponentRegistry.h"
#include "stations/GateCounter.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"
#include "staff/HireRoles.h"
#include "trains/TrainManager.h"

namespace ws {

namespace {

// Every role's pad declares the same fields; the station it serves is the role's own.
template <class Pad>
void PadFields(FieldTable<Pad>& f) {
  // Each pad type must have all ten members listed here or the template will not compile for it.
  // CIP, MyCollider and CostText are the required ones.
  f.Add("id", &Pad::id);
  f.Add("_gateTicketChecker", &Pad::_gateTicketChecker);
  f.AddRequired("CIP", &Pad::CIP);
  f.AddRequired("MyCollider", &Pad::MyCollider);
  f.Add("Indicator", &Pad::Indicator);
  f.Add("UnlockCount", &Pad::UnlockCount);
  f.AddRequired("CostText", &Pad::CostText);
  f.Add("_ANim", &Pad::_ANim);
  f.Add("setPose", &Pad::setPose);
  f.Add("starCount", &Pad::starCount);
}

void Fields(FieldTable<TicketFiller>& f) {
  // The compiler deduces Pad from f, so here it is TicketFiller. The table gets the ten shared
  // entries first and then valIndex, eleven in all.
  PadFields(f);
  f.Add("valIndex", &TicketFiller::valIndex);
}

void Fields(FieldTable<GateTicketChecker>& f) {
  PadFields(f);
  f.Add("fillImage", &GateTicketChecker::fillImage);
}

void Fields(FieldTable<TrainCleaner>& f) {
  PadFields(f);
  f.Add("isIncrese2", &TrainCleaner::isIncrese2);
}

}  // namespace

void RegisterStaffComponents(ComponentRegistry& r) {
  r.AddComponent<TicketFiller>("TicketFiller", Fields);
  // SecurityChecker and TicketChecker add nothing of their own, so they use PadFields directly.
  // Giving one an extra field means writing a Fields overload that calls PadFields first, and
  // passing Fields here instead.
  r.AddComponent<SecurityChecker>("SecurityChecker", PadFields<SecurityChecker>);
  r.AddComponent<TicketChecker>("TicketChecker", PadFields<TicketChecker>);
  r.AddComponent<TrainCleaner>("TrainCleaner", Fields);
  r.AddComponent<GateTicketChecker>("GateTicketChecker", Fields);
}

}  // namespace ws
