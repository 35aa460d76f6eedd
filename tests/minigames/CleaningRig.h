#pragma once
// The cleaning game on the test platform: 39 garbage spots, a garbage model
// that builds tagged pieces with a collider, four bags, the end effect, the bar
// and its label.
#include <memory>
#include <string>

#include "minigames/CleaningGameManager.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/services/Random.h"
#include "trains/TrainRig.h"

namespace cleaningtest {

class GarbageTemplate : public ws::ObjectTemplate {
 public:
  const std::string& TemplateName() const override { return name_; }
  ws::GameObject* Build(ws::Scene& s, ws::Transform* parent) const override {
    ws::GameObject* o = s.CreateObject(name_, parent);
    o->tag = CleaningGameManager::kGarbageTag;
    o->AddComponent<ws::SphereCollider>();
    return o;
  }

 private:
  std::string name_ = "Garbage";
};

inline constexpr int kBags = 4;

struct CleaningRig : traintest::TrainRig {
  CleaningGameManager* game = nullptr;

  CleaningRig() {
    game = Make("CleaningGame")->AddComponent<CleaningGameManager>();
    game->Garbadge = {std::make_shared<GarbageTemplate>()};
    for (int i = 0; i < CleaningGameManager::kMaxPieces; ++i) {
      ws::GameObject* spot = Make("Spot" + std::to_string(i));
      spot->transform().SetPosition({100.f + 3.f * static_cast<float>(i), 0.f, 100.f});
      game->_positions.push_back(spot->ref());
    }
    for (int i = 0; i < kBags; ++i) {
      ws::GameObject* bag = Make("Bag" + std::to_string(i));
      bag->SetActive(false);
      bag->transform().SetLocalScale(ws::Vec3(0.f));
      game->_gBag.push_back(bag->ref());
    }
    auto* effect = Make("Clean")->AddComponent<ws::ParticleSystem>();
    effect->loop = true;
    game->Clen = effect->ref<ws::ParticleSystem>();
    game->ProgressBar = Make("Bar")->AddComponent<ws::Image>()->ref<ws::Image>();
    game->_progresstext = Make("Percent")->AddComponent<ws::Text>()->ref<ws::Text>();
    game->player = player->gameObject().ref();
    game->cleaningCamera = Make("CleaningCamera")->ref();
    game->cleaningCamera->SetActive(false);
    game->cullectThreshold = 10;
  }

  // Starts a game with exactly `pieces` pieces of garbage.
  void StartWith(int pieces) {
    for (std::uint64_t seed = 1;; ++seed) {
      ws::Random::Seed(seed);
      if (ws::Random::Range(CleaningGameManager::kMinPieces, CleaningGameManager::kMaxPieces + 1) !=
          pieces)
        continue;
      ws::Random::Seed(seed);
      game->SetGame(zone, true);
      return;
    }
  }
  // Collects the next lying piece as the vacuum would.
  void CollectOne() {
    ws::Ref<ws::GameObject> piece = game->_CurrentObjects.front();
    game->UpdateCount(*piece);
  }
};

}  // namespace cleaningtest
