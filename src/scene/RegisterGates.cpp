// The gate counters (stations/GateCounter*, passengers/GateCounterAdder) as scene files name them.
#include "passengers/GateCounterAdder.h"
#include "passengers/PlatformSeatController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "money/MoneyManager.h"
#include "scene/ComponentRegistry.h"
#include "stations/GateCounter.h"
#include "stations/GateCounterManager.h"

namespace ws {

namespace {

void Fields(FieldTable<GateCounter>& f) {
  using G = GateCounter;
  f.AddRequired("StandPositions", &G::StandPositions);
  f.Add("maxCount", &G::maxCount);
  f.Add("isFirstGate", &G::isFirstGate);
  f.Add("anim", &G::anim);
  f.AddRequired("PlateRender", &G::PlateRender);
  f.AddRequired("MM", &G::MM);
  f.AddRequired("UiComponent", &G::UiComponent);
  f.AddRequired("ParentUICOmponen", &G::ParentUICOmponen);
  f.AddRequired("FillImage", &G::FillImage);
  f.Add("isPickUp", &G::isPickUp);
  f.AddRequired("refPose", &G::refPose);
  f.Add("isROtation", &G::isROtation);
  f.Add("securityGurd", &G::securityGurd);
  f.Add("isAuto", &G::isAuto);
  f.AddRequired("NormalMachine", &G::NormalMachine);
  f.AddRequired("PremiumMachine", &G::PremiumMachine);
  f.AddRequired("machine", &G::machine);
  f.Add("confetyParticle", &G::confetyParticle);
  f.Add("_platFormSeatController", &G::_platFormSeatController);
}

void Fields(FieldTable<GateCounterManager>& f) {
  f.Add("_MaxCounts", &GateCounterManager::_MaxCounts);
  f.AddRequired("_countText", &GateCounterManager::_countText);
  f.Add("_countText2", &GateCounterManager::_countText2);
}

void Fields(FieldTable<GateCounterAdder>& f) {
  f.AddRequired("_gateCounter", &GateCounterAdder::_gateCounter);
}

}  // namespace

void RegisterGateComponents(ComponentRegistry& r) {
  r.AddComponent<GateCounter>("GateCounter", Fields);
  r.AddComponent<GateCounterManager>("GateCounterManager", Fields);
  r.AddComponent<GateCounterAdder>("GateCounterAdder", Fields);
}

}  // namespace ws
