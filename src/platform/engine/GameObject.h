/*
 * Stores components in the order they were attached and finds them by type with dynamic_cast, so
 * asking for a base class also finds what derives from it. AddComponent builds the component,
 * works out at compile time which per-frame methods its type overrides, and gives both to
 * AttachComponent, which registers it with the scene. Lookups skip destroyed components and return
 * borrowed pointers, as the object shares ownership through components_.
 */
#pragma once
// GameObject: a named, tagged scene object with a transform and components.
// Scene owns every object; game code holds Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace ws {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene* scene, std::string object_name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  // Hidden objects are made by the engine (e.g. singletons created on demand)
  // and are never listed with the scene's content.
  bool hidden = false;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool on);
  // True from the moment destruction is requested, before the object is actually taken down.
  bool destroyed() const { return destroy_pending_ || destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // The same walk, in the same order, handing each one to `visit` until it returns true (found);
  // nothing is copied, so a per-frame search that stops early costs only what it looks at.
  template <class T, class Visit>
  bool VisitComponentsInChildren(Visit&& visit, bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  void AttachComponent(std::shared_ptr<Component> c, unsigned hooks);
  void OnParentChanged();
  void RefreshActive(bool parent_active);

  Scene* scene_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_self_ = true;
  // Cached result of active_self_ and the parent's state, so asking needs no walk up the tree. It
  // must be refreshed whenever either input changes.
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool destroyed_ = false;
};

namespace detail {
// Taking the address of an inherited method gives a pointer typed by the class that declares it.
// If nothing below Component overrides Update, the type is still void (Component::*)() and the bit
// stays clear. A type with its own Update and LateUpdate gets 1 | 4 = 5. The bits must match
// Component::UpdateHook, and an override must be accessible and not overloaded, or this won't
// compile.
template <class T>
constexpr unsigned UpdateHooksOf() {
  unsigned h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= 1;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= 4;
  return h;
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component subclass");
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  // On an active object outside loading, the scene activates the component inside this call, so
  // anything set through the returned pointer comes after that.
  AttachComponent(std::move(c), detail::UpdateHooksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().GetComponentInChildren<T>(include_inactive)) return t;
  return nullptr;
}

template <class T, class Visit>
bool GameObject::VisitComponentsInChildren(Visit&& visit, bool include_inactive) const {
  // An inactive object hides its whole subtree, as its children can't be active in the hierarchy
  // either.
  if (!include_inactive && !active_in_hierarchy_) return false;
  // This walks the live list, so visit must not add components to the object being searched.
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_ && visit(t)) return true;
  for (Transform* c : transform_.children())
    if (c->gameObject().VisitComponentsInChildren<T>(visit, include_inactive)) return true;
  return false;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  VisitComponentsInChildren<T>([&out](T* t) {
    out.push_back(t);
    // Never reports a find, which makes the walk run to its end and collect every match.
    return false;
  }, include_inactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, then climbs to the root. Activity isn't checked, so inactive ancestors
  // count too.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace ws
