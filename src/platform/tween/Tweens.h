/*
 * Forwards each call to the engine that Engine() finds at that moment, so nothing here holds
 * state. Tweens therefore belong to the scene that was current when they were made, and the kill
 * and query calls reach that one engine only. Each maker returns the engine's own reference, so
 * settings chain just as they do on TweenEngine.
 */
#pragma once
// The short form game code uses: tweens on the current scene's engine.
//   tw::LocalJump(ticket, slot, 1.f, 1, 0.1f).OnComplete([this] { ... });
//   tw::KillTweens(kFillTweenId);
// Axis moves, uniform scales and the kill-by-object forms are spelled out here too.
#include "platform/engine/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace ws::tw {

// The current scene's engine (a detached one when no scene lives, whose tweens never run).
TweenEngine& Engine();

inline Tween& Move(const TweenObject& o, const Vec3& end, float duration) {
  return Engine().Move(o, end, duration);
}
inline Tween& LocalMove(const TweenObject& o, const Vec3& end, float duration) {
  return Engine().LocalMove(o, end, duration);
}
// Drives x alone, so a MoveY with another ease can run on the same object at the same time.
inline Tween& MoveX(const TweenObject& o, float x, float duration) {
  return Engine().MoveAxis(o, 0, x, duration);
}
inline Tween& MoveY(const TweenObject& o, float y, float duration) {
  return Engine().MoveAxis(o, 1, y, duration);
}
inline Tween& MoveZ(const TweenObject& o, float z, float duration) {
  return Engine().MoveAxis(o, 2, z, duration);
}
inline Tween& LocalMoveX(const TweenObject& o, float x, float duration) {
  return Engine().LocalMoveAxis(o, 0, x, duration);
}
inline Tween& LocalMoveY(const TweenObject& o, float y, float duration) {
  return Engine().LocalMoveAxis(o, 1, y, duration);
}
inline Tween& LocalMoveZ(const TweenObject& o, float z, float duration) {
  return Engine().LocalMoveAxis(o, 2, z, duration);
}
// The arcs share the time equally: with 2 jumps the object is at full height a quarter of the way
// through and back on the line at half.
inline Tween& Jump(const TweenObject& o, const Vec3& end, float height, int jumps,
                   float duration) {
  return Engine().Jump(o, end, height, jumps, duration);
}
inline Tween& LocalJump(const TweenObject& o, const Vec3& end, float height, int jumps,
                        float duration) {
  return Engine().LocalJump(o, end, height, jumps, duration);
}
inline Tween& Rotate(const TweenObject& o, const Vec3& euler, float duration) {
  return Engine().Rotate(o, euler, duration);
}
inline Tween& LocalRotate(const TweenObject& o, const Vec3& euler, float duration) {
  return Engine().LocalRotate(o, euler, duration);
}
inline Tween& RotateQuaternion(const TweenObject& o, const Quat& end, float duration) {
  return Engine().RotateQuaternion(o, end, duration);
}
inline Tween& LocalRotateQuaternion(const TweenObject& o, const Quat& end, float duration) {
  return Engine().LocalRotateQuaternion(o, end, duration);
}
inline Tween& Scale(const TweenObject& o, const Vec3& end, float duration) {
  return Engine().Scale(o, end, duration);
}
// One factor for all three axes: 0.5 ends at (0.5, 0.5, 0.5).
inline Tween& Scale(const TweenObject& o, float uniform, float duration) {
  return Engine().Scale(o, Vec3(uniform), duration);
}
// The defaults repeat those in TweenEngine.h and are always passed on, so a change there must be
// made here too. With them, 0.5 s makes 5 swings.
inline Tween& PunchScale(const TweenObject& o, const Vec3& punch, float duration,
                         int vibrato = 10, float elasticity = 1.f) {
  return Engine().PunchScale(o, punch, duration, vibrato, elasticity);
}
inline Tween& PunchPosition(const TweenObject& o, const Vec3& punch, float duration,
                            int vibrato = 10, float elasticity = 1.f) {
  return Engine().PunchPosition(o, punch, duration, vibrato, elasticity);
}

// T comes from `end` alone, as type_identity_t keeps the callbacks out of deduction; that is what
// lets plain lambdas be passed for get and set.
template <class T>
Tween& To(const TweenTarget& target, std::type_identity_t<std::function<T()>> get,
          std::type_identity_t<std::function<void(T)>> set, const T& end, float duration) {
  return Engine().To<T>(target, std::move(get), std::move(set), end, duration);
}
inline Tween& Text(const TweenTarget& target, std::function<void(const std::string&)> set,
                   std::string text, float duration, bool rich_text = true) {
  return Engine().Text(target, std::move(set), std::move(text), duration, rich_text);
}
inline Tween& Value(const TweenTarget& target, float from, float to, float duration,
                    std::function<void(float)> on_value) {
  return Engine().Value(target, from, to, duration, std::move(on_value));
}
// With no target nothing stops this early except a kill, and KillTweensOf cannot find it. Give it
// an Id if it may have to be stopped before its captures go.
inline Tween& Value(float from, float to, float duration, std::function<void(float)> on_value) {
  return Engine().Value(from, to, duration, std::move(on_value));
}

inline void KillTweens(int id) { Engine().Kill(id); }
inline bool IsTweening(int id) { return Engine().IsTweening(id); }
// Every tween on this object (its transform tweens and value tweens targeting it).
inline void KillTweensOf(const void* target) { Engine().KillTweensOf(target); }
// Compares with the key MakeOn stored, and does nothing if the object is gone. Value tweens aimed
// at a component are keyed by the component's address, so this form leaves them running.
inline void KillTweensOf(const TweenObject& o) { Engine().KillTweensOf(o.ref().get()); }

}  // namespace ws::tw
