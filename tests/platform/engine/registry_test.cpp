// The per-scene registry of one kind of component: who is listed, in what order, and that a
// gone one reads empty.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"

namespace {

class Listed : public ws::Component {
 public:
  using RegistryKind = Listed;
  int id = 0;
  void Awake() override { ws::Registry<Listed>::Join(*this); }
  void OnDestroy() override { ws::Registry<Listed>::Leave(*this); }
};

class DerivedFromListed : public Listed {};
class NotListed : public ws::Component {};

static_assert(ws::InRegistry<Listed>);
static_assert(!ws::InRegistry<DerivedFromListed>);  // would never be listed under its own name
static_assert(!ws::InRegistry<NotListed>);

std::vector<int> Ids(const std::vector<ws::Ref<Listed>>& refs) {
  std::vector<int> out;
  for (const ws::Ref<Listed>& r : refs) out.push_back(r ? r->id : -1);
  return out;
}

Listed* Make(ws::Scene& scene, int id, bool active = true) {
  ws::GameObject* o = scene.CreateObject("L" + std::to_string(id));
  if (!active) o->SetActive(false);
  Listed* l = o->AddComponent<Listed>();
  l->id = id;
  return l;
}

TEST(Registry, ListsWhatWokeInSceneOrderAndForgetsWhatWent) {
  ws::Scene scene;
  Make(scene, 1);
  Listed* asleep = Make(scene, 2, false);  // made second, wakes last
  Make(scene, 3);
  EXPECT_EQ(Ids(ws::Registry<Listed>::All(scene)), (std::vector<int>{1, 3}));

  asleep->gameObject().SetActive(true);
  EXPECT_EQ(Ids(ws::Registry<Listed>::All(scene)), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Ids(ws::Registry<Listed>::InSceneOrder(scene)), (std::vector<int>{1, 2, 3}));

  // Asleep again it stays listed (callers filter); destroyed it is gone at the frame's end.
  asleep->gameObject().SetActive(false);
  EXPECT_EQ(ws::Registry<Listed>::All(scene).size(), 3u);
  ws::Ref<Listed> held = ws::Registry<Listed>::InSceneOrder(scene)[1];
  scene.Destroy(&asleep->gameObject());
  scene.StepFrames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(Ids(ws::Registry<Listed>::InSceneOrder(scene)), (std::vector<int>{1, 3}));
}

TEST(Registry, ScenesKeepTheirOwnListsAndATornDownSceneLeavesNothingBehind) {
  auto first = std::make_unique<ws::Scene>();
  Make(*first, 1);
  {
    ws::Scene second;
    Make(second, 2);
    EXPECT_EQ(Ids(ws::Registry<Listed>::All(second)), (std::vector<int>{2}));
    EXPECT_EQ(Ids(ws::Registry<Listed>::All(*first)), (std::vector<int>{1}));
  }
  const ws::Scene* gone = first.get();
  first.reset();  // its components never see OnDestroy
  auto next = std::make_unique<ws::Scene>();
  if (next.get() == gone) {
    EXPECT_TRUE(ws::Registry<Listed>::All(*next).empty());
  }
  Make(*next, 4);
  EXPECT_EQ(Ids(ws::Registry<Listed>::InSceneOrder(*next)), (std::vector<int>{4}));
}

}  // namespace
