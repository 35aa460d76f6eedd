#include "upgrades/UpgradeButtonVO.h"

#include <algorithm>
#include <string>

#include "core/HapticManager.h"
#include "persistence/DataManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"
#include "staff/HireRoles.h"
#include "ui/Strings.h"
#include "ui/UIController.h"

namespace {

constexpr int kRaiseCapacity = 1;  // PlayerController::UpdatePlayerData's codes
constexpr int kRaiseSpeed = 2;

int RaiseCode(Btntype type) { return type == Btntype::capacity ? kRaiseCapacity : kRaiseSpeed; }

void SetText(const ws::Ref<ws::Text>& label, const std::string& text) {
  if (ws::Text* t = label.get()) t->text = text;
}

// The price of level `level` in the upgrade price list, when the list has one.
std::optional<int> UpgradePrice(int level) {
  const DataManager* data = DataManager::Find();
  if (!data || level < 0 || level >= static_cast<int>(data->AllUpdateCost.size())) return std::nullopt;
  return data->AllUpdateCost[static_cast<size_t>(level)];
}

// The player's levels: the controller's record once handed over, else the save's own.
const PlayerVO* PlayerLevels() {
  if (const PlayerController* player = PlayerController::Find(); player && player->_playerVo)
    return player->_playerVo.get();
  const DataManager* data = DataManager::Find();
  return data && data->data._playerVO ? data->data._playerVO.get() : nullptr;
}

bool KnownType(Btntype type) { return type == Btntype::capacity || type == Btntype::speed; }

}  // namespace

void UpgradeButtonVO::Awake() {
  ws::Listed<UpgradeButtonVO>::Awake();
  // The ad button always asks for an ad; only the money button changes with each set-up.
  if (ws::Button* video = _videoBtn.get()) video->onClick.Add(this, &UpgradeButtonVO::VideoAd);
}

void UpgradeButtonVO::OnDestroy() {
  if (ws::Button* video = _videoBtn.get()) video->onClick.Remove(this, &UpgradeButtonVO::VideoAd);
  if (ws::Button* cost = _CostBtn.get()) cost->onClick.Remove(this);
  ws::Listed<UpgradeButtonVO>::OnDestroy();
}

std::optional<UpgradeButtonVO::Offer> UpgradeButtonVO::ReadOffer(int id, const TicketFiller* runner_pad) const {
  if (!KnownType(_btnType)) return std::nullopt;
  Offer offer;
  if (id == kPlayerRow) {
    const PlayerVO* levels = PlayerLevels();
    offer.level = levels ? (_btnType == Btntype::capacity ? levels->capacityLevel : levels->SpeedLevel) : 0;
    const PlayerController* player = PlayerController::Find();
    // The next level needs a value in the player's own table as well as a price.
    if (!player || !player->CanRaise(RaiseCode(_btnType))) return offer;
  } else if (id == kRunnerRow) {
    if (!runner_pad || !runner_pad->IsBought()) return std::nullopt;
    const TicketFillerVO& record = *runner_pad->_gateTicketChecker;
    offer.level = _btnType == Btntype::capacity ? record.capacity : record.Speed;
  } else {
    return std::nullopt;
  }
  if (offer.level >= 0 && offer.level <= kTopLevel) offer.price = UpgradePrice(offer.level + 1);
  return offer;
}

std::optional<int> UpgradeButtonVO::NextPrice(int id, const ws::Ref<TicketFiller>& TFVO) const {
  std::optional<Offer> offer = ReadOffer(id, TFVO.get());
  return offer ? offer->price : std::nullopt;
}

