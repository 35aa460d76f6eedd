#pragma once
// AwayPopUp: "While you were away", the staff's earnings while the game was closed. It shows
// the sum and the time it covers over the HUD; Collect pays the sum, and the watch-an-ad button
// pays it twice over once a rewarded ad has been watched to its end. Either way it pays once
// and closes.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ws {
class Button;
class Text;
}  // namespace ws

class AwayPopUp : public ws::Component {
 public:
  static constexpr int kAdMultiplier = 2;  // the rewarded ad doubles the sum

  // Scene data.
  ws::Ref<ws::Text> Title_txt;
  ws::Ref<ws::Text> Note_txt;  // how long away pays
  ws::Ref<ws::Text> Amount_txt;
  ws::Ref<ws::Text> Minutes_txt;
  ws::Ref<ws::Button> Collect_btn;
  ws::Ref<ws::Button> Double_btn;

  void Start() override;

  // Opens the popup over the HUD with `coins` earned in `minutes`.
  void Open(int coins, int minutes);
  std::function<void()> onPaid;  // told once the sum on show has been paid
  bool isOpen() const { return coins_ > 0; }
  int coins() const { return coins_; }
  // The buttons' work: pay the sum (once) and close.
  void Collect();
  // Asks for a rewarded ad; its end calls AdCompliteAction.
  void WatchAd();
  // The ad's end: watched to the end pays double, else nothing changes.
  void AdCompliteAction(bool rewarded);

 private:
  void Pay(int coins);

  int coins_ = 0;  // the sum on show, 0 once paid
};
