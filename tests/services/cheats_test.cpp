// The cheat panel: its money entry takes digits only and adds a bounded amount, the panel opens
// only when asked, and its test ad's reward is a log line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "services/GameCheats.h"
#include "services/ad_rig.h"

namespace {

// One row of the parsing table. An empty amount means the text is refused, which is not the same
// as 0, a valid entry that is worth nothing.
struct CoinEntry {
  const char* typed;
  std::optional<int> amount;  // nothing: adds no coins
};

TEST(CheatMoney, OnlyAWholeNumberIsAddedAndNoEntryPassesTheBound) {
  // Signs, spaces, points and exponents are refused outright, not parsed up to the first bad
  // character: "12a" must not give 12. Digits that go past the bound are capped instead of
  // refused, even when the number is too long for a 64-bit integer.
  const CoinEntry table[] = {
      {"250", 250},
      {"0", 0},
      {"007", 7},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"1000000000", GameCheats::kMaxCoins},
      {"1000000001", GameCheats::kMaxCoins},
      {"99999999999999999999999999", GameCheats::kMaxCoins},
  };
  for (const CoinEntry& c : table)
    EXPECT_EQ(GameCheats::ParseCoins(c.typed), c.amount) << "typed \"" << c.typed << "\"";

  EXPECT_EQ(GameCheats::AddBounded(30, 250), 280);
  // One coin below the bound plus a full bound's worth goes past it, so the sum is cut to exactly
  // kMaxCoins.
  EXPECT_EQ(GameCheats::AddBounded(GameCheats::kMaxCoins - 1, GameCheats::kMaxCoins), GameCheats::kMaxCoins)
      << "the purse wrapped or passed the bound";
  // The plain sum, 3,000,000,000, does not fit a 32-bit int. A purse already above the bound keeps
  // its 2,000,000,000 and gains nothing.
  EXPECT_EQ(GameCheats::AddBounded(2'000'000'000, 1'000'000'000), 2'000'000'000)
      << "coins above the bound (earned, not cheated) must not be cut back or overflow";
}

TEST(CheatMoney, TheKeypadTypesDigitsOnlyUpToTheFieldsLength) {
  wstest::AdRig rig;
  ws::GameObject* object = rig.session().scene().CreateObject("Field");
  auto* field = object->AddComponent<ws::DigitsField>();
  field->maxDigits = 3;
  // The digits in the text are 4, 2, 7 and 9. The first three fill the field and the 9 is dropped,
  // while the refused characters take up no room.
  for (char c : std::string("4x-2 .79")) field->Type(c);
  EXPECT_EQ(field->text(), "427") << "a non-digit got in, or a digit past maxDigits";
  field->Backspace();
  EXPECT_EQ(field->text(), "42");
}

// The station's cheat panel, tapped as a person would: tab, keypad, add.
class CheatPanel : public ::testing::Test {
 protected:
  // The switch is static, so it is set before the test body builds its rig and loads the scene.
  // TearDown clears it again, or the hidden-tab test could find it still on.
  void SetUp() override { GameCheats::Allowed = true; }
  void TearDown() override { GameCheats::Allowed = false; }
};

TEST_F(CheatPanel, ItsTabOpensItAndItsKeypadAddsTheTypedCoins) {
  wstest::AdRig rig;
  // Six frames, so that the scene's components have started before their state is read.
  rig.Step(0.1);
  GameCheats* cheats = rig.session().scene().FindFirstActiveOfType<GameCheats>();
  ASSERT_NE(cheats, nullptr);
  ASSERT_TRUE(cheats->toggleTab->activeSelf()) << "--cheats did not show the tab";
  EXPECT_FALSE(cheats->m_CheatInterface->activeSelf()) << "the panel opened unasked";
  PlayerController* player = PlayerController::Find();
  ASSERT_NE(player, nullptr);
  // The purse is compared with its starting value, so the test does not depend on how many coins a
  // new game gives.
  const int before = player->coin();

  auto tap = [&](const ws::GameObject& object) { rig.Tap(object); };
  // Finds a key by its object's name among the keypad's direct children. ASSERT macros cannot be
  // used in a lambda that returns a value, so a missing key records a failure and the keypad
  // itself is returned to keep the reference valid.
  auto key = [&](const std::string& name) -> ws::GameObject& {
    for (ws::Transform* child : cheats->keypad->transform().children())
      if (child->gameObject().name == name) return child->gameObject();
    ADD_FAILURE() << "no key " << name;
    return *cheats->keypad;
  };
  tap(*cheats->toggleTab);
  ASSERT_TRUE(cheats->m_CheatInterface->activeSelf()) << "the tab did not open the panel";
  // Types 1259 and then takes the 9 back, leaving 125. Each tap lasts two frames, one pressed and
  // one released.
  for (const char* k : {"1", "2", "5", "9", GameCheats::kBackKey}) tap(key(k));
  EXPECT_EQ(cheats->m_CoinIF->text(), "125");
  tap(cheats->addMoneyButton->gameObject());
  EXPECT_EQ(player->coin(), before + 125);
  tap(cheats->closeButton->gameObject());
  EXPECT_FALSE(cheats->m_CheatInterface->activeSelf());
}

// A plain TEST without the CheatPanel fixture, so GameCheats::Allowed is not turned on here.
TEST(CheatPanelHidden, WithoutTheFlagItsTabStaysHidden) {
  wstest::AdRig rig;
  rig.Step(0.1);
  GameCheats* cheats = rig.session().scene().FindFirstActiveOfType<GameCheats>();
  ASSERT_NE(cheats, nullptr);
  EXPECT_FALSE(cheats->toggleTab->activeSelf());
  EXPECT_FALSE(cheats->m_CheatInterface->activeSelf());
}

TEST(CheatPanelHidden, WithTheDebugKeysF3OpensAndClosesIt) {
  wstest::AdRig rig;
  rig.Step(0.1);
  GameCheats* cheats = rig.session().scene().FindFirstActiveOfType<GameCheats>();
  ASSERT_NE(cheats, nullptr);
  // One frame with the key down and one with it up. Without the release the next call would look
  // like a key still held, not a new press.
  auto press_f3 = [&] {
    ws::Input::SetKey(ws::Key::kDebugC, true);
    rig.Step(1.0 / 60.0);
    ws::Input::SetKey(ws::Key::kDebugC, false);
    rig.Step(1.0 / 60.0);
  };
  press_f3();
  EXPECT_FALSE(cheats->m_CheatInterface->activeSelf()) << "F3 worked without --debug-keys";
  ws::Input::SetDebugKeys(true);
  press_f3();
  // Both states are stored first, so the static debug-key switch is off again before they are
  // checked.
  const bool opened = cheats->m_CheatInterface->activeSelf();
  press_f3();
  const bool closed = !cheats->m_CheatInterface->activeSelf();
  ws::Input::SetDebugKeys(false);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed);
}

