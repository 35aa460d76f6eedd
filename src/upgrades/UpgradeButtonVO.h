#pragma once
// UpgradeButtonVO: one row of the player upgrade screen. It sells one more level of one thing,
// the player's carrying capacity or walking speed, or a hired ticket runner's, for money or for
// a rewarded ad. Each time the screen opens the row is set up anew from the levels as they
// stand: the level shown, the price of the next one, and whether the money button can pay it.
// A row at its top level (or whose next level has no price or no value in its tables) shows
// "MAX" and offers nothing.
#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ws {
class Button;
class Text;
}  // namespace ws
class TicketFiller;

enum class Btntype { capacity = 0, speed = 1 };

class UpgradeButtonVO : public ws::Listed<UpgradeButtonVO> {
 public:
  static constexpr int kPlayerRow = 1;   // BtnTypeId of the player's own rows
  static constexpr int kRunnerRow = 2;   // BtnTypeId of a hired ticket runner's rows
  static constexpr int kTopLevel = 3;    // levels above this are the top: "MAX"
  static constexpr int kShownLevelOffset = 2;  // a level is shown as its index + 2
  static constexpr const char* kMaxKey = "counter.max";  // the top level's text ("MAX")

  // Scene references and values.
  ws::Ref<ws::Text> costText;
  ws::Ref<ws::Text> levelText;
  ws::Ref<ws::Button> _CostBtn;
  ws::Ref<ws::Button> _videoBtn;
  int BtnTypeId = 0;
  Btntype _btnType = Btntype::capacity;
  // The buttons' colours when they can be tapped and when not (too little money, the top).
  ws::Vec4 activeColor{0.235f, 0.769f, 0.42f, 1.f};
  ws::Vec4 inactiveColor{0.604f, 0.639f, 0.71f, 1.f};
  ws::Vec4 videoColor{0.541f, 0.31f, 1.f, 1.f};

  // The upgrade step remembered for the ad path (the player's rows, a runner's rows).
  std::function<void()> _PlayerButtonAction;
  std::function<void()> _HireButtonAction;

  void Awake() override;
  void OnDestroy() override;

  // Sets the row up for the player (id 1, no pad) or for the runner of `TFVO` (id 2): hides a
  // runner's row while the runner is not hired.
  void SetUi(int id, ws::Ref<TicketFiller> TFVO = {});
  void closePopup();
  // Takes `valcoin` from the player: never more than the player holds, never a negative sum.
  void CostBtnCoin(int valcoin);
  void VideoAd();

  // What the row offers as last set up: the level it stands at (nothing for a row that offers
  // nothing at all), and the price of the next level (nothing at the top).
  std::optional<int> level() const { return level_; }
  std::optional<int> price() const { return price_; }
  // The price of the next level as the levels stand now, for the row set up as SetUi(id, TFVO)
  // would (it need not be): nothing at the top, or for a runner's row while nobody is hired.
  std::optional<int> NextPrice(int id, const ws::Ref<TicketFiller>& TFVO = {}) const;

 private:
  // The level this row sells and the price and table checks for the next one, read now.
  struct Offer {
    int level = 0;
    std::optional<int> price;  // nothing: the row is at its top
  };
  std::optional<Offer> ReadOffer(int id, const TicketFiller* runner_pad) const;
  // Raises the level one step when the next one is still there, and says whether it did; then
  // closes the screen.
  bool RaiseLevel();
  void BuyWithMoney();
  void RewardArrived();
  void ShowMax();
  void SetClickable(const ws::Ref<ws::Button>& button, bool on, const ws::Vec4& on_color);

  ws::Ref<TicketFiller> runner_pad_;
  std::optional<int> level_;
  std::optional<int> price_;
};
