/*
 * Puts a sum of earned coins on show and pays it at most once for each Open. Open stores the sum
 * in coins_ and brings the popup up; Collect pays that sum as it stands, while WatchAd leads to
 * AdCompliteAction, which multiplies it. Both ways end in Pay, and coins_ is the state they share:
 * above zero a sum is still owed, at zero there is nothing to pay.
 */
#include "ui/AwayPopUp.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"
#include "ui/Strings.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"

namespace {

constexpr ScreenType kScreen = ScreenType::AwayPopUp;

// The screen manager learns of this popup from the popup itself, so the station's screen list
// needs no row for it.
void JoinScreens(UIScreen* screen) {
  UIController* ui = GenericS<UIController>::Find();
  // Start and Open both come through here, so a type the controller can already find is not added
  // twice.
  if (!ui || !screen || ui->Find(kScreen)) return;
  ui->_allScreens.push_back(ScreenCollection{screen->ref<UIScreen>(), kScreen});
}

// "1 h 30 min", "2 h", "45 min".
std::string Span(int minutes) {
  constexpr int kMinutesPerHour = 60;
  const int hours = minutes / kMinutesPerHour, rest = minutes % kMinutesPerHour;
  std::string span = hours > 0 ? std::to_string(hours) + " " + strings::Tr("away.hours") : "";
  // Minutes are dropped only for whole hours: 120 gives hours 2 and rest 0, so just the hours. 0
  // minutes still prints "0" with its unit, so the span is never blank.
  if (rest > 0 || hours == 0) span += (span.empty() ? "" : " ") + std::to_string(rest) + " " + strings::Tr("away.minutes");
  return span;
}

// A button's own label, in the player's language.
void SetLabel(ws::Button* button, const char* key) {
  if (!button) return;
  if (ws::Text* label = button->gameObject().GetComponentInChildren<ws::Text>()) label->text = strings::Tr(key);
}

}  // namespace

void AwayPopUp::Start() {
  JoinScreens(GetComponent<UIScreen>());
  if (ws::Button* b = Collect_btn.get()) b->onClick.Add(this, &AwayPopUp::Collect);
  if (ws::Button* b = Double_btn.get()) b->onClick.Add(this, &AwayPopUp::WatchAd);
  if (ws::Text* t = Title_txt.get()) t->text = strings::Tr("away.title");
  if (ws::Text* t = Note_txt.get()) t->text = strings::Tr("away.cap_note");
  SetLabel(Collect_btn.get(), "away.collect");
  SetLabel(Double_btn.get(), "away.double");
}

void AwayPopUp::Open(int coins, int minutes) {
  if (coins <= 0) return;
  coins_ = coins;
  if (ws::Text* t = Amount_txt.get()) t->text = "+" + std::to_string(coins);
  if (ws::Text* t = Minutes_txt.get()) {
    t->text = strings::Tr("away.staff_earned") + " " + Span(minutes);
  }
  // The ad button only shows while an ad is there to watch.
  if (ws::Button* b = Double_btn.get()) b->gameObject().SetActive(AdManager_Max::RewardedAdReady());
  // ShowThisScreen finds the popup by its row, so joining again covers a Start that has not run
  // yet or found no controller.
  JoinScreens(GetComponent<UIScreen>());
  if (UIController* ui = GenericS<UIController>::Find()) ui->ShowThisScreen(kScreen);
}

void AwayPopUp::Collect() { Pay(coins_); }

void AwayPopUp::WatchAd() {
  if (coins_ <= 0) return;
  AdManager_Max::ShowRewarded([self = ref<AwayPopUp>()] {
    if (AwayPopUp* p = self.get()) p->AdCompliteAction(true);
  });
}

void AwayPopUp::AdCompliteAction(bool rewarded) {
  // 50 coins pay 100. After a payment this passes 0 * 2 = 0, which Pay turns away.
  if (rewarded) Pay(coins_ * kAdMultiplier);
}

void AwayPopUp::Pay(int coins) {
  if (coins_ <= 0 || coins <= 0) return;
  // Cleared before the coins and onPaid go out, so a second tap or a late ad result stops at the
  // check above.
  coins_ = 0;
  if (PlayerController* player = PlayerController::Find()) player->coin(player->coin() + coins);
  if (onPaid) onPaid();
  ws::Log::Info("paid " + std::to_string(coins) + " coins for the time away");
  if (UIController* ui = GenericS<UIController>::Find()) {
    ui->HideThisScreen(kScreen);
    // Hiding leaves the controller's current screen as it was, so it is put back here, unless
    // another screen has taken over since.
    if (ui->_currentScreen == kScreen) ui->_currentScreen = ui->_previousScreen;
  }
}
