// The spawner: when passengers come, how many may be on the way, their names,
// and their first walk to an entry point.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "passengers/EntryPoint.h"
#include "passengers/PassengerRig.h"
#include "passengers/TicketManager.h"

namespace {

using passenger_test::PassengerRig;
using ws::Vec3;

// A spawner with one template, two spawn points and two entry points.
struct SpawnRig : PassengerRig {
  EntryPoint* entries = nullptr;

  SpawnRig() : PassengerRig(false) {}

  void StartSpawner() {
    MakeSpawner();
    spawner->_aIS = {passenger_template};
    spawner->_generationPoints = {Point("spawn A", {-3.f, 0.f, -15.f})->ref(),
                                  Point("spawn B", {3.f, 0.f, -15.f})->ref()};
    entries = scene().CreateObject("EntryPoint")->AddComponent<EntryPoint>();
    entries->positions = {Point("entry A", {-2.f, 0.f, 0.f})->ref(),
                          Point("entry B", {2.f, 0.f, 0.f})->ref()};
    spawner->EP = entries->ref<EntryPoint>();
  }
  std::vector<AI*> Passengers() { return scene().FindObjectsOfType<AI>(); }
};

TEST(Spawning, TheFirstPassengerComesOneSecondAfterStartWhenADeskIsThere) {
  SpawnRig rig;
  rig.MakeDesk(4);  // registers itself 1 s after it starts, just before the spawner's first try
  rig.StartSpawner();
  rig.Frames(59);
  EXPECT_TRUE(rig.Passengers().empty());
  rig.Frames(2);
  std::vector<AI*> made = rig.Passengers();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->name(), "AI_1");
  EXPECT_EQ(TicketManager::Instance()->currentAICount, 1);

  const Vec3 at = made[0]->transform().position();
  EXPECT_TRUE(at.x == -3.f || at.x == 3.f) << "stands on a spawn point";
  ASSERT_TRUE(made[0]->end);
  const std::string entry = made[0]->end->name;
  EXPECT_TRUE(entry == "entry A" || entry == "entry B") << entry;
}

TEST(Spawning, NothingComesUntilADeskRegisters) {
  SpawnRig rig;
  rig.StartSpawner();
  rig.Step(5.0);
  EXPECT_TRUE(rig.Passengers().empty());
  EXPECT_EQ(rig.spawner->cout, 0);
  rig.MakeDesk(4);  // registers at 6 s; the next try is at 7 s
  rig.Step(1.9);
  EXPECT_TRUE(rig.Passengers().empty());
  rig.Step(0.2);
  EXPECT_EQ(rig.Passengers().size(), 1u);
}

TEST(Spawning, NoMoreOnTheWayThanStandPositionsAndNamesNeverRepeat) {
  SpawnRig rig;
  rig.MakeDesk(4);
  rig.StartSpawner();
  rig.Step(20.0);
  std::vector<AI*> made = rig.Passengers();
  ASSERT_EQ(made.size(), 4u) << "one desk of four places";
  EXPECT_EQ(TicketManager::Instance()->currentAICount, 4);

  // The desk serves one: it leaves for security, and a fifth comes within 2 s.
  made[0]->GOTOSecurity({}, false);
  rig.Step(2.05);
  made = rig.Passengers();
  EXPECT_EQ(made.size(), 5u);
  std::set<std::string> names;
  for (AI* ai : made) names.insert(ai->name());
  EXPECT_EQ(names, (std::set<std::string>{"AI_1", "AI_2", "AI_3", "AI_4", "AI_5"}));

  // Names keep counting after a passenger is gone.
  rig.scene().Destroy(&made[0]->gameObject());
  made[1]->GOTOSecurity({}, false);
  rig.Step(2.05);
  EXPECT_NE(rig.scene().Find("AI_6"), nullptr);
}

TEST(Spawning, WithoutTemplatesTheSpawnerSkipsQuietly) {
  SpawnRig rig;
  rig.MakeDesk(4);
  rig.StartSpawner();
  rig.spawner->_aIS.clear();
  rig.Step(5.0);
  EXPECT_TRUE(rig.Passengers().empty());
  EXPECT_EQ(TicketManager::Instance()->currentAICount, 0) << "nobody is counted who never came";
}

}  // namespace
