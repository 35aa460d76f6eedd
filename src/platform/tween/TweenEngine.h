#pragma once
// The tween engine: every running tween of a scene, advanced once per frame after routines
// (Scene::Frame step 6). Game code usually reaches it through the tw:: helpers (Tweens.h).
//
// Timing: a tween made during a frame, before the tween step, takes that frame's time; one
// made by a tween callback starts with the next frame. The start value is read when the
// delay has passed. The end value is set exactly in the frame the time runs out, then
// OnComplete runs once. A tween that is killed, or whose target is destroyed, stops where it
// stands and runs no OnComplete.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/tween/Tween.h"

namespace ws {

class TweenEngine {
 public:
  TweenEngine() = default;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  void Update(float delta, float unscaled_delta);

  // Transform tweens. Positions and rotations are world ones unless named Local; scale and
  // punches work on the local scale and local position.
  Tween& Move(const TweenObject& target, const Vec3& end, float duration);
  Tween& LocalMove(const TweenObject& target, const Vec3& end, float duration);
  // One axis (0 x, 1 y, 2 z); the other two are left as they stand each frame.
  Tween& MoveAxis(const TweenObject& target, int axis, float end, float duration);
  Tween& LocalMoveAxis(const TweenObject& target, int axis, float end, float duration);
  // Along the straight line to `end`, rising through `jumps` arcs of `height` above it.
  Tween& Jump(const TweenObject& target, const Vec3& end, float height, int jumps,
              float duration);
  Tween& LocalJump(const TweenObject& target, const Vec3& end, float height, int jumps,
                   float duration);
  // To Euler angles (degrees) or a rotation, turning the shortest way.
  Tween& Rotate(const TweenObject& target, const Vec3& euler, float duration);
  Tween& LocalRotate(const TweenObject& target, const Vec3& euler, float duration);
  Tween& RotateQuaternion(const TweenObject& target, const Quat& end, float duration);
  Tween& LocalRotateQuaternion(const TweenObject& target, const Quat& end, float duration);
  Tween& Scale(const TweenObject& target, const Vec3& end, float duration);
  // Swings about the start by up to `punch`: `vibrato` swings a second (at least out and
  // back), each smaller than the last, the swings back `elasticity` (0..1) as far; ends at
  // the start.
  Tween& PunchScale(const TweenObject& target, const Vec3& punch, float duration,
                    int vibrato = 10, float elasticity = 1.f);
  Tween& PunchPosition(const TweenObject& target, const Vec3& punch, float duration,
                       int vibrato = 10, float elasticity = 1.f);

  // Value tweens: from get() at the start to `end`, handed to set() every frame.
  template <class T>
  Tween& To(const TweenTarget& target, std::type_identity_t<std::function<T()>> get,
            std::type_identity_t<std::function<void(T)>> set, const T& end, float duration);
  // Types `text` letter by letter (tags of rich text appear whole), starting from nothing.
  Tween& Text(const TweenTarget& target, std::function<void(const std::string&)> set,
              std::string text, float duration, bool rich_text = true);
  // A number from `from` to `to`, handed to `on_value` every frame.
  Tween& Value(const TweenTarget& target, float from, float to, float duration,
               std::function<void(float)> on_value);
  Tween& Value(float from, float to, float duration, std::function<void(float)> on_value) {
    return Value(TweenTarget(), from, to, duration, std::move(on_value));
  }

  // Kills without OnComplete: every tween with the id; every tween on a target (the
  // GameObject of a transform tween, the object behind a value tween's target); all.
  void Kill(int id);
  void KillTweensOf(const void* target);
  void KillAll();
  bool IsTweening(int id) const;
  bool IsTweeningOf(const void* target) const;
  // Tweens still running or waiting out their delay.
  int activeCount() const;

 private:
  Tween& Make(Tween::Kind kind, float duration);
  Tween& MakeOn(Tween::Kind kind, const TweenObject& target, float duration);
  Tween& MakeValue(const TweenTarget& target, std::function<Vec4()> get,
                   std::function<void(const Vec4&)> set, const Vec4& end, float duration);

  std::vector<std::shared_ptr<Tween>> slots_;  // every tween ever made, reused when over
  std::vector<Tween*> running_;                // in the order they were made
  std::vector<Tween*> ended_;                  // this frame's, on their way to spare_
  std::vector<Tween*> spare_;
  uint64_t next_serial_ = 1;
};

namespace detail {
template <class T>
constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                            std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

template <class T>
Vec4 ToVec4(const T& v) {
  if constexpr (std::is_same_v<T, float>) return Vec4(v, 0.f, 0.f, 0.f);
  else if constexpr (std::is_same_v<T, Vec2>) return Vec4(v, 0.f, 0.f);
  else if constexpr (std::is_same_v<T, Vec3>) return Vec4(v, 0.f);
  else return v;
}

template <class T>
T FromVec4(const Vec4& v) {
  if constexpr (std::is_same_v<T, float>) return v.x;
  else return T(v);
}
}  // namespace detail

template <class T>
Tween& TweenEngine::To(const TweenTarget& target, std::type_identity_t<std::function<T()>> get,
                       std::type_identity_t<std::function<void(T)>> set, const T& end,
                       float duration) {
  static_assert(detail::kTweenable<T>,
                "To() tweens float, Vec2, Vec3 or Vec4; write the end value as one of those "
                "(1.f, not 1 or 1.0)");
  std::function<Vec4()> get4;
  if (get) get4 = [get = std::move(get)] { return detail::ToVec4(get()); };
  std::function<void(const Vec4&)> set4;
  if (set) set4 = [set = std::move(set)](const Vec4& v) { set(detail::FromVec4<T>(v)); };
  return MakeValue(target, std::move(get4), std::move(set4), detail::ToVec4(end), duration);
}

}  // namespace ws
