/*
 * Fills the shared upgrade popup for one pad and turns its three buttons into calls back to that
 * pad. SetUIUpgradeUI picks the icon lists by page type, reads the pad's levels for the pictures,
 * rebinds the buttons and then shows the screen. A money tap upgrades the pad directly, while an
 * ad tap runs the stored AdCompliteAction once the reward comes. The open_ flag ties it together:
 * OnUI raises it, OffUI drops it, and a button acts only while it is up.
 */
#include "upgrades/UpgradeUIController.h"

#include <array>
#include <utility>
#include <string>

#include "core/HapticManager.h"
#include "platform/engine/Math.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"
#include "ui/ScreenType.h"
#include "ui/Strings.h"
#include "ui/UIController.h"
#include "upgrades/UpgradePads.h"

namespace {

// Popup pages, as the pads ask for them.
constexpr int kTrainPage = 1;
constexpr int kDeskPage = 2;
constexpr int kGatePage = 3;
constexpr int kSecurityPage = 4;
constexpr int kGeneratorPage = 5;

// A card's colour for each level offered (the stations' trims: blue, green, purple, red), and
// the premium cards' gold.
constexpr std::array<ws::Vec4, 4> kLevelTints{ws::Vec4(0.25f, 0.50f, 0.84f, 1.f), ws::Vec4(0.22f, 0.70f, 0.42f, 1.f),
                                              ws::Vec4(0.56f, 0.36f, 0.85f, 1.f), ws::Vec4(0.91f, 0.26f, 0.23f, 1.f)};
constexpr ws::Vec4 kPremiumTint{1.f, 0.78f, 0.17f, 1.f};

// An unknown type falls back to the popup's general title, so the station label still gets a valid
// key.
const char* StationKey(int type) {
  switch (type) {
    case kTrainPage: return "upgrade.station.train";
    case kDeskPage: return "upgrade.station.desk";
    case kGatePage: return "upgrade.station.gate";
    case kSecurityPage: return "upgrade.station.security";
    case kGeneratorPage: return "upgrade.station.generator";
    default: return "upgrade.title";
  }
}

}  // namespace

// Null marks an unknown page type; SetUIUpgradeUI tests for it before it reads the pad.
const UpgradeUIController::Sprites* UpgradeUIController::NormalList(int type) const {
  switch (type) {
    case kTrainPage: return &TrainSprites;
    case kDeskPage: return &TMachineSprites;
    case kGatePage: return &TrainGateSprites;
    case kSecurityPage: return &SecuritySprites;
    case kGeneratorPage: return &TicketGeneratorSprite;
    default: return nullptr;
  }
}

// Covers the same types as NormalList, so a type that passed the check there has a premium list
// too.
const UpgradeUIController::Sprites* UpgradeUIController::PremiumList(int type) const {
  switch (type) {
    case kTrainPage: return &TrainSpritesP;
    case kDeskPage: return &TMachineSpritesP;
    case kGatePage: return &TrainGateSpritesP;
    case kSecurityPage: return &SecuritySpritesP;
    case kGeneratorPage: return &TicketGeneratorSpriteP;
    default: return nullptr;
  }
}

void UpgradeUIController::SetUIUpgradeUI(int type, int cost, std::function<void(bool)> _returnAction,
                                         UpgradePad* pad) {
  ws::Button* buy = NormalBuyBtn.get();
  ws::Button* ad = PremiumBuyBtn.get();
  ws::Button* close = closeBtn.get();
  // Every full setup adds fresh handlers, so the old ones must go first; otherwise a tap would
  // also reach the pad of an earlier opening.
  for (ws::Button* b : {buy, ad, close})
    if (b) b->onClick.Clear();
  if (ws::Text* label = costText.get()) label->text = std::to_string(cost);

  const Sprites* normal = NormalList(type);
  if (!pad || !normal) {
    OnUI();
    return;
  }
  pad_ = pad->ref<UpgradePad>();
  const UpgradeLevels levels = pad->Levels();
  ShowPicture(NormalImage.get(), NormalCard.get(), NormalLevel.get(), normal, levels.capacityLevel, false);
  ShowPicture(PremiumImage.get(), PremiumCard.get(), PremiumLevel.get(), PremiumList(type), levels.capacityLevel,
              true);
  WriteTexts(type);

  // The handlers keep references rather than raw pointers and look them up at the tap, since the
  // pad or the popup may be gone by then.
  ws::Ref<UpgradePad> target = pad_;
  ws::Ref<UpgradeUIController> self = ref<UpgradeUIController>();
  // Each button answers the popup once: a second tap while it closes would otherwise buy the
  // level after the one shown, at a price the player never saw.
  if (buy)
    buy->onClick.Add([target, self] {
      UpgradeUIController* popup = self.get();
      if (!popup || !popup->open_) return;
      if (UpgradePad* p = target.get()) p->UpdateValues(false);
      popup->OffUI();
    });
  if (ad)
    ad->onClick.Add([self] {
      UpgradeUIController* popup = self.get();
      if (!popup || !popup->open_) return;
      // The popup closes right after asking for the ad, so the reward callback must not depend on
      // open_.
      popup->PremiumBuyBtnFun();
      popup->OffUI();
    });
  if (close)
    close->onClick.Add([target, self] {
      UpgradeUIController* popup = self.get();
      if (!popup || !popup->open_) return;
      if (UpgradePad* p = target.get()) p->CloseBtn();
      popup->OffUI();
    });

  // The money button only while the player holds more than the price; the price charged is the
  // price shown, so a tap can never take the purse below zero.
  const PlayerController* player = PlayerController::Find();
  // The comparison is strict: at a price of 100, 100 coins hide the money button and 101 show it.
  // A price of -1 (no entry for the next level) or a missing player also counts as not affordable.
  const bool affordable = cost >= 0 && player && cost < player->coin();
  if (buy) buy->gameObject().SetActive(affordable);
  if (ws::Image* icon = MoneyImage.get()) icon->icon = affordable ? ActiveMoney : NotActiveMoney;
  if (ws::GameObject* low = LowMoney.get()) low->SetActive(!affordable);

  AdCompliteAction = std::move(_returnAction);
  OnUI();
}

