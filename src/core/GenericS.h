#pragma once
// GenericS<T>: the scene singleton base. Instance() finds the one T of the
// scene, or makes a hidden object holding a fresh T when the scene has none.
#include <string>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

template <class T>
class GenericS : public ws::Component {
 public:
  static T* Instance() {
    if (T* live = instance.get(); live && !live->destroyed()) return live;
    ws::Scene* scene = ws::Scene::Current();
    if (!scene) return nullptr;  // no scene: nothing to find or make
    if (T* found = scene->FindFirstActiveOfType<T>()) {
      instance = found->template ref<T>();
      return found;
    }
    // Constructor defaults only: a placed T would carry the scene's references.
    ws::GameObject* holder = scene->CreateObject(std::string("(singleton) ") + typeid(T).name());
    holder->hidden = true;
    T* made = holder->AddComponent<T>();
    instance = made->template ref<T>();
    return made;
  }

 protected:
  static inline ws::Ref<T> instance;
};
