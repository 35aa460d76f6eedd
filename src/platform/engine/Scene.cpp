#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenEngine.h"

namespace ws {

namespace {
Scene* g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

Scene::Scene()
    : tweens_(std::make_unique<TweenEngine>()), physics_(std::make_unique<PhysicsWorld>(*this)) {
  previous_current_ = g_current;
  g_current = this;
}

Scene::~Scene() {
  // Routines first: their frames may hold Refs into the objects.
  routines_.Clear();
  behaviours_.clear();
  fixed_updates_.clear();
  updates_.clear();
  late_updates_.clear();
  start_queue_.clear();
  for (auto& o : objects_) o->components_.clear();
  objects_.clear();
  physics_.reset();
  tweens_.reset();
  if (g_current == this) g_current = previous_current_;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_shared<GameObject>(this, std::move(name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  if (parent) {
    raw->transform_.parent_ = &parent->gameObject().transform();
    parent->children_.push_back(&raw->transform_);
    raw->active_in_hierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return raw;
}

GameObject* Scene::Instantiate(const ObjectTemplate& t, Transform* parent) {
  return t.Build(*this, parent);
}

GameObject* Scene::Instantiate(const ObjectTemplate& t, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
  return t.BuildAt(*this, parent, position, rotation);
}

GameObject* ObjectTemplate::BuildAt(Scene& scene, Transform* parent, const Vec3& position,
                                    const Quat& rotation) const {
  GameObject* o = Build(scene, parent);
  if (o) {
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
  }
  return o;
}

void Scene::Register(Component* c) {
  behaviours_.push_back(c);
  if (c->hooks_ & Component::kHookFixed) fixed_updates_.push_back(c);
  if (c->hooks_ & Component::kHookUpdate) updates_.push_back(c);
  if (c->hooks_ & Component::kHookLate) late_updates_.push_back(c);
}

template <class Hook>
void Scene::Walk(const std::vector<Component*>& list, Hook hook) {
  // By index: a hook may add components, which wait for the next walk. Destroyed
  // ones stay in the list (unhooked) until the end of the frame.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->isActiveAndEnabled()) hook(c);
  }
}

void Scene::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->on_enable_called_) {
    c->on_enable_called_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void Scene::DeactivateComponent(Component* c) {
  if (c->on_enable_called_) {
    c->on_enable_called_ = false;
    c->OnDisable();
  }
  routines_.StopAll(c);
}

void Scene::QueueStart(Component* c) {
  if (c->started_ || c->start_pending_) return;
  c->start_pending_ = true;
  start_queue_.push_back(c);
}

void Scene::BeginLoad() { loading_ = true; }

void Scene::EndLoad() {
  loading_ = false;
  // Wake everything that is active, in creation order.
  std::vector<Component*> list = behaviours_;
  for (Component* c : list)
    if (!c->destroyed_ && c->owner_->activeInHierarchy()) ActivateComponent(c);
}

void Scene::RunStarts() {
  std::vector<Component*> queue;
  queue.swap(start_queue_);
  for (Component* c : queue) {
    c->start_pending_ = false;
    if (c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
    c->started_ = true;
    c->Start();
  }
}

void Scene::RunFixedSteps() {
  fixed_accumulator_ += frame_scaled_delta_;
  while (fixed_accumulator_ + kTimeEpsilon >= kFixedStep) {
    fixed_accumulator_ -= kFixedStep;
    clock_.in_fixed_step = true;
    clock_.fixed_time += kFixedStep;
    Walk(fixed_updates_, [](Component* c) { c->FixedUpdate(); });
    physics_->Step();
    clock_.in_fixed_step = false;
  }
  if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
}

// The whole frame, in order. Slots 0 and 13 belong to the frame with input around this
// function (GameSession::Frame, UiInput::RunFrame); the rest run here. A seam is a slot whose
// work is plugged in from outside the engine core; where it is plugged is named beside it.
//   0. UI input: this frame's touches reach the buttons, so a tap's listeners run before
//      Update (UiInput::Update, in GameSession::Frame)
//   1. pending Starts
//   2. fixed steps: FixedUpdate, then physics with its trigger callbacks, per 0.02 s step
//   3. Update
//   4. named timers (Invoke, InvokeRepeating)
//   5. routines
//   6. tweens
//   7. navigation crowd            seam: SetNavigationStep (NavigationWorld::Attach)
//   8. LateUpdate
//   9. after LateUpdate: the camera brain follows the live camera
//                                  seam: AddAfterLateUpdate (GameSession)
//  10. render                      seam: SetRenderStep (the window app; headless: none)
//  11. deferred destruction
//  12. end of frame: the preference store commits this frame's writes
//                                  seam: AddEndOfFrame (GameSession)
//  13. input end: what began this frame is forgotten (Input::EndFrame, in GameSession::Frame)
void Scene::Frame(double real_delta) {
  double unscaled = std::clamp(real_delta, 0.0, kMaxFrameDelta);
  double scaled = unscaled * clock_.time_scale;
  clock_.frame_count += 1;
  clock_.unscaled_delta_time = static_cast<float>(unscaled);
  clock_.delta_time = static_cast<float>(scaled);
  clock_.unscaled_time += unscaled;
  clock_.time += scaled;
  frame_scaled_delta_ = scaled;

  RunStarts();                                   // 1. pending Starts
  RunFixedSteps();                               // 2. fixed steps, physics and triggers
  {                                              // 3. Update
    Walk(updates_, [](Component* c) { c->Update(); });
  }
  timers_.RunDue(clock_.time);                   // 4. named timers
  routines_.Step();                              // 5. routines
  tweens_->Update(clock_.delta_time, clock_.unscaled_delta_time);  // 6. tweens
  if (navigation_step_) navigation_step_(clock_.delta_time);  // 7. navigation crowd (seam)
  {                                              // 8. LateUpdate
    Walk(late_updates_, [](Component* c) { c->LateUpdate(); });
  }
  for (auto& fn : after_late_) fn();             // 9. after LateUpdate: camera brain (seam)
  if (render_step_) render_step_();              // 10. render (seam)
  FlushDestroyed();                              // 11. deferred destruction
  for (auto& fn : end_of_frame_) fn();           // 12. end of frame: preference commit (seam)
}

void Scene::StepWithoutInput(double seconds) {
  int frames = static_cast<int>(std::llround(seconds / kHeadlessFrame));
  StepFrames(frames);
}

void Scene::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed()) return;
  if (delay > 0.f) {
    Ref<GameObject> r = object->ref();
    timers_.AddUnowned(clock_.time + delay, [this, r] {
      if (GameObject* o = r.get()) Destroy(o);
    });
    return;
  }
  object->destroy_pending_ = true;
  destroy_queue_.push_back(object->ref());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  destroy_component_queue_.push_back(component);
}

void Scene::TearDown(Component* c) {
  if (c->destroyed_) return;
  if (c->on_enable_called_) {
    c->on_enable_called_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  routines_.StopAll(c);
  timers_.CancelAll(c);
  behaviours_dirty_ = true;
  torn_owners_.push_back(c->owner_->ref());
}

void Scene::DestroyNow(GameObject* object) {
  if (object->destroyed_) return;
  std::vector<Transform*> kids = object->transform_.children();
  for (Transform* k : kids) DestroyNow(&k->gameObject());
  for (auto& c : object->components_) TearDown(c.get());
  object->destroyed_ = true;
  object->transform_.DetachFromParent();
  for (Transform* k : object->transform_.children_) {
    k->parent_ = nullptr;
    k->Moved();
  }
  object->transform_.children_.clear();
  behaviours_dirty_ = true;
  objects_gone_ = true;
}

void Scene::FlushDestroyed() {
  while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(destroy_component_queue_);
    for (Component* c : comps) TearDown(c);
    std::vector<Ref<GameObject>> queue;
    queue.swap(destroy_queue_);
    for (auto& r : queue)
      if (GameObject* o = r.get()) DestroyNow(o);
  }
  if (!behaviours_dirty_) return;
  behaviours_dirty_ = false;
  auto gone = [](Component* c) { return c->destroyed_; };
  for (auto* list : {&behaviours_, &fixed_updates_, &updates_, &late_updates_})
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  start_queue_.erase(std::remove_if(start_queue_.begin(), start_queue_.end(),
                                    [](Component* c) { return c->destroyed_; }),
                     start_queue_.end());
  // Only the objects that lost a component, and the object list only when an object went: a
  // frame that pops one coin does not walk the whole scene.
  std::vector<Ref<GameObject>> owners;
  owners.swap(torn_owners_);
  for (const Ref<GameObject>& r : owners) {
    GameObject* o = r.get();
    if (!o || o->destroyed_) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(),
                            [](const std::shared_ptr<Component>& c) { return c->destroyed_; }),
             cs.end());
  }
  if (!objects_gone_) return;
  objects_gone_ = false;
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; }),
                 objects_.end());
}

void Scene::SendApplicationPause(bool paused) {
  std::vector<Component*> list = behaviours_;
  for (Component* c : list)
    if (!c->destroyed_ && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
  std::vector<Component*> list = behaviours_;
  for (Component* c : list)
    if (!c->destroyed_ && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationQuit();
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent()) out.push_back(o.get());
  return out;
}

namespace {
GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view path,
                   bool include_inactive) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects) {
    if (o->destroyed() || o->name != first) continue;
    if (slash != std::string_view::npos) {
      if (o->transform().parent()) continue;  // a path starts at a root
      Transform* t = o->transform().Find(path.substr(slash + 1));
      if (t && (include_inactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
      continue;
    }
    if (include_inactive || o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name_or_path) const {
  return FindIn(objects_, name_or_path, false);
}
GameObject* Scene::FindIncludingInactive(std::string_view name_or_path) const {
  return FindIn(objects_, name_or_path, true);
}

}  // namespace ws
