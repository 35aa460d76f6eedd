/*
 * Keeps an object's effective activity equal to its own switch combined with its parent's state.
 * SetActive and a change of parent both end in RefreshActive, which tells the scene about the
 * components first and then carries the new state down to the children.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

namespace ws {

GameObject::GameObject(Scene* scene, std::string object_name)
    : name(std::move(object_name)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::shared_ptr<Component> c, unsigned hooks) {
  c->owner_ = this;
  c->hooks_ = hooks;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->Register(raw);
  if (!scene_->loading() && active_in_hierarchy_) scene_->ActivateComponent(raw);
}

void GameObject::SetActive(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().active_in_hierarchy_ : true);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().active_in_hierarchy_ : true);
}

void GameObject::RefreshActive(bool parent_active) {
  bool now = parent_active && active_self_;
  // Nothing changes for the subtree either: switching an object on under an inactive parent stops
  // here.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (!scene_->loading()) {
    // Copy: a hook may add components to this object.
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (auto& c : components_) list.push_back(c.get());
    for (Component* c : list) {
      if (active_in_hierarchy_ != now) break;  // a hook switched the object again
      if (c->destroyed_) continue;
      if (now)
        scene_->ActivateComponent(c);
      else
        scene_->DeactivateComponent(c);
    }
  }
  // Copied because hooks may change the hierarchy. The member is passed rather than now, since a
  // hook may have switched this object meanwhile.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* k : kids) k->gameObject().RefreshActive(active_in_hierarchy_);
}

}  // namespace ws
