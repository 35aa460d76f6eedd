#pragma once
// Multicast: an ordered list of listeners, like a C# event. Listeners bound to
// a component are skipped once it is destroyed. A raise walks the list as it
// stood when the raise began, so listeners may add or remove listeners.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"

namespace ws {

template <class... Args>
class Multicast {
 public:
  using Fn = std::function<void(Args...)>;

  // Bound method: removed again by the same object and method.
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Entry e;
    e.key = MakeKey(object, method);
    if constexpr (std::is_base_of_v<Component, T>) e.owner = object->weak_from_this();
    e.owned = std::is_base_of_v<Component, T>;
    e.fn = [object, method](Args... a) { (object->*method)(a...); };
    Mutable().push_back(std::move(e));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    RemoveKey(MakeKey(object, method));
  }
  // Free listener identified by `token` (any address the caller owns); nullptr: cannot be removed.
  void Add(Fn fn, const void* token = nullptr) {
    Entry e;
    e.key.object = token;
    e.fn = std::move(fn);
    Mutable().push_back(std::move(e));
  }
  void Remove(const void* token) {
    Key k;
    k.object = token;
    RemoveKey(k);
  }
  void Clear() { list_ = std::make_shared<std::vector<Entry>>(); }

  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot = list_;
    for (const Entry& e : *snapshot) {
      if (e.owned) {
        auto alive = e.owner.lock();
        if (!alive || alive->destroyed()) continue;
      }
      if (e.fn) e.fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }
  size_t size() const { return list_->size(); }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[sizeof(void (Component::*)()) * 2] = {};
    bool operator==(const Key& o) const {
      return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Entry {
    Key key;
    std::weak_ptr<Component> owner;
    bool owned = false;
    Fn fn;
  };
  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "method pointer too large for a key");
    Key k;
    k.object = object;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }
  // Copy on write while a raise holds the current list.
  std::vector<Entry>& Mutable() {
    if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Entry>>(*list_);
    // Forget listeners whose component is gone.
    std::erase_if(*list_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    return *list_;
  }
  void RemoveKey(const Key& k) {
    auto& v = Mutable();
    // Like C#: removes the last matching listener.
    for (size_t i = v.size(); i-- > 0;)
      if (v[i].key == k && v[i].key.object != nullptr) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  std::shared_ptr<std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace ws
