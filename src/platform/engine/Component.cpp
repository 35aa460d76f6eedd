/*
 * Ties a component to its owner and scene. Identity and activity come from the owning object,
 * while timers and routines are handed to the scene's schedulers with this component as the key,
 * so they can be cancelled for it as a group. All of it needs owner_, which AttachComponent sets
 * after construction, so a constructor can't use these calls.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

namespace ws {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Scene& s = owner_->scene();
  // While the scene loads or the object is inactive only the flag changes; RefreshActive hands the
  // component to the scene when the object becomes active.
  if (s.loading() || !owner_->activeInHierarchy() || destroyed_) return;
  if (on)
    s.ActivateComponent(this);
  else if (on_enable_called_) {
    // Cleared before the hook, so a switch made inside OnDisable already sees the pair as closed.
    on_enable_called_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  Scene& s = scene();
  s.timers().Add(this, name, s.clock().time + delay, 0.0, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float first, float period,
                                std::function<void()> fn) {
  Scene& s = scene();
  // Invoke passes period 0 for a single call, so a zero or negative period becomes a tiny positive
  // one here.
  double p = period > 0.f ? period : kTimeEpsilon * 10;
  s.timers().Add(this, name, s.clock().time + first, p, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { scene().timers().Cancel(this, name); }
void Component::CancelInvoke() { scene().timers().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const {
  return scene().timers().IsPending(this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    Log::Error("routine not started: object \"" + owner_->name + "\" is inactive");
    return {};
  }
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }
void Component::StopAllRoutines() { scene().routines().StopAll(this); }

}  // namespace ws