void UpgradeButtonVO::SetUi(int id, ws::Ref<TicketFiller> TFVO) {
  if (ws::Button* cost = _CostBtn.get()) cost->onClick.Remove(this);
  BtnTypeId = id;
  runner_pad_ = std::move(TFVO);
  _PlayerButtonAction = nullptr;
  _HireButtonAction = nullptr;
  level_.reset();
  price_.reset();
  if ((id != kPlayerRow && id != kRunnerRow) || !KnownType(_btnType)) return;

  std::optional<Offer> offer = ReadOffer(id, runner_pad_.get());
  if (id == kRunnerRow) {
    // A runner's row is there only while its runner works.
    gameObject().SetActive(offer.has_value());
    if (!offer) return;
  } else {
    gameObject().SetActive(true);
  }
  level_ = offer->level;
  if (!offer->price) {
    ShowMax();
    return;
  }
  price_ = offer->price;
  SetClickable(_videoBtn, true, videoColor);
  ws::Ref<UpgradeButtonVO> self = ref<UpgradeButtonVO>();
  auto action = [self] {
    if (UpgradeButtonVO* row = self.get()) row->RaiseLevel();
  };
  (id == kPlayerRow ? _PlayerButtonAction : _HireButtonAction) = action;
  if (ws::Button* cost = _CostBtn.get())
    cost->onClick.Add([self] {
      if (UpgradeButtonVO* row = self.get()) row->BuyWithMoney();
    }, this);
  SetText(levelText, std::to_string(offer->level + kShownLevelOffset));
  SetText(costText, std::to_string(*offer->price));
  const PlayerController* player = PlayerController::Find();
  SetClickable(_CostBtn, player && player->coin() >= *offer->price, activeColor);
}

void UpgradeButtonVO::ShowMax() {
  SetText(levelText, strings::Tr(kMaxKey));
  SetText(costText, "-");
  SetClickable(_CostBtn, false, activeColor);
  SetClickable(_videoBtn, false, videoColor);
}

// A button that cannot be tapped is greyed, so a row shows at a glance what it offers.
void UpgradeButtonVO::SetClickable(const ws::Ref<ws::Button>& button, bool on, const ws::Vec4& on_color) {
  ws::Button* b = button.get();
  if (!b) return;
  b->interactable = on;
  if (ws::Image* face = b->GetComponent<ws::Image>()) face->color = on ? on_color : inactiveColor;
}

// The price charged is the one the row shows, and only when the player still holds it: a
// purse that fell short since the screen opened buys nothing and the row is shown afresh.
void UpgradeButtonVO::BuyWithMoney() {
  PlayerController* player = PlayerController::Find();
  if (!price_ || !player) return;
  const int price = *price_;
  if (player->coin() < price) {
    SetUi(BtnTypeId, runner_pad_);
    return;
  }
  if (RaiseLevel()) CostBtnCoin(price);  // a level that could not rise costs nothing
}

bool UpgradeButtonVO::RaiseLevel() {
  // The step is checked again when it runs: an ad's reward may come after the row reached its top.
  std::optional<Offer> offer = ReadOffer(BtnTypeId, runner_pad_.get());
  if (!offer || !offer->price) {
    ws::Log::Info("upgrade row " + gameObject().name + ": already at its top level, nothing raised");
    closePopup();
    return false;
  }
  if (BtnTypeId == kPlayerRow) {
    if (PlayerController* player = PlayerController::Find()) player->UpdatePlayerData(RaiseCode(_btnType));
  } else if (TicketFiller* pad = runner_pad_.get()) {
    if (_btnType == Btntype::capacity)
      pad->capacityCall();
    else
      pad->SpeedCall();
  }
  // The offer is spent: a second tap while the screen closes buys nothing (it would take the
  // price shown again for the level after it, or for nothing past the top).
  price_.reset();
  if (HapticManager* haptics = HapticManager::Find()) haptics->mediumImpect();
  closePopup();
  return true;
}

void UpgradeButtonVO::closePopup() {
  if (UIController* ui = GenericS<UIController>::Find()) ui->HideThisScreen(ScreenType::playerUpgrade);
}

void UpgradeButtonVO::CostBtnCoin(int valcoin) {
  PlayerController* player = PlayerController::Find();
  if (!player || valcoin <= 0) return;
  player->coin(player->coin() - std::min(valcoin, player->coin()));
}

void UpgradeButtonVO::VideoAd() {
  if (HapticManager* haptics = HapticManager::Find()) haptics->mediumImpect();
  ws::Ref<UpgradeButtonVO> self = ref<UpgradeButtonVO>();
  AdManager_Max::ShowRewarded([self] {
    if (UpgradeButtonVO* row = self.get()) row->RewardArrived();
  });
}

void UpgradeButtonVO::RewardArrived() {
  const std::function<void()> action = BtnTypeId == kRunnerRow ? _HireButtonAction : _PlayerButtonAction;
  if (action)
    action();  // closes the screen itself
  else
    closePopup();
}
