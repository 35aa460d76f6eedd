#pragma once
// CharacterMover: the walking character's upright capsule. It is a solid
// collider (trigger zones see it by its object's tag) and moves by SimpleMove:
// across the walk surface, pulled down by gravity, never through the floor.
#include "platform/physics/Collider.h"

namespace ws {

class CharacterMover : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end; the capsule stands along the object's y axis

  // Moves horizontally by velocity × this frame's delta time (the fixed step
  // inside FixedUpdate), adds gravity and keeps to the walk surface. The
  // velocity's y is ignored. Returns isGrounded(). While disabled nothing moves.
  bool SimpleMove(const Vec3& velocity);

  bool isGrounded() const { return grounded_; }
  // What the last move actually did, per second.
  Vec3 velocity() const { return velocity_; }

 protected:
  ShapeFields shapeFields() const override { return {{radius, height, 0.f, 0.f}}; }
  WorldShape ComputeWorldShape() const override;

 private:
  Vec3 FootOffset() const;
  Vec3 AvoidSolids(const Vec3& foot, const Vec3& wanted, const Vec3& foot_offset) const;

  float fall_speed_ = 0.f;
  bool grounded_ = false;
  Vec3 velocity_{0.f};
};

}  // namespace ws
