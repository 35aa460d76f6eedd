#pragma once
// The three collider shapes. Sizes are local and scale with the object's
// lossy scale; a sphere or capsule radius scales with the largest axis across it.
#include "platform/physics/Collider.h"

namespace ws {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};  // full edge lengths
  WorldShape worldShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape worldShape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end
  CapsuleAxis direction = CapsuleAxis::Y;
  WorldShape worldShape() const override;
};

}  // namespace ws
