#pragma once
// Collider: a shape on a scene object that trigger zones and ray casts see.
// It takes part while it is enabled and its object is active; it joins the
// scene's physics world when it wakes and leaves it when destroyed.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Shapes.h"

namespace ws {

class PhysicsWorld;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.f};  // the shape's middle, in the object's local space

  // The shape in world space, from the object's transform as it stands now.
  virtual WorldShape worldShape() const = 0;
  Aabb bounds() const { return BoundsOf(worldShape()); }
  // Whether the two shapes overlap now, whatever their enabled state.
  bool Overlaps(const Collider& other) const;
  // Enabled, registered, its object active and not going away: it can overlap.
  bool live() const;

  // The world tracks colliders through these hooks; a collider cannot replace them.
  void Awake() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld;
  uint64_t serial_ = 0;  // registration order in the world; 0 while not registered
  uint32_t epoch_ = 0;   // changes whenever this collider's pairs are dropped
};

// Which axis of the object a capsule lies along.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A capsule from an object's transform: `height` is the full length, ends included.
WorldShape CapsuleShapeFor(const Transform& t, const Vec3& center, float radius, float height,
                           CapsuleAxis axis);

}  // namespace ws
