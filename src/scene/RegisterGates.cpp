// The gate counters (stations/GateCounter*, passengers/GateCounterAdder) as scene files name them.
#include "passengers/GateCounterAdder.h"
#include "passengers/PlatformSeatController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "money/MoneyManager.h"
#include "scene/ComponentRegistry.h"
#include "scene/ServingStationFields.h"
#include "stations/GateCounter.h"
#include "stations/GateCounterManager.h"

namespace ws {

namespace {

void Fields(FieldTable<GateCounter>& f) {
  using G = GateCounter;
  // Adds the fields shared by serving stations, which live in ServingStationFields.h. A key added
  // there reaches this table too, so the gate's own keys below must not reuse one of its names.
  ServingStationFields(f);
  f.Add("maxCount", &G::maxCount);
  f.Add("isFirstGate", &G::isFirstGate);
  f.Add("isROtation", &G::isROtation);
  f.Add("_platFormSeatController", &G::_platFormSeatController);
}

void Fields(FieldTable<GateCounterManager>& f) {
  f.Add("_MaxCounts", &GateCounterManager::_MaxCounts);
  // The first count text is required and the second optional, so a manager with a single display
  // is a valid scene entry.
  f.AddRequired("_countText", &GateCounterManager::_countText);
  f.Add("_countText2", &GateCounterManager::_countText2);
}

void Fields(FieldTable<GateCounterAdder>& f) {
  f.AddRequired("_gateCounter", &GateCounterAdder::_gateCounter);
}

}  // namespace

void RegisterGateComponents(ComponentRegistry& r) {
  // The template argument picks the Fields overload for the type, so a table for the wrong class
  // cannot be passed by mistake; it would not compile.
  r.AddComponent<GateCounter>("GateCounter", Fields);
  r.AddComponent<GateCounterManager>("GateCounterManager", Fields);
  r.AddComponent<GateCounterAdder>("GateCounterAdder", Fields);
}

}  // namespace ws