void UpgradeUIController::WriteTexts(int type) {
  const std::pair<ws::Text*, const char*> texts[] = {
      {StationText.get(), StationKey(type)}, {TitleText.get(), "upgrade.title"},
      {BuyText.get(), "upgrade.buy"},        {AdText.get(), "upgrade.watch"},
      {LowMoneyText.get(), "upgrade.low_money"}, {FreeText.get(), "upgrade.free"}};
  for (const auto& [label, key] : texts)
    if (label) label->text = strings::Tr(key);
}

// The pad's current capacity level picks the icon and the tint, while the label names the level
// after it. At capacity level 0 that is the first icon, the blue tint and the number 0 + 2 + 1 =
// 3.
void UpgradeUIController::ShowPicture(ws::Image* image, ws::Image* card, ws::Text* level_text, const Sprites* list,
                                      int level, bool premium) {
  if (image) {
    // Guards the index: a level past the end of a short list gets the star icon and a log line
    // instead of an out-of-range read.
    if (list && level >= 0 && level < static_cast<int>(list->size())) {
      image->icon = (*list)[static_cast<size_t>(level)];
    } else {
      ws::Log::Info("UpgradeUIController: no picture for level " + std::to_string(level));
      image->icon = "star";
    }
  }
  if (card) {
    const bool known = level >= 0 && level < static_cast<int>(kLevelTints.size());
    // Premium cards are gold at any level; a normal card whose level is outside 0..3 takes the
    // first tint.
    card->color = premium ? kPremiumTint : known ? kLevelTints[static_cast<size_t>(level)] : kLevelTints[0];
  }
  // The level the step leads to, as the pads count levels.
  constexpr int kShownNextLevel = UpgradePad::kShownLevelBase + 1;
  if (level_text)
    level_text->text = strings::Tr(premium ? "upgrade.premium" : "upgrade.level") + " " +
                       std::to_string(level + kShownNextLevel);
}

void UpgradeUIController::OnUI() {
  open_ = true;
  if (UIController* screens = GenericS<UIController>::Find()) screens->ShowThisScreen(ScreenType::UpgradePopUp);
}

void UpgradeUIController::OffUI() {
  // Dropped before the screen is told to hide, so a second tap during the closing finds the popup
  // already answered.
  open_ = false;
  HapticManager::Instance()->mediumImpect();
  if (UIController* screens = GenericS<UIController>::Find()) screens->HideThisScreen(ScreenType::UpgradePopUp);
}

void UpgradeUIController::PremiumBuyBtnFun() {
  ws::Ref<UpgradeUIController> self = ref<UpgradeUIController>();
  AdManager_Max::ShowRewarded([self] {
    UpgradeUIController* popup = self.get();
    // The action is read when the reward arrives, not when the ad starts, so the step that runs is
    // the one stored last.
    if (popup && popup->AdCompliteAction) popup->AdCompliteAction(true);
  });
}

bool UpgradeUIController::shown() const {
  const UIController* screens = GenericS<UIController>::Find();
  const UIScreen* screen = screens ? screens->Find(ScreenType::UpgradePopUp) : nullptr;
  // Both tests are needed: open_ falls as soon as a button answers, whatever the screen still
  // shows, and it can be up with no screen to show.
  return open_ && screen && screen->shown();
}
