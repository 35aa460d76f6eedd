// The nearest-point query answers exactly as one wide Detour query would, though it asks a
// narrow box first: on a floor with blocks, a raised deck and gaps, from points on, beside,
// above and far off the mesh; and the answers it keeps are given back only for the same point
// and reach.
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <random>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"

namespace {

using ws::Vec3;

ws::GameObject* Box(ws::Scene& scene, const std::string& name, const Vec3& centre, const Vec3& size,
                    bool walkable) {
  ws::GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition(centre);
  o->transform().SetLocalScale(size);
  if (walkable) o->AddComponent<ws::Walkable>();
  else o->AddComponent<ws::BoxCollider>();
  return o;
}

TEST(NavNearestPoint, AnswersAsOneWideQueryWould) {
  ws::Log::SetQuiet(true);
  ws::Scene scene;
  Box(scene, "Floor", Vec3(0.f, -0.1f, 0.f), Vec3(24.f, 0.2f, 24.f), true);
  Box(scene, "Deck", Vec3(8.f, 0.3f, 8.f), Vec3(6.f, 0.2f, 6.f), true);  // a step up the agent can climb
  Box(scene, "Far", Vec3(30.f, -0.1f, 0.f), Vec3(4.f, 0.2f, 4.f), true);  // an island beyond a gap
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-10.f, 10.f), size(0.3f, 3.f);
  for (int i = 0; i < 25; ++i)
    Box(scene, "Block" + std::to_string(i), Vec3(across(random), 1.f, across(random)),
        Vec3(size(random), 2.f, size(random)), false);
  ws::NavigationWorld* world = ws::BakeNavigation(scene);
  ASSERT_TRUE(world && world->mesh());
  const ws::NavMesh& mesh = *world->mesh();

  std::uniform_real_distribution<float> x(-16.f, 34.f), z(-16.f, 16.f), y(-1.f, 2.5f);
  const Vec3 kReaches[] = {{3.f, 2.f, 3.f}, {2.f, 2.f, 2.f}, {0.6f, 0.6f, 0.6f}, {5.f, 0.5f, 5.f}};
  int narrow_answers = 0;
  // Each point is asked with every reach and then with every reach again: the second time the
  // answers come from those kept, and must still be each reach's own.
  for (int i = 0; i < 1000; ++i) {
    const Vec3 point(x(random), y(random), z(random));
    for (int pass = 0; pass < 2; ++pass) {
      for (const Vec3& reach : kReaches) {
        dtPolyRef want_ref = 0;
        Vec3 want(0.f);
        mesh.query().findNearestPoly(&point.x, &reach.x, &mesh.filter(), &want_ref, &want.x);
        const bool want_found = want_ref && std::abs(want.x - point.x) <= reach.x &&
                                std::abs(want.y - point.y) <= reach.y && std::abs(want.z - point.z) <= reach.z;
        Vec3 got(-99.f);
        unsigned int got_ref = 7;
        const bool found = mesh.NearestPoint(point, reach, &got, &got_ref);
        ASSERT_EQ(found, want_found) << "at " << point.x << ", " << point.y << ", " << point.z << " pass " << pass;
        if (!found) {
          EXPECT_EQ(got, Vec3(-99.f));  // left as it was
          continue;
        }
        EXPECT_EQ(got_ref, want_ref);
        EXPECT_EQ(got, want);  // bit for bit
        if (pass == 0 && glm::length(got - point) <= 0.5f) ++narrow_answers;
      }
    }
  }
  EXPECT_GT(narrow_answers, 200) << "the narrow box was hardly ever the answer: the case is not covered";
  ws::Log::SetQuiet(false);
}

}  // namespace
