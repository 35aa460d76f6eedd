#pragma once
// Registry<T>: the components of one kind that woke in each scene, kept as they wake and go, so
// that a look at every passenger or every ticket desk needs no walk over the whole scene. A kind
// joins in its Awake and leaves in its OnDestroy (one line each, or through Listed below); entries are handles, so one
// that went without leaving (its scene torn down) reads empty and is dropped at the next look.
// Awake and asleep alike are listed: callers filter on what they need (isActiveAndEnabled...).
// A kind that joins says so with `using RegistryKind = ItsOwnName;` (a kind derived from it is
// not listed under its own name, and so does not count).
#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace ws {

template <class T>
concept InRegistry = std::is_same_v<typename T::RegistryKind, T>;

template <class T>
class Registry {
 public:
  static void Join(T& item) {
    Entries& entries = Table()[&item.scene()];
    entries.items.push_back(item.template ref<T>());
    entries.in_scene_order = entries.items.size() <= 1;
  }

  static void Leave(T& item) {
    auto found = Table().find(&item.scene());
    if (found == Table().end()) return;
    std::vector<Ref<T>>& items = found->second.items;
    std::erase_if(items, [&item](const Ref<T>& r) { return r.get() == &item || !r.alive(); });
    if (items.empty()) Table().erase(found);
  }

  // In the order they woke.
  static const std::vector<Ref<T>>& All(const Scene& scene) {
    Entries* entries = Find(scene);
    if (!entries) return kNone;
    DropGone(*entries);
    return entries->items;
  }

  // In the scene's object order, as Scene::FindObjectsOfType gives them: stations wake as the
  // station grows, and a caller that takes the first of equals must not depend on when.
  static const std::vector<Ref<T>>& InSceneOrder(const Scene& scene) {
    Entries* found = Find(scene);
    if (!found) return kNone;
    Entries& entries = *found;
    DropGone(entries);
    if (!entries.in_scene_order) {
      std::unordered_map<const GameObject*, size_t> rank;
      rank.reserve(scene.objects().size());
      for (const auto& o : scene.objects()) rank.emplace(o.get(), rank.size());
      // Stable: several of a kind on one object keep their component order.
      std::stable_sort(entries.items.begin(), entries.items.end(),
                       [&rank](const Ref<T>& a, const Ref<T>& b) {
                         return rank[&a.get()->gameObject()] < rank[&b.get()->gameObject()];
                       });
      entries.in_scene_order = true;
    }
    return entries.items;
  }

 private:
  struct Entries {
    std::vector<Ref<T>> items;
    bool in_scene_order = true;
  };
  // By scene: a scene's address may come back for a new scene, whose entries then start from
  // the old one's gone handles, which are dropped at its first look.
  static std::unordered_map<const Scene*, Entries>& Table() {
    static std::unordered_map<const Scene*, Entries> table;
    return table;
  }
  static Entries* Find(const Scene& scene) {
    auto found = Table().find(&scene);
    return found == Table().end() ? nullptr : &found->second;
  }
  static inline const std::vector<Ref<T>> kNone;
  static void DropGone(Entries& entries) {
    std::erase_if(entries.items, [](const Ref<T>& r) { return !r.alive(); });
  }
};

// The usual way in, for a kind whose Awake and OnDestroy say nothing else: derive from
// Listed<Itself> (or Listed<Itself, ItsBase>), which joins before the base's Awake and leaves
// before the base's OnDestroy.
template <class T, class Base = Component>
class Listed : public Base {
 public:
  using Base::Base;
  using RegistryKind = T;
  void Awake() override {
    Registry<T>::Join(static_cast<T&>(*this));
    Base::Awake();
  }
  void OnDestroy() override {
    Registry<T>::Leave(static_cast<T&>(*this));
    Base::OnDestroy();
  }
};

}  // namespace ws
