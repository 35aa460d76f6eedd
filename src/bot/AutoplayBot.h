#pragma once
// AutoplayBot: a player that never tires. Before each frame it looks at the station, picks the
// errand it wants most, and walks there by pushing the controller stick, as a person with a
// gamepad would; it presses the buttons of the screens that ask for one with the pointer. It
// never moves anything itself nor calls into the game. An errand that makes no progress for a
// few seconds is set aside for a while and another is picked.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotGoal.h"
#include "bot/BotWorld.h"
#include "platform/engine/Math.h"

namespace ws {
class Scene;
class Button;
}  // namespace ws

class AutoplayBot {
 public:
  static constexpr double kRethinkSeconds = 0.25;  // how often wants are weighed again
  static constexpr double kStallSeconds = 4.0;     // no progress this long: try something else
  static constexpr double kSetAsideSeconds = 8.0;  // and leave the stalled errand this long
  static constexpr float kSwitchMargin = 15.f;     // a new errand must be wanted this much more

  explicit AutoplayBot(ws::Scene& scene);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  void AddGoal(std::unique_ptr<BotGoal> goal) { goals_.push_back(std::move(goal)); }

  // Before each frame: decide, then push the stick or tap a button.
  void Tick();
  // Lets go of the stick (a person took over, or the run ended).
  void Release();

  // The errand under way ("" when idle), and how many times errands were set aside.
  std::string currentGoal() const;
  int stalls() const { return stalls_; }

 private:
  void Choose();
  void Steer(const BotAim& aim);
  bool PressShownButton();
  ws::Vec2 StickFor(const ws::Vec3& world_direction) const;

  ws::Scene& scene_;
  BotWorld world_;
  std::vector<std::unique_ptr<BotGoal>> goals_;
  BotGoal* current_ = nullptr;
  std::map<const BotGoal*, double> set_aside_until_;
  double next_refresh_ = 0.0;
  double next_think_ = 0.0;
  double next_screen_look_ = 0.0;
  // Progress of the current errand: its reading, the nearest it came to its aim, and when
  // either last moved.
  double last_progress_ = 0.0;
  float best_distance_ = 0.f;
  double moved_at_ = 0.0;
  int stalls_ = 0;
  // Walking into a corner the walk mesh does not know (a shelf, a counter): when the player has
  // not moved for a moment, it side-steps for a moment, to alternate sides.
  ws::Vec3 last_spot_{0.f};
  double spot_since_ = 0.0;
  double side_step_until_ = 0.0;
  float side_ = 1.f;
  // A tap is a press this frame and a release the next.
  std::optional<ws::Vec2> tap_release_;
};
