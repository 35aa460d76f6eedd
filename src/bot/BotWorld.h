#pragma once
// BotWorld: what the autoplay player can see of the station, read fresh from the scene: the
// player and what it carries, the stations and their zones, the piles, the trains' operation
// zones and the cleaning game. It only reads; the bot acts through the joystick and the UI.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ws {
class Button;
class Collider;
class GameObject;
class NavMesh;
class Scene;
}  // namespace ws

class CleaningGameManager;
class GameOverScreen;
class LevelCompleteScreen;
class MainMenuScreen;
class ListHolder;
class MoneyManager;
class PaperMachine;
class PaperPlacer;
class PlayerController;
class SecurityMachine;
class TicketGenerator;
class TicketMachine;
class TrainManager;
class TrainOperationDetect;

// Distance on the ground, heights ignored.
inline float FlatDistance(const ws::Vec3& a, const ws::Vec3& b) {
  return glm::length(ws::Vec2(a.x - b.x, a.z - b.z));
}

class BotWorld {
 public:
  explicit BotWorld(ws::Scene& scene) : scene_(scene) {}

  // Finds the stations again (they switch on as the station grows); cheap enough each second.
  void Refresh();

  ws::Scene& scene() const { return scene_; }
  double now() const;
  PlayerController* player() const;
  ws::Vec3 playerPosition() const;
  bool cleaning() const;  // the cleaning game has the player

  // The buttons of the screens that wait for a tap (main menu, level complete, game over).
  std::vector<const ws::Button*> screenButtons() const;

  // Stations that are switched on, as the last Refresh found them.
  const std::vector<PaperMachine*>& paperMachines() const { return paper_machines_; }
  const std::vector<PaperPlacer*>& placers() const { return placers_; }
  const std::vector<TicketGenerator*>& generators() const { return generators_; }
  const std::vector<TicketMachine*>& desks() const { return desks_; }
  const std::vector<SecurityMachine*>& securities() const { return securities_; }
  const std::vector<MoneyManager*>& piles() const { return piles_; }
  const std::vector<TrainOperationDetect*>& trainZones() const { return train_zones_; }
  const std::vector<ListHolder*>& tutorialMoney() const { return tutorial_money_; }
  CleaningGameManager* cleaningGame() const;

  // Where the player stands to use an object: the middle of its own trigger (or, with `tag`,
  // of the trigger so tagged on it or below it), on the ground.
  std::optional<ws::Vec3> ZoneOf(const ws::GameObject& object, const std::string& tag = "") const;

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
  std::vector<PaperMachine*> paper_machines_;
  std::vector<PaperPlacer*> placers_;
  std::vector<TicketGenerator*> generators_;
  std::vector<TicketMachine*> desks_;
  std::vector<SecurityMachine*> securities_;
  std::vector<MoneyManager*> piles_;
  std::vector<TrainOperationDetect*> train_zones_;
  std::vector<ListHolder*> tutorial_money_;
  mutable std::vector<ws::Vec3> path_;
};
