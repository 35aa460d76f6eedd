// The first stretch of a passenger's road on a real walk mesh: spawned, walks
// to the entry point, takes a ticket line place and stands there idle.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "passengers/EntryPoint.h"
#include "passengers/PassengerRig.h"
#include "passengers/TicketManager.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"

namespace {

using passenger_test::PassengerRig;
using ws::Vec3;

TEST(PassengerRoad, FromTheSpawnPointThroughTheEntryIntoTheTicketLine) {
  PassengerRig rig(false);
  ws::GameObject* floor = rig.Point("floor", {0.f, -0.5f, 0.f});
  // Centred at y -0.5 and 1 high, the floor has its top at y 0, where the desk and the spawn point
  // stand. It reaches from z -20 to 20, so the whole road from -12 to 10 lies on it.
  floor->transform().SetLocalScale({30.f, 1.f, 40.f});
  floor->AddComponent<ws::BoxCollider>();
  floor->AddComponent<ws::Walkable>();
  // The bake has to follow the collider and Walkable, and come before a passenger needs the mesh
  // to walk on.
  ASSERT_NE(ws::BakeNavigation(rig.scene()), nullptr) << "the test floor baked no walk mesh";

  TicketMachine* desk = rig.MakeDesk(2, {4.f, 0.f, 10.f});
  AIGeneration* spawner = rig.MakeSpawner();
  spawner->_aIS = {rig.passenger_template};
  spawner->_generationPoints = {rig.Point("spawn", {0.f, 0.f, -12.f})->ref()};
  auto* entries = rig.scene().CreateObject("EntryPoint")->AddComponent<EntryPoint>();
  entries->positions = {rig.Zone(tags::kEntryPoint, {0.f, 0.5f, 0.f})->ref()};
  spawner->EP = entries->ref<EntryPoint>();

  AI* ai = nullptr;
  // The condition also stores the passenger for the steps below. The spawner's first try comes
  // after about 1 s, so 2 s is enough.
  ASSERT_TRUE(rig.world.StepUntil([&] {
    ws::GameObject* o = rig.scene().Find("AI_1");
    ai = o ? o->GetComponent<AI>() : nullptr;
    return ai != nullptr;
  }, 2.0));
  // Until this flag is set, end still points at the entry point, so the desk place can be checked
  // only afterwards.
  ASSERT_TRUE(rig.world.StepUntil([&] { return ai->ticketPositionSetde; }, 10.0))
      << "never reached the entry zone; it stands at " << ai->transform().position().z;
  EXPECT_EQ(ai->end.get(), PassengerRig::Place(*desk, 0));
  ASSERT_TRUE(rig.world.StepUntil([&] { return ai->isReched; }, 10.0))
      << "never arrived at its place; "
      << ws::Distance(ai->transform().position(), ai->end->transform().position()) << " m short";
  EXPECT_EQ(ai->anim->lastTrigger(), anims::kIdle);
  EXPECT_FALSE(ai->agent->enabled()) << "the agent is switched off on arrival";
}

}  // namespace
