#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "bot/BotTap.h"
#include "bot/BotTutorial.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "player/PlayerController.h"

namespace {

constexpr double kRefreshSeconds = 1.0;  // stations are looked up again this often
constexpr double kScreenLookSeconds = 0.25;  // a screen that came up is seen this soon
constexpr float kCloser = 0.3f;          // coming this much closer to the aim counts as progress
constexpr float kSlowDown = 1.2f;        // within this of the aim the stick eases off
constexpr float kMinPush = 0.35f;
constexpr double kStuckSeconds = 0.6;     // not having moved this long while walking: stuck
constexpr float kStuckDistance = 0.1f;
constexpr double kSideStepSeconds = 0.5;

}  // namespace

AutoplayBot::AutoplayBot(ws::Scene& scene) : scene_(scene), world_(scene), goals_(DefaultGoals()) {}

AutoplayBot::~AutoplayBot() { Release(); }

void AutoplayBot::Release() {
  ws::Input::SetStick(ws::Vec2(0.f));
  if (tap_release_) {
    ws::Input::PointerUp(*tap_release_);
    tap_release_.reset();
  }
}

std::string AutoplayBot::currentGoal() const { return current_ ? current_->name() : ""; }

void AutoplayBot::Tick() {
  const double now = world_.now();
  if (tap_release_) {  // finish the tap begun last frame
    ws::Input::PointerUp(*tap_release_);
    tap_release_.reset();
    return;
  }
  if (now >= next_refresh_) {
    world_.Refresh();
    next_refresh_ = now + kRefreshSeconds;
  }
  // A screen's button is looked for now and then while none shows (each look walks the button's
  // canvas groups), and every frame while one does.
  if (now >= next_screen_look_) {
    if (PressShownButton()) {
      ws::Input::SetStick(ws::Vec2(0.f));
      return;
    }
    next_screen_look_ = now + kScreenLookSeconds;
  }
  if (now >= next_think_) {
    Choose();
    next_think_ = now + kRethinkSeconds;
  }
  if (std::optional<ws::Vec2> tap = current_ ? current_->Tap(world_) : std::nullopt) {
    ws::Input::SetStick(ws::Vec2(0.f));
    ws::Input::PointerDown(*tap);
    tap_release_ = tap;
    return;
  }
  std::optional<BotAim> aim = current_ ? current_->Aim(world_) : std::nullopt;
  if (!aim) {
    ws::Input::SetStick(ws::Vec2(0.f));
    return;
  }
  Steer(*aim);
}

bool AutoplayBot::PressShownButton() {
  for (const ws::Button* b : world_.screenButtons()) {
    std::optional<ws::Vec2> at = TapPoint(scene_, b);
    if (!at) continue;
    ws::Input::PointerDown(*at);
    tap_release_ = at;
    return true;
  }
  return false;
}

void AutoplayBot::Choose() {
  const double now = world_.now();
  // The errand under way: set aside when it has stood still too long.
  if (current_) {
    const double progress = current_->Progress(world_);
    std::optional<BotAim> aim = current_->Aim(world_);
    const float distance = aim ? FlatDistance(aim->at, world_.playerPosition()) : 0.f;
    if (progress != last_progress_ || distance < best_distance_ - kCloser) {
      last_progress_ = progress;
      best_distance_ = std::min(best_distance_, distance);
      moved_at_ = now;
    }
    if (now - moved_at_ > kStallSeconds) {
      set_aside_until_[current_] = now + kSetAsideSeconds;
      ++stalls_;
      current_ = nullptr;
    }
  }
  BotGoal* best = nullptr;
  float best_want = 0.f;
  for (const auto& goal : goals_) {
    auto aside = set_aside_until_.find(goal.get());
    if (aside != set_aside_until_.end() && aside->second > now) continue;
    const float want = WithTutorialFavour(world_, *goal, goal->Want(world_));
    if (want > best_want && goal->Aim(world_)) {
      best_want = want;
      best = goal.get();
    }
  }
  const float current_want = current_ ? WithTutorialFavour(world_, *current_, current_->Want(world_)) : 0.f;
  if (current_ && current_want > 0.f && (best == current_ || best_want < current_want + kSwitchMargin)) return;
  if (best == current_) return;
  current_ = best;
  if (current_) {
    last_progress_ = current_->Progress(world_);
    std::optional<BotAim> aim = current_->Aim(world_);
    best_distance_ = aim ? FlatDistance(aim->at, world_.playerPosition()) : 0.f;
    moved_at_ = now;
  }
}

void AutoplayBot::Steer(const BotAim& aim) {
  const ws::Vec3 at = world_.playerPosition();
  const float left = FlatDistance(aim.at, at);
  if (left <= aim.within) {
    ws::Input::SetStick(ws::Vec2(0.f));
    return;
  }
  const ws::Vec3 next = world_.NextStep(aim.at);
  ws::Vec3 direction(next.x - at.x, 0.f, next.z - at.z);
  if (glm::length(direction) < 1e-4f) direction = ws::Vec3(aim.at.x - at.x, 0.f, aim.at.z - at.z);
  float push = std::clamp(left / kSlowDown, kMinPush, 1.f);
  const double now = world_.now();
  if (FlatDistance(at, last_spot_) > kStuckDistance) {
    last_spot_ = at;
    spot_since_ = now;
  } else if (now - spot_since_ > kStuckSeconds && now >= side_step_until_) {
    side_step_until_ = now + kSideStepSeconds;
    side_ = -side_;
    spot_since_ = now;
  }
  if (now < side_step_until_) {
    // Half sideways, half on: slides along whatever is in the way.
    direction = glm::normalize(direction) + side_ * 1.5f * glm::normalize(ws::Vec3(-direction.z, 0.f, direction.x));
    push = 1.f;
  }
  ws::Input::SetStick(StickFor(direction) * push);
}

// The player walks along the camera's right for the stick's x and the camera's up for its y,
// both laid flat on the ground; this solves for the stick that walks along `world_direction`.
ws::Vec2 AutoplayBot::StickFor(const ws::Vec3& world_direction) const {
  const PlayerController* player = world_.player();
  const ws::GameObject* cam = player ? player->PlayerCamera.get() : nullptr;
  const ws::Quat q = cam ? cam->transform().rotation() : ws::QuatIdentity();
  const ws::Vec3 right = q * ws::Vec3(1.f, 0.f, 0.f);
  const ws::Vec3 up = q * ws::Vec3(0.f, 1.f, 0.f);
  const float a = right.x, b = up.x, c = right.z, d = up.z;
  const float det = a * d - b * c;
  ws::Vec2 stick(world_direction.x, world_direction.z);
  if (std::fabs(det) > 1e-4f) {
    stick = ws::Vec2((d * world_direction.x - b * world_direction.z) / det,
                     (-c * world_direction.x + a * world_direction.z) / det);
  }
  const float len = glm::length(stick);
  return len > 1e-6f ? stick / len : ws::Vec2(0.f);
}
