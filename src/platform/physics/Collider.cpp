/*
 * Joins a collider to its scene's physics world on Awake and takes it out on destroy, and caches
 * its world shape in between. Overlap tests and the world's step and ray queries read that cache
 * through KeptShape, which refreshes it only when an input has changed. The step watches
 * shape_changes_ to tell moving colliders from settled ones.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

void Collider::Awake() { scene().physics().Register(this); }

// Disabling (or deactivating the object) ends the collider's pairs quietly:
// no Exit, and an Enter again if it comes back while overlapping.
void Collider::OnDisable() { scene().physics().DropPairs(this); }

void Collider::OnDestroy() { scene().physics().Unregister(this); }

bool Collider::live() const {
  return serial_ != 0 && isActiveAndEnabled() && !gameObject().destroyed();
}

namespace {
// Compares bits, not values: a NaN field matches itself, so it does not force a recompute on every
// call.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const WorldShape& Collider::KeptShape() const {
  const Transform& t = transform();
  ShapeFields fields = shapeFields();
  if (shape_kept_ && t.version() == shape_version_ && SameBits(center, shape_center_) &&
      SameBits(fields, shape_fields_))
    return shape_;
  WorldShape s = ComputeWorldShape();
  // A recompute that gives the same bits leaves the counter alone, so a new transform version
  // without real movement does not unsettle the collider.
  if (!shape_kept_ || !SameBits(s, shape_)) ++shape_changes_;
  shape_ = s;
  shape_bounds_ = BoundsOf(s);
  shape_finite_ = IsFinite(s);
  shape_fields_ = fields;
  shape_center_ = center;
  shape_version_ = t.version();
  shape_kept_ = true;
  return shape_;
}

bool Collider::Overlaps(const Collider& other) const {
  return ShapesOverlap(worldShape(), other.worldShape());
}

WorldShape CapsuleShapeFor(const Transform& t, const Vec3& center, float radius, float height,
                           CapsuleAxis axis) {
  int along = static_cast<int>(axis);
  if (along < 0 || along > 2) along = 1;
  Vec3 scale = glm::abs(t.lossyScale());
  float across = 0.f;
  for (int k = 0; k < 3; ++k)
    if (k != along) across = std::max(across, scale[k]);
  float r = std::fabs(radius) * across;
  // The round ends are part of the height: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5
  // each way from the middle. A height below the diameter clamps to 0, which makes a sphere.
  float half_segment = std::max(0.f, std::fabs(height) * scale[along] * 0.5f - r);
  Vec3 local_axis{0.f};
  local_axis[along] = 1.f;
  Vec3 dir = t.rotation() * local_axis;
  Vec3 mid = t.TransformPoint(center);
  WorldShape s;
  s.kind = WorldShape::Kind::kCapsule;
  s.capsule = {mid - dir * half_segment, mid + dir * half_segment, r};
  return s;
}

}  // namespace ws
