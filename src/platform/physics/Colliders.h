#pragma once
// The three collider shapes. Sizes are local and scale with the object's
// lossy scale; a sphere or capsule radius scales with the largest axis across it.
#include "platform/physics/Collider.h"

namespace ws {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};  // full edge lengths

 protected:
  ShapeFields shapeFields() const override { return {{size.x, size.y, size.z, 0.f}}; }
  WorldShape ComputeWorldShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeFields shapeFields() const override { return {{radius, 0.f, 0.f, 0.f}}; }
  WorldShape ComputeWorldShape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end
  CapsuleAxis direction = CapsuleAxis::Y;

 protected:
  ShapeFields shapeFields() const override {
    return {{radius, height, static_cast<float>(direction), 0.f}};
  }
  WorldShape ComputeWorldShape() const override;
};

}  // namespace ws
