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
  // It is kept between calls while the transform's version, `center` and the
  // shape's own fields stay the same.
  WorldShape worldShape() const { return KeptShape(); }
  Aabb bounds() const {
    KeptShape();
    return shape_bounds_;
  }
  // Whether the two shapes overlap now, whatever their enabled state.
  bool Overlaps(const Collider& other) const;
  // Enabled, registered, its object active and not going away: it can overlap.
  bool live() const;

  // The world tracks colliders through these hooks; a collider cannot replace them.
  void Awake() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // The fields a shape is made of besides `center` (sizes, radius, axis), read
  // on every call so that a change to a plain field is seen like a move.
  struct ShapeFields {
    float v[4] = {0.f, 0.f, 0.f, 0.f};
  };
  virtual ShapeFields shapeFields() const = 0;
  // The world shape worked out afresh.
  virtual WorldShape ComputeWorldShape() const = 0;

 private:
  friend class PhysicsWorld;
  uint64_t serial_ = 0;  // registration order in the world; 0 while not registered
  uint32_t epoch_ = 0;   // changes whenever this collider's pairs are dropped

  // The world shape, brought up to date first if anything it is made of changed.
  const WorldShape& KeptShape() const;

  // The kept world shape, its bounds and what it was made from.
  mutable WorldShape shape_;
  mutable Aabb shape_bounds_;
  mutable bool shape_finite_ = true;
  mutable ShapeFields shape_fields_;
  mutable Vec3 shape_center_{0.f};
  mutable uint64_t shape_version_ = 0;
  mutable bool shape_kept_ = false;
  // Goes up each time the kept shape comes out different from the one before.
  mutable uint64_t shape_changes_ = 0;

  // The world's static/dynamic bookkeeping (see PhysicsWorld::Classify).
  uint64_t seen_changes_ = 0;  // shape_changes_ at the last step
  bool seen_trigger_ = false;  // isTrigger at the last step
  int still_steps_ = 0;        // steps in a row with the same shape
  bool settled_ = false;       // filed with the statics
  bool in_step_ = false;       // live with a finite shape at this step
};

// Which axis of the object a capsule lies along.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A capsule from an object's transform: `height` is the full length, ends included.
WorldShape CapsuleShapeFor(const Transform& t, const Vec3& center, float radius, float height,
                           CapsuleAxis axis);

}  // namespace ws
