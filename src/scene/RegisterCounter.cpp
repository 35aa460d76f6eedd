// The player upgrade counter and its screen (upgrades/) as scene files name them.
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "scene/ComponentRegistry.h"
#include "staff/HireRoles.h"
#include "upgrades/PlayerAndAIUpgrade.h"
#include "upgrades/UpgradeButtonVO.h"
#include "upgrades/UpgradeCounter.h"
#include "upgrades/UpgradeLabel.h"

namespace ws {

namespace {

// Indicator and Cam are optional, so a counter can be written without them, but the collider, the
// _PAI link and the fill image must be given.
void Fields(FieldTable<UpgradeCounter>& f) {
  f.AddRequired("MyCollider", &UpgradeCounter::MyCollider);
  f.Add("Indicator", &UpgradeCounter::Indicator);
  f.AddRequired("_PAI", &UpgradeCounter::_PAI);
  f.Add("Cam", &UpgradeCounter::Cam);
  f.AddRequired("fillImage", &UpgradeCounter::fillImage);
}

// Only the two player rows and the close button are required. The helper rows and the AI_1_TF and
// AI_2_TF links may be left out.
void Fields(FieldTable<PlayerAndAIUpgrade>& f) {
  f.AddRequired("playerCapacity", &PlayerAndAIUpgrade::playerCapacity);
  f.AddRequired("playerSpeed", &PlayerAndAIUpgrade::playerSpeed);
  f.Add("AI_Helper_1_Capacity", &PlayerAndAIUpgrade::AI_Helper_1_Capacity);
  // The first helper's capacity key has no leading underscore, while this key and both keys of the
  // second helper do. Scene files follow these exact strings.
  f.Add("_AI_Helper_1_Speed", &PlayerAndAIUpgrade::_AI_Helper_1_Speed);
  f.Add("_AI_Helper_2_Capacity", &PlayerAndAIUpgrade::_AI_Helper_2_Capacity);
  f.Add("_AI_Helper_2_Speed", &PlayerAndAIUpgrade::_AI_Helper_2_Speed);
  f.Add("AI_1_TF", &PlayerAndAIUpgrade::AI_1_TF);
  f.Add("AI_2_TF", &PlayerAndAIUpgrade::AI_2_TF);
  f.AddRequired("closeBtn", &PlayerAndAIUpgrade::closeBtn);
  f.Add("panel", &PlayerAndAIUpgrade::panel);
  // These three layout values are set from the scene, so the rows can be moved without a rebuild.
  f.Add("firstRowY", &PlayerAndAIUpgrade::firstRowY);
  f.Add("rowStep", &PlayerAndAIUpgrade::rowStep);
  f.Add("panelBottom", &PlayerAndAIUpgrade::panelBottom);
}

// Both buttons, _CostBtn and _videoBtn, are required together with the two texts, so a row always
// has to name a pair of buttons.
void Fields(FieldTable<UpgradeButtonVO>& f) {
  f.AddRequired("costText", &UpgradeButtonVO::costText);
  f.AddRequired("levelText", &UpgradeButtonVO::levelText);
  f.AddRequired("_CostBtn", &UpgradeButtonVO::_CostBtn);
  f.AddRequired("_videoBtn", &UpgradeButtonVO::_videoBtn);
  f.Add("BtnTypeId", &UpgradeButtonVO::BtnTypeId);
  f.Add("_btnType", &UpgradeButtonVO::_btnType);
  f.Add("activeColor", &UpgradeButtonVO::activeColor);
  f.Add("inactiveColor", &UpgradeButtonVO::inactiveColor);
  f.Add("videoColor", &UpgradeButtonVO::videoColor);
}

void Fields(FieldTable<UpgradeLabel>& f) { f.Add("key", &UpgradeLabel::key); }

}  // namespace

void RegisterCounterComponents(ComponentRegistry& r) {
  // Gives scenes words for the enum's values: "speed" stands for Btntype::speed. A new enumerator
  // needs its own pair here before a scene can name it.
  r.AddEnum<Btntype>("Btntype", {{"capacity", Btntype::capacity}, {"speed", Btntype::speed}});
  r.AddComponent<UpgradeCounter>("UpgradeCounter", Fields);
  r.AddComponent<PlayerAndAIUpgrade>("PlayerAndAIUpgrade", Fields);
  r.AddComponent<UpgradeButtonVO>("UpgradeButtonVO", Fields);
  r.AddComponent<UpgradeLabel>("UpgradeLabel", Fields);
}

}  // namespace ws
