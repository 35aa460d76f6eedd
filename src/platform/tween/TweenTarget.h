#pragma once
// What a tween works on. Both kinds read empty once their target is destroyed, and a tween
// whose target is gone dies quietly (no OnComplete).
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ws {

// The scene object behind a transform tween (move, jump, rotate, scale, punch).
class TweenObject {
 public:
  TweenObject(const Ref<GameObject>& object) : object_(object) {}
  TweenObject(GameObject* object) : object_(object ? object->ref() : Ref<GameObject>()) {}
  TweenObject(GameObject& object) : object_(object.ref()) {}
  TweenObject(Transform* transform)
      : TweenObject(transform ? &transform->gameObject() : nullptr) {}
  TweenObject(Transform& transform) : TweenObject(&transform.gameObject()) {}

  const Ref<GameObject>& ref() const { return object_; }

 private:
  Ref<GameObject> object_;
};

// Anything else a value tween writes into (a UI image, a camera's settings, a component's
// field), given by a weak handle to its owner. The default target is none: the tween then
// runs until it ends or is killed, so its callbacks must not outlive what they touch.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::weak_ptr<const void> alive, const void* key)
      : alive_(std::move(alive)), key_(key), bound_(true) {}
  template <class T>
  TweenTarget(const std::weak_ptr<T>& target) : TweenTarget(target, target.lock().get()) {}
  template <class T>
  TweenTarget(const std::shared_ptr<T>& target) : TweenTarget(target, target.get()) {}
  template <class T>
  TweenTarget(const Ref<T>& target) : TweenTarget(target.weak()) {}
  // A component or object of the scene (anything that hands out weak_from_this()).
  template <class T>
    requires requires(T* t) { t->weak_from_this(); }
  TweenTarget(T* target)
      : TweenTarget(target ? std::weak_ptr<const void>(target->weak_from_this())
                           : std::weak_ptr<const void>(),
                    target) {}

  bool bound() const { return bound_; }
  bool alive() const { return !bound_ || !alive_.expired(); }
  // The target's address, for killing its tweens; nullptr without a target.
  const void* key() const { return key_; }

 private:
  std::weak_ptr<const void> alive_;
  const void* key_ = nullptr;
  bool bound_ = false;
};

}  // namespace ws
