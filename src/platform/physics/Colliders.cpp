/*
 * Turns each collider's local sizes and transform into the box or capsule that the overlap and ray
 * code works on.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace ws {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Quat rot = t.rotation();
  WorldShape s;
  s.kind = WorldShape::Kind::kBox;
  s.box.center = t.TransformPoint(center);
  s.box.axis[0] = rot * kVecRight;
  s.box.axis[1] = rot * kVecUp;
  s.box.axis[2] = rot * kVecForward;
  // Half lengths must not be negative, since they serve as clamp limits later; abs covers mirrored
  // scales, so size 2 at scale -3 gives 3.
  s.box.half = glm::abs(size * t.lossyScale()) * 0.5f;
  return s;
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 scale = glm::abs(t.lossyScale());
  Vec3 mid = t.TransformPoint(center);
  WorldShape s;
  s.kind = WorldShape::Kind::kCapsule;
  // A sphere is a capsule whose two ends coincide, so it needs no shape kind of its own.
  s.capsule = {mid, mid, std::fabs(radius) * std::max({scale.x, scale.y, scale.z})};
  return s;
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  return CapsuleShapeFor(transform(), center, radius, height, direction);
}

}  // namespace ws
