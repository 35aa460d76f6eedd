#pragma once
// A bare station for the passenger tests: the shared tick, the exit point and
// a passenger template with a hand, a hand bag and a backpack. Nothing walks
// here (there is no walk mesh): tests move passengers by placing them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Tags.h"
#include "core/TimingClass.h"
#include "passengers/AI.h"
#include "passengers/AIGeneration.h"
#include "passengers/EmojiController.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Colliders.h"
#include "stations/SecurityMachine.h"
#include "stations/TicketMachine.h"
#include "support/World.h"

namespace passenger_test {

using ws::Vec3;

inline constexpr float kPassengerRadius = 0.3f;

// The passenger prefab: root tagged tags::kPassenger with its collider, animator, agent and mood,
// a hand anchor and the two bags under a bag anchor.
class PassengerTemplate : public ws::ObjectTemplate {
 public:
  const std::string& TemplateName() const override { return name_; }
  ws::GameObject* Build(ws::Scene& scene, ws::Transform* parent) const override {
    bool outer_load = scene.loading();
    if (!outer_load) scene.BeginLoad();  // every field is filled before the passenger wakes
    ws::GameObject* root = scene.CreateObject("passenger", parent);
    root->tag = tags::kPassenger;
    root->AddComponent<ws::SphereCollider>()->radius = kPassengerRadius;
    auto* ai = root->AddComponent<AI>();
    ai->anim = root->AddComponent<ws::Animator>()->ref<ws::Animator>();
    ai->agent = root->AddComponent<ws::NavAgent>()->ref<ws::NavAgent>();
    ai->emojiController = root->AddComponent<EmojiController>()->ref<EmojiController>();
    ai->ticketTrans = scene.CreateObject("Hand", &root->transform())->ref();
    ws::GameObject* anchor = scene.CreateObject("BagAnchor", &root->transform());
    ws::GameObject* bag = scene.CreateObject("Bag", &anchor->transform());
    bag->transform().SetLocalPosition({0.3f, 0.8f, 0.f});
    ws::GameObject* pack = scene.CreateObject("Backpack", &anchor->transform());
    pack->transform().SetLocalPosition({0.f, 1.2f, -0.25f});
    ai->beg = bag->ref();
    ai->begPack = pack->ref();
    if (!outer_load) scene.EndLoad();
    return root;
  }

 private:
  std::string name_ = "passenger";
};

struct PassengerRig {
  wstest::World world{wstest::WorldOptions{.load = false}};
  std::shared_ptr<PassengerTemplate> passenger_template = std::make_shared<PassengerTemplate>();
  AIGeneration* spawner = nullptr;
  ws::GameObject* exit = nullptr;

  // `with_spawner` false leaves the spawner to the test (its timer order matters there).
  explicit PassengerRig(bool with_spawner = true) {
    scene().CreateObject("TimingClass")->AddComponent<TimingClass>();
    exit = scene().CreateObject("Exit");
    exit->transform().SetPosition({0.f, 0.f, -20.f});
    if (with_spawner) MakeSpawner();
  }
  AIGeneration* MakeSpawner() {
    spawner = scene().CreateObject("AIGeneration")->AddComponent<AIGeneration>();
    spawner->dethTransform = exit->ref();
    return spawner;
  }

  ws::Scene& scene() { return world.scene(); }

  AI* MakePassenger(const Vec3& at = Vec3(0.f)) {
    ws::GameObject* o = scene().Instantiate(*passenger_template, at, ws::QuatIdentity());
    return o->GetComponent<AI>();
  }
  // The first passenger whose luggage draw came out as `bag`, within a few tries.
  AI* MakePassengerWithBag(int bag, const Vec3& at = Vec3(0.f)) {
    for (int i = 0; i < 64; ++i) {
      AI* ai = MakePassenger(at);
      if (ai->bgType == bag) return ai;
      scene().Destroy(&ai->gameObject());
    }
    ADD_FAILURE() << "the luggage draw never gave bag type " << bag;
    return nullptr;
  }

  ws::GameObject* Point(const std::string& name, const Vec3& at) {
    ws::GameObject* o = scene().CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  // A trigger box tagged `tag` standing at `at`.
  ws::GameObject* Zone(const std::string& tag, const Vec3& at, const Vec3& size = Vec3(1.f)) {
    ws::GameObject* o = Point(tag + " zone", at);
    o->tag = tag;
    auto* box = o->AddComponent<ws::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return o;
  }
  // Puts the passenger where it was heading, as if it had walked there.
  static void Arrive(AI* ai) {
    ASSERT_TRUE(ai->end) << "the passenger has nowhere to go";
    ai->transform().SetPosition(ai->end->transform().position());
  }
  // A station line of `places` stand positions, one metre apart behind `front`.
  template <class Station>
  Station* MakeLine(const std::string& name, int places, const Vec3& front) {
    ws::GameObject* o = Point(name, front + Vec3(0.f, 0.f, 1.f));
    auto* station = o->AddComponent<Station>();
    for (int i = 0; i < places; ++i)
      station->StandPositions.push_back(
          Point(name + " place " + std::to_string(i), front - Vec3(0.f, 0.f, float(i)))->ref());
    return station;
  }
  TicketMachine* MakeDesk(int places, const Vec3& front = Vec3(0.f, 0.f, 10.f)) {
    return MakeLine<TicketMachine>("desk", places, front);
  }
  SecurityMachine* MakeMachine(int places, const Vec3& front = Vec3(10.f, 0.f, 20.f)) {
    return MakeLine<SecurityMachine>("security", places, front);
  }
  static ws::GameObject* Place(const TicketMachine& desk, int i) {
    return desk.StandPositions[static_cast<size_t>(i)].get();
  }

  void Frames(int n) { world.Frames(n); }
  void Step(double seconds) { world.Step(seconds); }
};

}  // namespace passenger_test
