#pragma once
// Scene: owns every object and runs the frame in its fixed order (see Frame()).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/Timers.h"

namespace ws {

class PhysicsWorld;
class TweenEngine;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene game code runs in (the most recently made one that still lives).
  static Scene* Current();

  // Objects. Pointers are valid for the current frame; keep Ref<GameObject>.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& t, Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame (or after `delay` seconds).
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component);

  // Loading: objects made between BeginLoad and EndLoad wake together at EndLoad.
  void BeginLoad();
  void EndLoad();
  bool loading() const { return loading_; }

  // One frame of `real_delta` seconds (headless: kHeadlessFrame).
  void Frame(double real_delta);
  // Runs headless scene frames until `seconds` have passed: the scene alone, with no UI input
  // before and no input end after (engine tests; the game steps GameSession::StepWithInput).
  void StepWithoutInput(double seconds);
  void StepFrames(int frames);

  // App notifications, sent to every awake component of an active object.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Lookups.
  GameObject* Find(std::string_view name_or_path) const;  // active objects only
  GameObject* FindIncludingInactive(std::string_view name_or_path) const;
  template <class T>
  T* FindFirstActiveOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> Roots() const;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  TimerQueue& timers() { return timers_; }
  RoutineScheduler& routines() { return routines_; }
  TweenEngine& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }

  // Seams for facilities that live outside the engine core (slot numbers of Scene::Frame's
  // list): the navigation crowd (slot 7) and the renderer (slot 10).
  void SetNavigationStep(std::function<void(float)> fn) { navigation_step_ = std::move(fn); }
  void SetRenderStep(std::function<void()> fn) { render_step_ = std::move(fn); }
  // Slot 9: systems that run once per frame right after LateUpdate (e.g. the camera brain).
  void AddAfterLateUpdate(std::function<void()> fn) { after_late_.push_back(std::move(fn)); }
  // Slot 12: called once per frame after everything else (e.g. the preference store's commit).
  void AddEndOfFrame(std::function<void()> fn) { end_of_frame_.push_back(std::move(fn)); }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void QueueStart(Component* c);
  void RunStarts();
  void RunFixedSteps();
  // Calls `hook` on each started, active and enabled component of `list` that
  // was in it when the walk began.
  template <class Hook>
  void Walk(const std::vector<Component*>& list, Hook hook);
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  // Disables and destroys one component: its routines and timers end with it.
  void TearDown(Component* c);

  Clock clock_;
  TimerQueue timers_;
  RoutineScheduler routines_{&clock_};
  std::unique_ptr<TweenEngine> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // every live component, in creation order
  // The components with each per-frame hook, in creation order: a frame's walks
  // touch only these.
  std::vector<Component*> fixed_updates_;
  std::vector<Component*> updates_;
  std::vector<Component*> late_updates_;
  std::vector<Component*> start_queue_;
  std::vector<Ref<GameObject>> destroy_queue_;
  std::vector<Component*> destroy_component_queue_;
  std::function<void(float)> navigation_step_;
  std::function<void()> render_step_;
  std::vector<std::function<void()>> after_late_;
  std::vector<std::function<void()>> end_of_frame_;
  double fixed_accumulator_ = 0.0;
  double frame_scaled_delta_ = 0.0;
  bool loading_ = false;
  bool behaviours_dirty_ = false;
  std::vector<Ref<GameObject>> torn_owners_;  // objects whose components were torn down since the last flush
  bool objects_gone_ = false;                 // an object was destroyed since the last flush
  Scene* previous_current_ = nullptr;
};

template <class T>
T* Scene::FindFirstActiveOfType() const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroyed())
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> out;
  for (auto& o : objects_)
    if ((include_inactive || o->activeInHierarchy()) && !o->destroyed())
      for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace ws
