// BotWorld's station lists: handles of every switched-on station of a kind, asked for by type.
#include <gtest/gtest.h>

#include "bot/BotWorld.h"
#include "platform/engine/Scene.h"
#include "support/World.h"

namespace {

// Any component kind will do: the bot asks for a new station kind by its type alone.
struct Kiosk : ws::Component {};

TEST(BotWorld, AllHandsOutHandlesThatSeeStationsSwitchOnAndReadEmptyOnceTheyGo) {
  wstest::World world;
  world.Frames(1);
  ws::Scene& scene = world.scene();
  ws::GameObject* open = scene.CreateObject("OpenKiosk");
  open->AddComponent<Kiosk>();
  ws::GameObject* later = scene.CreateObject("LaterKiosk");
  later->AddComponent<Kiosk>();
  later->SetActive(false);
  world.Frames(1);

  BotWorld bot_world(scene);
  const std::vector<ws::Ref<Kiosk>>& kiosks = bot_world.All<Kiosk>();
  ASSERT_EQ(kiosks.size(), 1u) << "a switched-off station is not handed out";
  EXPECT_EQ(&kiosks[0]->gameObject(), open);

  // Gone between two looks: the handle reads empty, it does not dangle.
  scene.Destroy(open);
  later->SetActive(true);
  world.Frames(1);
  EXPECT_FALSE(bot_world.All<Kiosk>()[0]);

  bot_world.Refresh();
  ASSERT_EQ(bot_world.All<Kiosk>().size(), 1u);
  EXPECT_EQ(&bot_world.All<Kiosk>()[0]->gameObject(), later);
}

}  // namespace
