#include "platform/physics/CharacterMover.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WalkSurface.h"

namespace ws {

namespace {

constexpr float kGravity = 9.81f;    // m/s², pulls a character that is off the ground
constexpr float kStepOffset = 0.3f;  // a grounded walker follows the ground down this far
                                     // (ramps, kerbs) instead of falling

bool FiniteVec(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

WorldShape CharacterMover::ComputeWorldShape() const {
  return CapsuleShapeFor(transform(), center, radius, height, CapsuleAxis::Y);
}

// From the object's origin to the bottom of the capsule, kept apart from the
// position so that a walker standing on y = 0 reads exactly 0.
Vec3 CharacterMover::FootOffset() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float half = std::fabs(height) * std::fabs(scale.y) * 0.5f;
  return t.rotation() * (center * scale) - kVecUp * half;
}

// Solid colliders (walls, counters) stop the walker; it slides along them on
// whichever axis is still free.
Vec3 CharacterMover::AvoidSolids(const Vec3& foot, const Vec3& wanted, const Vec3& foot_offset) const {
  const PhysicsWorld& world = scene().physics();
  float above = foot.y + kStepOffset;
  auto blocked = [&](const Vec3& f) {
    WorldShape shape = worldShape();
    Vec3 shift = (f - foot_offset) - transform().position();
    shape.capsule.a += shift;
    shape.capsule.b += shift;
    return world.BlockedBySolid(shape, this, above);
  };
  if (!blocked(wanted)) return wanted;
  // Caught inside a solid that appeared round it (a bought station growing where the player
  // stands): it walks out freely, and is stopped again once clear.
  if (blocked(foot)) return wanted;
  Vec3 along_x(wanted.x, wanted.y, foot.z);
  if (!blocked(along_x)) return along_x;
  Vec3 along_z(foot.x, wanted.y, wanted.z);
  if (!blocked(along_z)) return along_z;
  return Vec3(foot.x, wanted.y, foot.z);
}

bool CharacterMover::SimpleMove(const Vec3& velocity) {
  if (!isActiveAndEnabled()) return grounded_;
  const Clock& clock = scene().clock();
  float dt = clock.in_fixed_step ? kFixedDeltaTime : clock.delta_time;
  if (!(dt > 0.f)) return grounded_;  // paused: nothing to move
  Vec3 planar = FiniteVec(velocity) ? Vec3(velocity.x, 0.f, velocity.z) : Vec3(0.f);

  Transform& t = transform();
  Vec3 foot_offset = FootOffset();
  Vec3 foot = t.position() + foot_offset;
  WalkSurface& surface = scene().physics().walkSurface();

  Vec3 moved = surface.Constrain(foot, foot + planar * dt);
  if (!FiniteVec(moved)) moved = foot;
  moved = AvoidSolids(foot, moved, foot_offset);
  float ground = surface.GroundHeight(moved);
  if (!std::isfinite(ground)) ground = foot.y;

  if (grounded_) fall_speed_ = 0.f;
  fall_speed_ += kGravity * dt;
  float y = foot.y - fall_speed_ * dt;
  bool follows_ground = grounded_ && y - ground <= kStepOffset;
  if (y <= ground || follows_ground) {
    y = ground;
    fall_speed_ = 0.f;
    grounded_ = true;
  } else {
    grounded_ = false;
  }

  Vec3 new_foot(moved.x, y, moved.z);
  t.SetPosition(new_foot - foot_offset);
  velocity_ = (new_foot - foot) / dt;
  return grounded_;
}

}  // namespace ws
