// The station bought in play comes back whole at the next launch: every piece bought shows at
// once, and a pad paid in part shows what was left.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bot/AutoplayBot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr int kFirstPieces = 4;       // the entrance, the seats, the desk and the printer
constexpr double kBuyingSeconds = 240.0;
constexpr int kPartPayment = 20;      // coins paid into a pad before the game ends
constexpr double kPayingSeconds = 3.0;  // the pad's wait and then a coin a physics step

struct PadState {
  bool bought = false;
  int left = 0;
  bool guards = false;  // it has a station to reveal
  bool reveal_shown = false;
};

std::map<std::string, PadState> Pads(ws::Scene& scene) {
  std::map<std::string, PadState> pads;
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) {
    ws::GameObject* shown = pad->GenerateObj.get();
    pads[pad->gameObject().name] = {pad->isUnlock, pad->Count(), shown != nullptr, shown && shown->activeInHierarchy()};
  }
  return pads;
}

// A pad in sight and not yet bought (the tutorial shows its pads one step at a time).
bool ShownLocked(ws::Scene& scene) {
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>())
    if (!pad->isUnlock && pad->Count() > kPartPayment) return true;
  return false;
}

int Bought(ws::Scene& scene) {
  int n = 0;
  for (UnlockCollecter* pad : scene.FindObjectsOfType<UnlockCollecter>(true)) n += pad->isUnlock ? 1 : 0;
  return n;
}

}  // namespace

TEST(StationRestart, EveryPieceBoughtAndEveryPadPaidInPartComeBack) {
  wstest::TempDir dir;
  const wstest::WorldOptions disk{.memory_preferences = false, .station = true};
  std::map<std::string, PadState> before;
  std::string part_paid;
  {
    wstest::World world(dir.path(), disk);
    world.Frames(1);
    AutoplayBot bot(world.scene());
    const bool bought = world.StepUntil(
        [&] {
          bot.Tick();
          return Bought(world.scene()) >= kFirstPieces && ShownLocked(world.scene());
        },
        kBuyingSeconds);
    bot.Release();
    ASSERT_TRUE(bought) << "the bot bought " << Bought(world.scene()) << " pieces";
    // The player pays part of the next shown pad, then the game ends.
    UnlockCollecter* next = nullptr;
    for (UnlockCollecter* pad : world.scene().FindObjectsOfType<UnlockCollecter>())
      if (!pad->isUnlock && pad->Count() > kPartPayment) next = pad;
    ASSERT_NE(next, nullptr);
    part_paid = next->gameObject().name;
    PlayerController* player = PlayerController::Instance();
    world.Step(1.0);  // let the last reveal settle
    player->coin(kPartPayment);
    player->transform().SetPosition(next->transform().position());
    world.Step(kPayingSeconds);
    ASSERT_EQ(player->coin(), 0);
    before = Pads(world.scene());
    ASSERT_EQ(before[part_paid].left, next->UnlockCount - kPartPayment);
    world.session().Quit();
  }
  wstest::World world(dir.path(), disk);
  world.Step(3.0);  // a save found is applied two seconds in; the pads restore at their start
  // The pad being paid is the tutorial's current step: it shows once the splash hands over.
  ASSERT_TRUE(world.StepUntil([] { return TutorialManager::Instance && TutorialManager::Instance->started(); }, 30));
  world.Step(0.5);
  const std::map<std::string, PadState> after = Pads(world.scene());
  int pieces = 0;
  for (const auto& [name, was] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    const PadState& now = after.at(name);
    EXPECT_EQ(now.bought, was.bought);
    if (was.bought) {
      ++pieces;
      EXPECT_TRUE(now.reveal_shown || !now.guards) << "what it guards is shown again";
    } else if (name == part_paid) {
      EXPECT_EQ(now.left, was.left) << "the part paid is kept";
    }
  }
  EXPECT_GE(pieces, kFirstPieces);
}
