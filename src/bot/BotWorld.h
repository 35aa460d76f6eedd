#pragma once
// BotWorld: what the autoplay player can see of the station, read from the scene: the player
// and what it carries, every switched-on station of a kind (desks, machines, piles, the trains'
// operation zones...) and their zones, and the cleaning game. It only reads; the bot acts
// through the joystick and the UI.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"

namespace ws {
class Button;
class Collider;
class GameObject;
class NavMesh;
class Scene;
}  // namespace ws

class AwayPopUp;
class CleaningGameManager;
class GameOverScreen;
class LevelCompleteScreen;
class MainMenuScreen;
class PlayerController;

// Distance on the ground, heights ignored.
inline float FlatDistance(const ws::Vec3& a, const ws::Vec3& b) {
  return glm::length(ws::Vec2(a.x - b.x, a.z - b.z));
}

// A zone's square on the ground.
struct FlatBox {
  ws::Vec2 min{0.f}, max{0.f};
  ws::Vec3 centre() const { return ws::Vec3((min.x + max.x) * 0.5f, 0.f, (min.y + max.y) * 0.5f); }
  // Half the zone's narrower side.
  float halfSide() const { return 0.5f * std::min(max.x - min.x, max.y - min.y); }
};

class BotWorld {
 public:
  explicit BotWorld(ws::Scene& scene) : scene_(scene) {}

  // Finds the stations again (they switch on as the station grows); cheap enough each second.
  // Every kind asked for so far is looked up again.
  void Refresh();

  ws::Scene& scene() const { return scene_; }
  double now() const;
  PlayerController* player() const;
  int coins() const;  // what the player holds; 0 with no player
  ws::Vec3 playerPosition() const;
  bool cleaning() const;  // the cleaning game has the player

  // The buttons of the screens that wait for a tap (main menu, level complete, game over, the
  // time-away popup's collect).
  std::vector<const ws::Button*> screenButtons() const;

  // Every station of kind T that was switched on when last looked up (by the last Refresh, or
  // now when T is asked for the first time). Handles: one whose station is gone reads empty.
  template <class T>
  const std::vector<ws::Ref<T>>& All() const;
  CleaningGameManager* cleaningGame() const;

  // Where the player stands to use an object: the middle of its own trigger (or, with `tag`,
  // of the trigger so tagged on it or below it), on the ground.
  std::optional<ws::Vec3> ZoneOf(const ws::GameObject& object, const std::string& tag = "") const;
  // The ground box of the first switched-on trigger on `object` itself or below it (a pad's
  // square, a cash machine's plate), and whether the player stands inside it.
  std::optional<FlatBox> TriggerOf(const ws::GameObject& object) const;
  bool PlayerInside(const FlatBox& box) const;

  // The next point to steer to on the way to `target`: the first path corner not yet reached,
  // or `target` itself when there is no walk mesh.
  ws::Vec3 NextStep(const ws::Vec3& target) const;

 private:
  ws::Scene& scene_;
  // Singletons are found, never made: asking a scene singleton for its Instance() would make
  // one when the scene has none, and the bot must not change the game it plays.
  ws::Ref<PlayerController> player_;
  ws::Ref<CleaningGameManager> cleaning_game_;
  ws::Ref<MainMenuScreen> main_menu_;
  ws::Ref<LevelCompleteScreen> level_complete_;
  ws::Ref<GameOverScreen> game_over_;
  ws::Ref<AwayPopUp> away_;
  // The kinds asked for so far: each one's handles, and how to look them up again.
  struct Kind {
    std::shared_ptr<void> refs;  // a std::vector<ws::Ref<T>>
    std::function<void(const ws::Scene&)> look_up;
  };
  mutable std::unordered_map<std::type_index, Kind> kinds_;
  mutable std::vector<ws::Vec3> path_;
};

template <class T>
const std::vector<ws::Ref<T>>& BotWorld::All() const {
  auto [entry, first_time] = kinds_.try_emplace(std::type_index(typeid(T)));
  Kind& kind = entry->second;
  if (first_time) {
    auto refs = std::make_shared<std::vector<ws::Ref<T>>>();
    kind.refs = refs;
    kind.look_up = [refs](const ws::Scene& scene) {
      refs->clear();
      if constexpr (ws::InRegistry<T>) {
        for (const ws::Ref<T>& ref : ws::Registry<T>::InSceneOrder(scene))
          if (T* station = ref.get(); station && station->isActiveAndEnabled()) refs->push_back(ref);
      } else {  // a kind not listed in a registry is looked for over the whole scene
        for (T* station : scene.FindObjectsOfType<T>())
          if (station->isActiveAndEnabled()) refs->push_back(station->template ref<T>());
      }
    };
    kind.look_up(scene_);
  }
  return *static_cast<const std::vector<ws::Ref<T>>*>(kind.refs.get());
}
