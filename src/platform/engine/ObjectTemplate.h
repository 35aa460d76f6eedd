#pragma once
// A template ("prefab"): something that can build a fresh object tree in a
// scene. The scene loader implements it for the template files.
#include <string>

#include "platform/engine/Math.h"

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
  // The same, with the root put at `position` / `rotation` (world) before anything in the copy
  // wakes, so Awake and OnEnable see where the copy stands. Templates that cannot hold the
  // wake back place the root just after building.
  virtual GameObject* BuildAt(Scene& scene, Transform* parent, const Vec3& position,
                              const Quat& rotation) const;
};

}  // namespace ws
