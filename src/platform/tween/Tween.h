#pragma once
// One tween: what it drives, for how long, with which ease, delay, loops, id and callbacks.
// The engine makes it and hands it back for chaining:
//   tw::Move(note, pile_slot, 1.f).Ease(Ease::InBounce).Delay(0.2f).OnComplete([] { ... });
// The reference is good until the tween ends; keep a TweenHandle to reach it later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace ws {

enum class LoopType : unsigned char {
  Restart,  // every loop starts again at the start value
  Yoyo,     // every other loop plays backwards
};
// Loops(kLoopForever): repeat until killed; OnComplete never runs.
inline constexpr int kLoopForever = -1;

class Tween;

// A weak handle to a tween that stays safe after the tween ends (or its engine goes).
class TweenHandle {
 public:
  TweenHandle() = default;
  bool active() const;
  void Kill() const;

 private:
  friend class Tween;
  TweenHandle(std::weak_ptr<Tween> tween, uint64_t serial)
      : tween_(std::move(tween)), serial_(serial) {}
  std::weak_ptr<Tween> tween_;
  uint64_t serial_ = 0;
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween() = default;  // made only by TweenEngine
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Chained settings; give them in the statement that makes the tween.
  Tween& Ease(ws::Ease ease);
  Tween& Delay(float seconds);  // waits before the start value is read
  Tween& Loops(int count, LoopType type = LoopType::Restart);
  Tween& Id(int id);
  Tween& OnUpdate(std::function<void()> fn);    // after every change of the value
  Tween& OnComplete(std::function<void()> fn);  // once, after the end value is set
  Tween& Unscaled(bool on = true);              // runs on real time, not game time

  // Stops the tween where it stands, without OnComplete.
  void Kill() { dead_ = true; }

  bool active() const { return !dead_; }
  bool hasId() const { return has_id_; }
  int id() const { return id_; }
  float duration() const { return duration_; }
  TweenHandle handle() { return TweenHandle(weak_from_this(), serial_); }

 private:
  friend class TweenEngine;
  friend class TweenHandle;

  enum class Kind : unsigned char {
    Move,      // position (world or local)
    MoveAxis,  // one axis of the position
    Jump,      // position along a line with arcs above it
    Rotate,    // rotation, the shortest way
    Scale,     // local scale
    Punch,     // local scale or position, swinging about the start
    Value,     // a getter/setter pair of up to four floats
    Float,     // a number handed to a callback
    Text,      // typing a text
  };

  void Reset();
  bool TargetAlive() const;
  // One frame: waits out the delay, reads the start, moves on and runs the callbacks.
  void Step(float scaled_delta, float unscaled_delta);
  void Begin();
  // Advances by `dt`; returns the progress through the current loop and whether it ended.
  float Advance(double dt, bool& finished);
  void Apply(float progress);
  void ApplyTransform(Transform& t, float progress, float eased);
  void ApplyText(float eased);
  void SetText(std::string text, bool rich);

  // What and how.
  Kind kind_ = Kind::Value;
  bool local_ = false;        // Move/MoveAxis/Jump/Rotate in local space
  bool punch_scale_ = false;  // Punch on the scale (else the position)
  int axis_ = 0;              // MoveAxis: 0 x, 1 y, 2 z
  Ref<GameObject> object_;    // transform tweens
  TweenTarget target_;        // value tweens
  const void* key_ = nullptr; // for killing by target
  Vec4 from_{0.f};
  Vec4 to_{0.f};
  Quat rotation_from_ = QuatIdentity();
  Quat rotation_to_ = QuatIdentity();
  float jump_height_ = 0.f;
  int jumps_ = 1;
  int punch_swings_ = 2;
  float elasticity_ = 1.f;
  std::function<Vec4()> get_;
  std::function<void(const Vec4&)> set_;
  std::function<void(float)> on_value_;
  std::function<void(const std::string&)> set_text_;
  std::string text_;
  std::string shown_text_;  // kept to type into without allocating
  int text_length_ = 0;     // visible characters of text_
  int text_shown_ = -1;
  bool rich_text_ = true;

  // Settings.
  ws::Ease ease_ = kDefaultEase;
  float duration_ = 0.f;
  float delay_ = 0.f;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  int id_ = 0;
  bool has_id_ = false;
  bool unscaled_ = false;
  std::function<void()> on_update_;
  std::function<void()> on_complete_;

  // Progress.
  bool begun_ = false;
  bool dead_ = false;
  double waited_ = 0.0;   // of the delay
  double elapsed_ = 0.0;  // in the current loop
  int loop_ = 0;          // loops done
  uint64_t serial_ = 0;   // tells apart the tweens one slot carried
};

}  // namespace ws
