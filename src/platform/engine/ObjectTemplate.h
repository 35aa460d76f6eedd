#pragma once
// A template ("prefab"): something that can build a fresh object tree in a
// scene. The scene loader implements it for the template files.
#include <string>

namespace ws {

class GameObject;
class Scene;
class Transform;

class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  virtual const std::string& TemplateName() const = 0;
  // Builds the tree under `parent` (may be null) and returns its root, active
  // as the template says. The scene wakes it as usual.
  virtual GameObject* Build(Scene& scene, Transform* parent) const = 0;
};

}  // namespace ws
