// The rewarded ads (services/), their panel (ui/) and the cheat panel as scene files name them.
#include "scene/ComponentRegistry.h"
#include "services/AdManager_Max.h"
#include "services/AdStandIn.h"
#include "ui/AdPanel.h"

namespace ws {

void RegisterAdsComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<AdManager_Max>& f) {
  f.Add("rewardedVideoEnabled", &AdManager_Max::rewardedVideoEnabled);
  f.Add("network", &AdManager_Max::network);
}

void Fields(FieldTable<AdStandIn>& f) { f.AddRequired("panel", &AdStandIn::panel); }

void Fields(FieldTable<AdPanel>& f) {
  f.AddRequired("countdownText", &AdPanel::countdownText);
  f.Add("hintText", &AdPanel::hintText);
  f.Add("progressFill", &AdPanel::progressFill);
  f.AddRequired("closeButton", &AdPanel::closeButton);
}

}  // namespace

void RegisterAdsComponents(ComponentRegistry& r) {
  r.AddComponent<AdStandIn>("AdStandIn", Fields);
  r.AddComponent<AdManager_Max>("AdManager_Max", Fields);
  r.AddComponent<AdPanel>("AdPanel", Fields);
}

}  // namespace ws
