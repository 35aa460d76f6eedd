#pragma once
// Component: a behaviour attached to a GameObject. The engine calls the
// lifecycle hooks below in the fixed frame order that Scene::Frame shows.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ws {

class Collider;
class GameObject;
class Scene;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Named timers: run `fn` after `delay` seconds of game time. A cancel by name
  // removes every pending timer of that name. Deactivation does not stop them.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float first, float period, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Routines run on this component and end when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Component lookup on the same object (shorthands for gameObject()).
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Scene;

  enum UpdateHook : unsigned { kHookUpdate = 1, kHookFixed = 2, kHookLate = 4 };

  GameObject* owner_ = nullptr;
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_enable_called_ = false;  // OnEnable ran and OnDisable has not matched it yet
  bool started_ = false;
  bool start_pending_ = false;
  bool destroyed_ = false;
};

}  // namespace ws
