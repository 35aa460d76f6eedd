// The rewarded ads (services/), their panel (ui/) and the cheat panel as scene files name them.
#include "scene/ComponentRegistry.h"
#include "services/AdManager_Max.h"
#include "platform/ui/DigitsField.h"
#include "services/AdStandIn.h"
#include "services/GameCheats.h"
#include "ui/AdPanel.h"

namespace ws {

// This has to stay outside the anonymous namespace below: inside it the function would get
// internal linkage and no other file could link to it.
void RegisterAdsComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<AdManager_Max>& f) {
  f.Add("rewardedVideoEnabled", &AdManager_Max::rewardedVideoEnabled);
  f.Add("network", &AdManager_Max::network);
}

void Fields(FieldTable<AdStandIn>& f) { f.AddRequired("panel", &AdStandIn::panel); }

// The countdown and the close button are required; a panel may be written without its hint or
// progress fill.
void Fields(FieldTable<AdPanel>& f) {
  f.AddRequired("countdownText", &AdPanel::countdownText);
  f.Add("hintText", &AdPanel::hintText);
  f.Add("progressFill", &AdPanel::progressFill);
  f.AddRequired("closeButton", &AdPanel::closeButton);
}

void Fields(FieldTable<DigitsField>& f) {
  f.AddRequired("textComponent", &DigitsField::textComponent);
  f.Add("placeholder", &DigitsField::placeholder);
  f.Add("maxDigits", &DigitsField::maxDigits);
}

// The strings are the keys scene files write, m_ prefix included. Renaming a member alone leaves
// scenes as they are, while changing a string stops it matching scenes already written.
void Fields(FieldTable<GameCheats>& f) {
  f.AddRequired("m_CheatInterface", &GameCheats::m_CheatInterface);
  f.AddRequired("m_CoinIF", &GameCheats::m_CoinIF);
  f.Add("toggleTab", &GameCheats::toggleTab);
  f.Add("keypad", &GameCheats::keypad);
  f.Add("addMoneyButton", &GameCheats::addMoneyButton);
  f.Add("showAdButton", &GameCheats::showAdButton);
  f.Add("closeButton", &GameCheats::closeButton);
}

}  // namespace

void RegisterAdsComponents(ComponentRegistry& r) {
  // Fields names a set of overloads; the type in angle brackets selects the one that takes
  // FieldTable<AdStandIn>.
  r.AddComponent<AdStandIn>("AdStandIn", Fields);
  r.AddComponent<AdManager_Max>("AdManager_Max", Fields);
  r.AddComponent<AdPanel>("AdPanel", Fields);
  r.AddComponent<DigitsField>("DigitsField", Fields);
  r.AddComponent<GameCheats>("GameCheats", Fields);
}

}  // namespace ws
