#pragma once
// UpgradeUIController: the upgrade popup a station pad opens. It shows the station twice, the
// normal and the premium (ad) variant of its next look, the price, a money button (only when the
// player holds more than the price), a watch-ad button and a close button. A picture is one of
// the UI's procedural icons on a card tinted by level; the lists hold one icon per level.
#include <functional>
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ws {
class Button;
class Image;
class Text;
}  // namespace ws
class UpgradePad;

class UpgradeUIController : public GenericS<UpgradeUIController> {
 public:
  using Sprites = std::vector<std::string>;  // icon names, by capacity level

  // Settings (scene data).
  Sprites TrainSprites, TrainSpritesP;
  Sprites TMachineSprites, TMachineSpritesP;
  Sprites TrainGateSprites, TrainGateSpritesP;
  Sprites SecuritySprites, SecuritySpritesP;
  Sprites TicketGeneratorSprite, TicketGeneratorSpriteP;
  ws::Ref<ws::Image> NormalImage, PremiumImage;  // the two pictures (icons on their cards)
  ws::Ref<ws::Image> NormalCard, PremiumCard;    // the cards behind them, tinted by level
  ws::Ref<ws::Text> NormalLevel, PremiumLevel;   // "Level 3" under each picture
  ws::Ref<ws::Text> StationText;                 // the station's name
  // The popup's own words, written in the player's language each time it opens.
  ws::Ref<ws::Text> TitleText, BuyText, AdText, LowMoneyText, FreeText;
  ws::Ref<ws::Button> NormalBuyBtn, PremiumBuyBtn, closeBtn;
  ws::Ref<ws::GameObject> LowMoney;  // shown when the money does not reach the price
  ws::Ref<ws::Image> MoneyImage;     // the price icon
  std::string ActiveMoney = "coin";  // price icon when affordable / not
  std::string NotActiveMoney = "lock";
  ws::Ref<ws::Text> costText;

  // The step to run when a rewarded ad pays out (the pad that opened the popup last).
  std::function<void(bool)> AdCompliteAction;

  // Sets the popup up for `pad` (its popup type `type`, the price shown `cost`) and shows it.
  // `_returnAction` is the pad's UpdateValues.
  void SetUIUpgradeUI(int type, int cost, std::function<void(bool)> _returnAction, UpgradePad* pad);
  void OnUI();
  void OffUI();
  void PremiumBuyBtnFun();

  // The popup is on screen and not answered yet (the bot's errand reads it).
  bool shown() const;
  // The pad the popup was set up for last.
  UpgradePad* pad() const { return pad_.get(); }

 private:
  const Sprites* NormalList(int type) const;
  const Sprites* PremiumList(int type) const;
  void WriteTexts(int type);
  void ShowPicture(ws::Image* image, ws::Image* card, ws::Text* level_text, const Sprites* list, int level,
                   bool premium);

  ws::Ref<UpgradePad> pad_;
  bool open_ = false;  // set up and not answered yet: its buttons still act
};
