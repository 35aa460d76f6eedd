#pragma once
// GameCheats: the debug panel for trying the game out. It is there only when the game was
// started with --cheats (a "CHEATS" tab opens it) or with --debug-keys (F3 opens it); a normal
// start never shows it. Its buttons add the coins typed on its keypad and show a test ad.
//
// Money added here is bounded: the amount typed and the purse after it both stop at kMaxCoins,
// so no entry can overflow the coin count or make it wrap below zero.
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DigitsField.h"
#include "platform/ui/Ui.h"
#include "platform/engine/Registry.h"

class GameCheats : public ws::Listed<GameCheats> {
 public:
  static constexpr int kMaxCoins = 1'000'000'000;  // the most the purse holds through cheats
  static constexpr int kTestAdCoinsMin = 100;      // the test ad's pretend reward, both ends included
  static constexpr int kTestAdCoinsMax = 1000;
  static constexpr const char* kBackKey = "Back";  // the keypad button that removes a digit

  // Set by the command line before the scene loads (--cheats).
  static inline bool Allowed = false;

  ws::Ref<ws::GameObject> m_CheatInterface;  // the panel, hidden until toggled
  ws::Ref<ws::DigitsField> m_CoinIF;         // the coins to add
  ws::Ref<ws::GameObject> toggleTab;         // the corner tab that opens the panel (--cheats)
  ws::Ref<ws::GameObject> keypad;            // buttons named "0".."9" and kBackKey
  ws::Ref<ws::Button> addMoneyButton;
  ws::Ref<ws::Button> showAdButton;
  ws::Ref<ws::Button> closeButton;

  void Start() override;
  void Update() override;

  void ToggleCheats();
  // Adds the whole number in m_CoinIF to the player's coins; anything else adds nothing.
  void AddMoney();
  // Shows a rewarded ad whose reward is only a log line with a made-up coin amount.
  void ShowRewardedAd();

  // The whole number `text` spells (digits only, at least one), kMaxCoins at most; else nothing.
  static std::optional<int> ParseCoins(std::string_view text);
  // coins + amount, kept within 0..kMaxCoins.
  static int AddBounded(int coins, int amount);

 private:
  void Listen(ws::Button* button, void (GameCheats::*action)());
  void WireKeypad();
};