TEST(CheatTestAd, ItsRewardIsALogLineWithACoinAmountFrom100To1000) {
  wstest::AdRig rig;
  ASSERT_TRUE(rig.WaitForAd());
  GameCheats* cheats = rig.session().scene().FindFirstActiveOfType<GameCheats>();
  ASSERT_NE(cheats, nullptr);
  // The capture has to exist before the ad is shown, since the reward line is logged while the
  // frames are stepped.
  ws::ScopedLogCapture log;
  cheats->ShowRewardedAd();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.panel()->rewardEarned(); }, 7.0));
  std::optional<int> coins;
  const std::string prefix = "Rewarded Ad shown, coins: ";
  // The number is read from right after the prefix, and stoi stops at the first character that is
  // not a digit. If several lines match, the last one counts.
  for (const std::string& line : log.Lines(ws::LogLevel::kInfo))
    if (size_t at = line.find(prefix); at != std::string::npos) coins = std::stoi(line.substr(at + prefix.size()));
  // Fatal on purpose: the range checks below dereference the optional.
  ASSERT_TRUE(coins) << "no reward line was logged";
  EXPECT_GE(*coins, GameCheats::kTestAdCoinsMin);
  EXPECT_LE(*coins, GameCheats::kTestAdCoinsMax);
}

}  // namespace
