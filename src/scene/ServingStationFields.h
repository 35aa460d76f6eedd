#pragma once
// The scene fields every serving station names alike (the desk, the security machine, the
// gates): one list, so each station's table adds only what is its own.
#include "scene/FieldTable.h"

namespace ws {

template <class Station>
void ServingStationFields(FieldTable<Station>& f) {
  f.AddRequired("StandPositions", &Station::StandPositions);
  f.Add("anim", &Station::anim);
  f.AddRequired("PlateRender", &Station::PlateRender);
  f.AddRequired("MM", &Station::MM);
  f.AddRequired("UiComponent", &Station::UiComponent);
  f.AddRequired("ParentUICOmponen", &Station::ParentUICOmponen);
  f.AddRequired("FillImage", &Station::FillImage);
  f.Add("isPickUp", &Station::isPickUp);
  f.AddRequired("refPose", &Station::refPose);
  f.Add("securityGurd", &Station::securityGurd);
  f.Add("isAuto", &Station::isAuto);
  f.AddRequired("NormalMachine", &Station::NormalMachine);
  f.AddRequired("PremiumMachine", &Station::PremiumMachine);
  f.AddRequired("machine", &Station::machine);
  f.Add("confetyParticle", &Station::confetyParticle);
}

}  // namespace ws
