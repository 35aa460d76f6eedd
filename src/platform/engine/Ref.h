#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once the
// target is destroyed. Game code stores Refs, never raw pointers, across frames.
#include <memory>

namespace ws {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target) {}
  Ref(const std::weak_ptr<T>& target) : target_(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.weak()) {}

  // The target, or nullptr when it is gone. Valid for the current frame only.
  T* get() const {
    if (target_.expired()) return nullptr;
    return target_.lock().get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { target_.reset(); }

  const std::weak_ptr<T>& weak() const { return target_; }
  std::shared_ptr<T> lock() const { return target_.lock(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(target_.lock()));
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace ws
