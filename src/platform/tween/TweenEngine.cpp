/*
 * Keeps a scene's tweens in reusable slots, fills one in when a tween is asked for, and steps the
 * running ones once per frame. Every factory method ends up in Make, which takes a slot, adds it
 * to running_ and returns a reference for the caller to configure further. Update steps the
 * running tweens, then passes the dead ones through ended_ back to spare_. The kill methods merely
 * set dead_, so the lists change in Make and Update alone, and callbacks can start or kill tweens
 * while Update is looping.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/tween/TweenCurves.h"

namespace ws {

void TweenEngine::Update(float delta, float unscaled_delta) {
  // Tweens made by callbacks land past `count` and wait for the next frame; the list is
  // indexed afresh each time because those additions may move it.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) running_[i]->Step(delta, unscaled_delta);

  // Compacts in place, so survivors keep the order they were made in. The dead wait in ended_
  // because Reset may lead back into Make, which would grow running_ in the middle of this loop.
  size_t kept = 0;
  for (Tween* t : running_) {
    if (t->dead_) ended_.push_back(t);
    else running_[kept++] = t;
  }
  running_.resize(kept);
  // Reset lets go of the callbacks' captures, whose destructors may make tweens again.
  for (Tween* t : ended_) {
    t->Reset();
    // Joins spare_ only after Reset, so a tween made by a destructor cannot be given the slot
    // still being emptied.
    spare_.push_back(t);
  }
  ended_.clear();
}

Tween& TweenEngine::Make(Tween::Kind kind, float duration) {
  Tween* t;
  if (!spare_.empty()) {
    t = spare_.back();
    spare_.pop_back();
  } else {
    // Growing slots_ moves the shared pointers, not the tweens, so the raw pointers in the other
    // lists stay good. handle() also relies on this shared ownership.
    slots_.push_back(std::make_shared<Tween>());
    t = slots_.back().get();
  }
  t->dead_ = false;
  t->kind_ = kind;
  t->duration_ = std::max(duration, 0.f);
  // handle() copies the serial, so a handle kept from the slot's previous tween carries a
  // different number from the new one.
  t->serial_ = next_serial_++;
  running_.push_back(t);
  return *t;
}

Tween& TweenEngine::MakeOn(Tween::Kind kind, const TweenObject& target, float duration) {
  Tween& t = Make(kind, duration);
  t.object_ = target.ref();
  // The key is the GameObject's address even when the caller passed a Transform.
  t.key_ = t.object_.get();
  return t;
}

Tween& TweenEngine::Move(const TweenObject& target, const Vec3& end, float duration) {
  Tween& t = MakeOn(Tween::Kind::Move, target, duration);
  t.to_ = Vec4(end, 0.f);
  return t;
}

Tween& TweenEngine::LocalMove(const TweenObject& target, const Vec3& end, float duration) {
  Tween& t = Move(target, end, duration);
  // Not too late to set: the start value is read when the tween steps, not when it is made.
  t.local_ = true;
  return t;
}

Tween& TweenEngine::MoveAxis(const TweenObject& target, int axis, float end, float duration) {
  Tween& t = MakeOn(Tween::Kind::MoveAxis, target, duration);
  // Used as an index into to_, so -1 becomes 0 and 7 becomes 2.
  t.axis_ = std::clamp(axis, 0, 2);
  t.to_[t.axis_] = end;
  return t;
}

Tween& TweenEngine::LocalMoveAxis(const TweenObject& target, int axis, float end,
                                  float duration) {
  Tween& t = MoveAxis(target, axis, end, duration);
  t.local_ = true;
  return t;
}

Tween& TweenEngine::Jump(const TweenObject& target, const Vec3& end, float height, int jumps,
                         float duration) {
  Tween& t = MakeOn(Tween::Kind::Jump, target, duration);
  t.to_ = Vec4(end, 0.f);
  t.jump_height_ = height;
  t.jumps_ = std::max(jumps, 1);
  return t;
}

Tween& TweenEngine::LocalJump(const TweenObject& target, const Vec3& end, float height,
                              int jumps, float duration) {
  Tween& t = Jump(target, end, height, jumps, duration);
  t.local_ = true;
  return t;
}

Tween& TweenEngine::Rotate(const TweenObject& target, const Vec3& euler, float duration) {
  return RotateQuaternion(target, Euler(euler), duration);
}

Tween& TweenEngine::LocalRotate(const TweenObject& target, const Vec3& euler, float duration) {
  return LocalRotateQuaternion(target, Euler(euler), duration);
}

Tween& TweenEngine::RotateQuaternion(const TweenObject& target, const Quat& end,
                                     float duration) {
  Tween& t = MakeOn(Tween::Kind::Rotate, target, duration);
  t.rotation_to_ = end;
  return t;
}

Tween& TweenEngine::LocalRotateQuaternion(const TweenObject& target, const Quat& end,
                                          float duration) {
  Tween& t = RotateQuaternion(target, end, duration);
  t.local_ = true;
  return t;
}

Tween& TweenEngine::Scale(const TweenObject& target, const Vec3& end, float duration) {
  Tween& t = MakeOn(Tween::Kind::Scale, target, duration);
  t.to_ = Vec4(end, 0.f);
  return t;
}

Tween& TweenEngine::PunchScale(const TweenObject& target, const Vec3& punch, float duration,
                               int vibrato, float elasticity) {
  Tween& t = PunchPosition(target, punch, duration, vibrato, elasticity);
  t.punch_scale_ = true;
  return t;
}

Tween& TweenEngine::PunchPosition(const TweenObject& target, const Vec3& punch,
                                  float duration, int vibrato, float elasticity) {
  Tween& t = MakeOn(Tween::Kind::Punch, target, duration);
  t.to_ = Vec4(punch, 0.f);
  // At vibrato 10, 0.3 s gives 3 swings peaking at +1, then -2/3 (times elasticity), then resting
  // at 0; 0.1 s would give 1 and is raised to 2.
  t.punch_swings_ = PunchSwings(duration, vibrato);
  t.elasticity_ = std::clamp(elasticity, 0.f, 1.f);
  return t;
}

// The untyped end of To<T>: values of one to four floats all travel as a Vec4, so a float uses x
// alone.
Tween& TweenEngine::MakeValue(const TweenTarget& target, std::function<Vec4()> get,
                              std::function<void(const Vec4&)> set, const Vec4& end,
                              float duration) {
  Tween& t = Make(Tween::Kind::Value, duration);
  t.target_ = target;
  t.key_ = target.key();
  t.get_ = std::move(get);
  t.set_ = std::move(set);
  t.to_ = end;
  return t;
}

Tween& TweenEngine::Text(const TweenTarget& target, std::function<void(const std::string&)> set,
                         std::string text, float duration, bool rich_text) {
  Tween& t = Make(Tween::Kind::Text, duration);
  t.target_ = target;
  t.key_ = target.key();
  t.set_text_ = std::move(set);
  t.SetText(std::move(text), rich_text);
  return t;
}

Tween& TweenEngine::Value(const TweenTarget& target, float from, float to, float duration,
                          std::function<void(float)> on_value) {
  Tween& t = Make(Tween::Kind::Float, duration);
  t.target_ = target;
  t.key_ = target.key();
  // The caller names the start, so it is stored now; no getter is involved.
  t.from_.x = from;
  t.to_.x = to;
  t.on_value_ = std::move(on_value);
  return t;
}

void TweenEngine::Kill(int id) {
  // id_ is 0 on a tween that was given none, so without has_id_ a Kill(0) would hit those too.
  for (Tween* t : running_)
    if (t->has_id_ && t->id_ == id) t->dead_ = true;
}

void TweenEngine::KillTweensOf(const void* target) {
  // Tweens without a target have a null key, and a null argument would otherwise match every one
  // of them.
  if (!target) return;
  for (Tween* t : running_)
    if (t->key_ == target) t->dead_ = true;
}

void TweenEngine::KillAll() {
  for (Tween* t : running_) t->dead_ = true;
}

bool TweenEngine::IsTweening(int id) const {
  // A killed tween stays in running_ until the next sweep, so dead_ has to be checked as well.
  return std::any_of(running_.begin(), running_.end(),
                     [id](const Tween* t) { return !t->dead_ && t->has_id_ && t->id_ == id; });
}

bool TweenEngine::IsTweeningOf(const void* target) const {
  if (!target) return false;
  return std::any_of(running_.begin(), running_.end(),
                     [target](const Tween* t) { return !t->dead_ && t->key_ == target; });
}

int TweenEngine::activeCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [](const Tween* t) { return !t->dead_; }));
}

}  // namespace ws
