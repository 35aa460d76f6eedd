/*
 * Start attaches a handler to each button that exists, and from then on clicks and the debug key
 * drive everything. Each handler holds a Ref to this component and resolves it on every click, so
 * a click after the component is gone does nothing. Typed digits collect in m_CoinIF; AddMoney
 * passes them through ParseCoins and AddBounded before it writes the player's coins.
 */
#include "services/GameCheats.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "player/PlayerController.h"
#include "services/AdManager_Max.h"

void GameCheats::Start() {
  if (ws::GameObject* tab = toggleTab.get()) {
    tab->SetActive(Allowed);
    Listen(tab->GetComponent<ws::Button>(), &GameCheats::ToggleCheats);
  }
  if (ws::GameObject* panel = m_CheatInterface.get()) panel->SetActive(false);
  Listen(addMoneyButton.get(), &GameCheats::AddMoney);
  Listen(showAdButton.get(), &GameCheats::ShowRewardedAd);
  Listen(closeButton.get(), &GameCheats::ToggleCheats);
  WireKeypad();
}

void GameCheats::Update() {
  if (ws::Input::DebugKeys() && ws::Input::GetKeyDown(ws::Key::kDebugC)) ToggleCheats();
}

void GameCheats::Listen(ws::Button* button, void (GameCheats::*action)()) {
  if (!button) return;
  ws::Ref<GameCheats> self = ref<GameCheats>();
  button->onClick.Add([self, action] {
    if (GameCheats* cheats = self.get()) (cheats->*action)();
  }, this);
}

void GameCheats::WireKeypad() {
  ws::GameObject* pad = keypad.get();
  if (!pad) return;
  ws::Ref<GameCheats> self = ref<GameCheats>();
  for (ws::Transform* child : pad->transform().children()) {
    ws::GameObject& key = child->gameObject();
    ws::Button* button = key.GetComponent<ws::Button>();
    if (!button) continue;
    // Copied into the handler, which compares it at click time: kBackKey erases, a one-character
    // name types itself, and other names do nothing.
    const std::string name = key.name;
    button->onClick.Add([self, name] {
      GameCheats* cheats = self.get();
      ws::DigitsField* field = cheats ? cheats->m_CoinIF.get() : nullptr;
      if (!field) return;
      if (name == kBackKey)
        field->Backspace();
      else if (name.size() == 1)
        field->Type(name[0]);
    }, this);
  }
}

void GameCheats::ToggleCheats() {
  if (ws::GameObject* panel = m_CheatInterface.get()) panel->SetActive(!panel->activeSelf());
}

std::optional<int> GameCheats::ParseCoins(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at each digit keeps the next step at 10,000,000,009 or less, which fits 64 bits;
    // 99999999999 ends at 1,000,000,000.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), kMaxCoins);  // saturates, never wraps
  }
  return static_cast<int>(value);
}

int GameCheats::AddBounded(int coins, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(coins) + amount;
  // The upper limit rises to the current purse when that is already over kMaxCoins, so
  // 1,500,000,000 plus 5 stays 1,500,000,000 instead of dropping to the cap.
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(kMaxCoins, coins)));
}

void GameCheats::AddMoney() {
  const ws::DigitsField* field = m_CoinIF.get();
  const std::optional<int> amount = field ? ParseCoins(field->text()) : std::nullopt;
  if (!amount) return;
  PlayerController* player = PlayerController::Find();
  if (!player) return;
  player->coin(AddBounded(player->coin(), *amount));
}

void GameCheats::ShowRewardedAd() {
  AdManager_Max::ShowRewarded([] {
    // Range leaves out its upper bound, so the + 1 lets kTestAdCoinsMax itself come up.
    const int coins = ws::Random::Range(kTestAdCoinsMin, kTestAdCoinsMax + 1);
    ws::Log::Info("Rewarded Ad shown, coins: " + std::to_string(coins));
  });
}
