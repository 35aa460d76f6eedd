#pragma once
// BotGoal: one thing the autoplay player may want to do (fetch paper, serve a desk, clean a
// train...). A goal only looks at the station and says how much it is wanted, where to stand
// and how its progress reads (its wants are rows of kBotWants, BotWants.h); the bot does the
// walking. A new feature adds its rows to that table and its goal to DefaultGoals(), and
// touches nothing else: BotWorld::All<T>() finds the stations of any kind.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

class BotWorld;

// Where a goal wants the player: stand within `within` metres of `at`.
struct BotAim {
  ws::Vec3 at{0.f};
  float within = 0.4f;
};

class BotGoal {
 public:
  virtual ~BotGoal() = default;
  virtual const char* name() const = 0;
  // How much the goal is wanted now; 0 or less: nothing to do. Goals under way keep a high
  // want until they are done, so a half-finished errand is not dropped for a new one.
  virtual float Want(const BotWorld& world) const = 0;
  // Where to go and stay while the goal lasts; nothing when it cannot go on.
  virtual std::optional<BotAim> Aim(const BotWorld& world) const = 0;
  // A reading that changes while the goal gets somewhere (things carried, coins, the fill of
  // a zone); the bot gives up on a goal whose reading stands still too long.
  virtual double Progress(const BotWorld& world) const = 0;
  // A window pixel to tap now (a game played by touch); nothing for errands done by walking.
  virtual std::optional<ws::Vec2> Tap(const BotWorld&) const { return std::nullopt; }
};

// Today's errands: money, paper, rolls, tickets, desks, security, the trains' cleaning, the
// unlock pads and the cash machine.
std::vector<std::unique_ptr<BotGoal>> DefaultGoals();
