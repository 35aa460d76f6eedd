// The bot's spending on a small floor: it walks onto the cheapest pad its coins cover, stands
// there until the pad is bought, then the next; a pad it cannot pay is left alone. The cash
// machine is visited only when it holds enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "bot/BotWorld.h"
#include "money/ATMMachine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "player/PlayerController.h"
#include "progression/UnlockCollecter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "stations/StationRig.h"
#include "support/WalkingPlayer.h"
#include "support/World.h"

namespace {

using ws::Vec3;

struct Floor {
  wstest::World world;
  PlayerController* player = nullptr;
  std::unique_ptr<AutoplayBot> bot;
  std::vector<UnlockCollecter*> pads;

  Floor() {
    ws::Scene& s = world.scene();
    ws::GameObject* floor = s.CreateObject("Floor");
    floor->transform().SetPosition({0.f, -0.5f, 0.f});
    floor->transform().SetLocalScale({30.f, 1.f, 30.f});
    floor->AddComponent<ws::BoxCollider>();
    player = PlayerController::Instance();
    auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
    player->characterController = mover->ref<ws::CharacterMover>();
    player->transform().SetPosition({0.f, 1.f, 0.f});
    wstest::SteerByStick(s, *player);
    world.Step(0.2);  // start step, settle on the floor
  }

  // A 2 × 2 m square priced `price`, its trigger on its own object.
  UnlockCollecter* Pad(const std::string& name, const Vec3& at, int price) {
    ws::GameObject* o = world.scene().CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({2.f, 0.2f, 2.f});
    o->AddComponent<ws::BoxCollider>()->isTrigger = true;
    auto* pad = o->AddComponent<UnlockCollecter>();
    pad->UnlockCount = price;
    world.Frames(1);  // its start step, then the price it shows
    pad->Count(price);
    pads.push_back(pad);
    return pad;
  }

  // A cash machine set to pay `amount`, its plate the 4 × 4 m trigger on its own object, open.
  ATMMachine* Atm(const std::string& name, const Vec3& at, int amount) {
    ws::Scene& s = world.scene();
    ATMMachine* atm = stationtest::MakeAtm(s, name, at, amount, stationtest::NoteTemplate());
    world.Frames(1);  // its start step: closed until a pad opens it
    atm->OnATm();
    world.Frames(1);
    return atm;
  }

  bool Inside(const UnlockCollecter& pad) {
    BotWorld look(world.scene());
    look.Refresh();
    std::optional<FlatBox> box = look.TriggerOf(pad.gameObject());
    return box && look.PlayerInside(*box);
  }

  void Frame() {
    if (!bot) bot = std::make_unique<AutoplayBot>(world.scene());
    bot->Tick();
    world.Frames(1);
  }
};

TEST(BotPurchases, TheCheapestPadItCanPayIsBoughtFirstStandingOnItUntilDone) {
  Floor f;
  UnlockCollecter* dear = f.Pad("DearPad", {-6.f, 0.f, 0.f}, 40);
  UnlockCollecter* cheap = f.Pad("CheapPad", {6.f, 0.f, 0.f}, 20);
  UnlockCollecter* too_dear = f.Pad("TooDearPad", {0.f, 0.f, 7.f}, 500);
  f.player->coin(70);

  std::vector<std::string> bought;
  bool left_a_pad_half_paid = false, stood_on_too_dear = false;
  constexpr int kFrames = 60 * 40;
  for (int frame = 0; frame < kFrames && bought.size() < 2; ++frame) {
    f.Frame();
    for (UnlockCollecter* pad : {dear, cheap}) {
      const bool paying = !pad->isUnlock && pad->Count() < pad->UnlockCount;
      if (paying && !f.Inside(*pad)) left_a_pad_half_paid = true;
      if (pad->isUnlock && std::find(bought.begin(), bought.end(), pad->gameObject().name) == bought.end())
        bought.push_back(pad->gameObject().name);
    }
    stood_on_too_dear = stood_on_too_dear || f.Inside(*too_dear);
  }
  EXPECT_EQ(bought, (std::vector<std::string>{"CheapPad", "DearPad"}))
      << "the cheapest affordable pad first, then the next one the rest still covers";
  EXPECT_FALSE(left_a_pad_half_paid) << "the player stepped off a pad before it was bought";
  EXPECT_FALSE(stood_on_too_dear);
  EXPECT_EQ(f.player->coin(), 10);
  EXPECT_EQ(f.player->coinsSpent(), 60);

  // Nothing it can pay: it lets go of the stick rather than stand on the dear pad.
  for (int frame = 0; frame < 120; ++frame) f.Frame();
  EXPECT_FALSE(f.Inside(*too_dear));
  EXPECT_EQ(too_dear->Count(), 500);
  EXPECT_EQ(ws::Input::StickAxes(), ws::Vec2(0.f));
}

// Two machines: one holding too little to be worth the walk, one holding enough. The bot stands
// on the second's plate until it pays, once, and then lets it fill again.
TEST(BotPurchases, TheCashMachineIsVisitedWhenItHoldsEnoughAndLeftOnceItPays) {
  constexpr int kTooLittle = 10, kEnough = 30;
  Floor f;
  ATMMachine* poor = f.Atm("PoorAtm", {-7.f, 0.f, -6.f}, kTooLittle);
  f.Atm("RichAtm", {7.f, 0.f, -6.f}, kEnough);
  BotWorld look(f.world.scene());
  look.Refresh();
  auto on = [&](ATMMachine* atm) { return look.PlayerInside(*look.TriggerOf(atm->gameObject())); };

  const int before = f.player->coin();
  bool stood_on_poor = false;
  constexpr int kFrames = 60 * 12;
  for (int frame = 0; frame < kFrames; ++frame) {
    f.Frame();
    stood_on_poor = stood_on_poor || on(poor);
  }
  EXPECT_FALSE(stood_on_poor) << "ten coins are not worth the walk";
  EXPECT_EQ(f.player->coin(), before + kEnough) << "paid once, in full, while the bot stood on the plate";
  EXPECT_NE(f.bot->currentGoal(), "use the cash machine") << "paid: the machine is left to fill again";
}

}  // namespace
