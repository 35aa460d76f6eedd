// The station upgrade pads and the upgrade popup (upgrades/) as scene files name them.
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "scene/ComponentRegistry.h"
#include "stations/GateCounter.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "trains/TrainManager.h"
#include "upgrades/UpgradePads.h"
#include "upgrades/UpgradeUIController.h"

namespace ws {

namespace {

// What every pad shares: the trigger, the marker, the label, the bar, its side and stars.
template <class Pad>
void SharedFields(FieldTable<Pad>& f) {
  // The member pointers go through Pad, so each pad type must have all of these members under
  // these names, or its instantiation will not compile. Of the shared keys only MyCollider is
  // required.
  f.Add("_gateTicketChecker", &Pad::_gateTicketChecker);
  f.AddRequired("MyCollider", &Pad::MyCollider);
  f.Add("Indicator", &Pad::Indicator);
  f.Add("LevelText", &Pad::LevelText);
  f.Add("fillImage", &Pad::fillImage);
  f.Add("isRightSIde", &Pad::isRightSIde);
  f.Add("starCount", &Pad::starCount);
}

// Adds the station under the key TM. The key is the same for each pad, but the member's type can
// differ, since it is taken from Pad.
template <class Pad>
void PadFields(FieldTable<Pad>& f) {
  SharedFields(f);
  f.AddRequired("TM", &Pad::TM);
}

// The train's pad names its station _TrainManager.
void TrainPadFields(FieldTable<TrainUpgrade>& f) {
  // PadFields<TrainUpgrade> would compile too, as the member is also called TM, but scene files
  // would then have to write "TM". With this table the key and any wiring error read
  // "_TrainManager".
  SharedFields(f);
  f.AddRequired("_TrainManager", &TrainUpgrade::TM);
}

// The sprite fields come in pairs, one plain and one ending in P, and none is required. The two
// images, the three buttons and costText must be wired.
void PopupFields(FieldTable<UpgradeUIController>& f) {
  using C = UpgradeUIController;
  f.Add("TrainSprites", &C::TrainSprites);
  f.Add("TrainSpritesP", &C::TrainSpritesP);
  f.Add("TMachineSprites", &C::TMachineSprites);
  f.Add("TMachineSpritesP", &C::TMachineSpritesP);
  f.Add("TrainGateSprites", &C::TrainGateSprites);
  f.Add("TrainGateSpritesP", &C::TrainGateSpritesP);
  f.Add("SecuritySprites", &C::SecuritySprites);
  f.Add("SecuritySpritesP", &C::SecuritySpritesP);
  // Singular, unlike the sprite keys above it; scene files must write it without a final s.
  f.Add("TicketGeneratorSprite", &C::TicketGeneratorSprite);
  f.Add("TicketGeneratorSpriteP", &C::TicketGeneratorSpriteP);
  f.AddRequired("NormalImage", &C::NormalImage);
  f.AddRequired("PremiumImage", &C::PremiumImage);
  f.Add("NormalCard", &C::NormalCard);
  f.Add("PremiumCard", &C::PremiumCard);
  f.Add("NormalLevel", &C::NormalLevel);
  f.Add("PremiumLevel", &C::PremiumLevel);
  f.Add("StationText", &C::StationText);
  f.Add("TitleText", &C::TitleText);
  f.Add("BuyText", &C::BuyText);
  f.Add("AdText", &C::AdText);
  f.Add("LowMoneyText", &C::LowMoneyText);
  f.Add("FreeText", &C::FreeText);
  f.AddRequired("NormalBuyBtn", &C::NormalBuyBtn);
  f.AddRequired("PremiumBuyBtn", &C::PremiumBuyBtn);
  f.AddRequired("closeBtn", &C::closeBtn);
  f.Add("LowMoney", &C::LowMoney);
  f.Add("MoneyImage", &C::MoneyImage);
  f.Add("ActiveMoney", &C::ActiveMoney);
  f.Add("NotActiveMoney", &C::NotActiveMoney);
  f.AddRequired("costText", &C::costText);
}

}  // namespace

// The table functions have distinct names here, so each is passed explicitly. PadFields is a
// template and is instantiated once per pad; a new pad with a TM member needs only another such
// line.
void RegisterUpgradeComponents(ComponentRegistry& r) {
  r.AddComponent<TrainUpgrade>("TrainUpgrade", TrainPadFields);
  r.AddComponent<TMUpgrade>("TMUpgrade", PadFields<TMUpgrade>);
  r.AddComponent<TicketGUpgrade>("TicketGUpgrade", PadFields<TicketGUpgrade>);
  r.AddComponent<SMUpgrade>("SMUpgrade", PadFields<SMUpgrade>);
  r.AddComponent<TGUpgrade>("TGUpgrade", PadFields<TGUpgrade>);
  r.AddComponent<UpgradeUIController>("UpgradeUIController", PopupFields);
}

}  // namespace ws
