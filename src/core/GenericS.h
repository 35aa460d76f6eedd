#pragma once
// GenericS<T>: the scene singleton base. Instance() finds the one T of the scene, or makes a
// hidden object holding a fresh T when the scene has none, and says so in one log line: a
// station file that misnames a manager otherwise runs with an empty one and nobody notices.
// Find() looks without making (for callers that can do without).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

namespace singleton {

// The readable name of T ("PlayerController"), from the compiler's own signature text.
template <class T>
constexpr std::string_view TypeName() {
  std::string_view text = __PRETTY_FUNCTION__;
  size_t begin = text.find("T = ");
  if (begin == std::string_view::npos) return "singleton";
  begin += 4;
  size_t end = text.find_first_of(";]", begin);
  std::string_view name = text.substr(begin, end - begin);
  for (std::string_view hidden : {std::string_view("{anonymous}::"),
                                  std::string_view("(anonymous namespace)::")})
    if (name.substr(0, hidden.size()) == hidden) name.remove_prefix(hidden.size());
  return name;
}

// The found-instance caches of every GenericS<T> in use, so a new run forgets them all.
inline std::vector<std::function<void()>>& CacheResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
inline void ResetCaches() {
  for (auto& reset : CacheResets()) reset();
}

}  // namespace singleton

template <class T>
class GenericS : public ws::Component {
 public:
  static T* Instance() {
    if (T* found = Find()) return found;
    ws::Scene* scene = ws::Scene::Current();
    if (!scene) return nullptr;  // no scene: nothing to find or make
    // Constructor defaults only: a placed T would carry the scene's references.
    const std::string type(singleton::TypeName<T>());
    ws::Log::Info(type + " made on demand: the scene has none");
    ws::GameObject* holder = scene->CreateObject("(singleton) " + type);
    holder->hidden = true;
    T* made = holder->AddComponent<T>();
    Remember(made);
    return made;
  }

  // The scene's T, or nullptr; never makes one.
  static T* Find() {
    if (T* live = instance.get(); live && !live->destroyed()) return live;
    ws::Scene* scene = ws::Scene::Current();
    if (!scene) return nullptr;
    T* found = scene->FindFirstActiveOfType<T>();
    if (found) Remember(found);
    return found;
  }

 protected:
  static inline ws::Ref<T> instance;

 private:
  static void Remember(T* t) {
    static const bool registered = [] {
      singleton::CacheResets().push_back([] { instance = {}; });
      return true;
    }();
    (void)registered;
    instance = t->template ref<T>();
  }
};
