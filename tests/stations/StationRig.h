#pragma once
// A small station for tests: the frame's player with a collider, trigger zones
// to walk into, templates that count what they build, and money piles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Tags.h"
#include "money/ATMMachine.h"
#include "money/MoneyAnimation.h"
#include "money/MoneyManager.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "support/World.h"

namespace stationtest {

// Builds one named object (with a mesh, and whatever `dress` adds) per use.
class CountingTemplate : public ws::ObjectTemplate {
 public:
  explicit CountingTemplate(std::string n, std::function<void(ws::GameObject&)> dress = {})
      : name_(std::move(n)), dress_(std::move(dress)) {}
  const std::string& TemplateName() const override { return name_; }
  ws::GameObject* Build(ws::Scene& s, ws::Transform* parent) const override {
    ++built;
    built_at.push_back(s.clock().in_fixed_step ? s.clock().fixed_time : s.clock().time);
    ws::GameObject* o = s.CreateObject(name_, parent);
    o->AddComponent<ws::MeshRenderer>();
    if (dress_) dress_(*o);
    return o;
  }
  mutable int built = 0;
  mutable std::vector<double> built_at;  // game time of each build (its physics step, if in one)

 private:
  std::string name_;
  std::function<void(ws::GameObject&)> dress_;
};

inline std::shared_ptr<CountingTemplate> NoteTemplate() {
  return std::make_shared<CountingTemplate>(
      "Note", [](ws::GameObject& o) { o.AddComponent<MoneyAnimation>(); });
}

// A cash machine whose plate is the 4 × 4 m trigger on its own object, holding `amount`, with
// the parts it lights and a close-up camera (off). It starts at the next frame, closed.
inline ATMMachine* MakeAtm(ws::Scene& s, const std::string& name, const ws::Vec3& at, int amount,
                           std::shared_ptr<const ws::ObjectTemplate> notes) {
  ws::GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale({4.f, 2.f, 4.f});
  o->AddComponent<ws::BoxCollider>()->isTrigger = true;
  auto* atm = o->AddComponent<ATMMachine>();
  atm->moneyCount = amount;
  atm->Indicator = s.CreateObject("Plate", &o->transform())->ref();
  atm->fillImage = s.CreateObject("Fill", &o->transform())->AddComponent<ws::Image>()->ref<ws::Image>();
  atm->GeneratePoint = s.CreateObject("Out", &o->transform())->ref();
  atm->monyText = s.CreateObject("Label", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
  ws::GameObject* cam = s.CreateObject("Cam", &o->transform());
  cam->SetActive(false);
  atm->Cam = cam->ref();
  atm->noteTemplate = std::move(notes);
  return atm;
}

struct Rig {
  wstest::World world;
  PlayerController* player = nullptr;

  Rig() {
    player = PlayerController::Instance();
    auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
    player->characterController = mover->ref<ws::CharacterMover>();
    player->transform().SetPosition({0.f, 1.f, 0.f});
    world.Frames(1);  // start step
  }

  ws::Scene& scene() { return world.scene(); }
  double now() { return scene().clock().time; }

  // A trigger box (4 × 2 × 4) centred at `at`, with the tag the player or a station tests.
  ws::GameObject* Zone(const std::string& name, const ws::Vec3& at, const std::string& tag = "Untagged") {
    ws::GameObject* z = scene().CreateObject(name);
    z->tag = tag;
    z->transform().SetPosition(at);
    z->transform().SetLocalScale({4.f, 2.f, 4.f});
    z->AddComponent<ws::BoxCollider>()->isTrigger = true;
    return z;
  }

  void PlacePlayer(const ws::Vec3& at) { player->transform().SetPosition(at); }
  void PlayerAway() { PlacePlayer({-50.f, 1.f, -50.f}); }

  // A pile with `slots` slots and a label; it restores itself from the store on its start step.
  MoneyManager* Pile(int id, int slots, const ws::Vec3& at = {30.f, 0.f, 0.f},
                     const std::string& tag = "Untagged") {
    ws::GameObject* o = tag == tags::kMoneyPile ? Zone("Pile" + std::to_string(id), at, tag)
                                          : scene().CreateObject("Pile" + std::to_string(id));
    o->transform().SetPosition(at);
    auto* pile = o->AddComponent<MoneyManager>();
    pile->ID = id;
    ws::GameObject* parent = scene().CreateObject("Slots", &o->transform());
    for (int k = 0; k < slots; ++k) {
      ws::GameObject* slot = scene().CreateObject("Slot" + std::to_string(k), &parent->transform());
      slot->transform().SetLocalPosition({0.1f * static_cast<float>(k % 5), 0.02f * static_cast<float>(k / 5), 0.f});
    }
    pile->MonyPosesParent = parent->ref();
    pile->Money = NoteTemplate();
    pile->mText = scene().CreateObject("Label", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
    return pile;
  }
};

}  // namespace stationtest
