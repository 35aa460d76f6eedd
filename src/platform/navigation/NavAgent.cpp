/*
 * Stores where the agent should go and flags each change in destination_dirty, while velocity and
 * path length are asked of the world it joined, with fallbacks when there is none.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavigationWorld.h"

namespace ws {

// False does not always mean refused: a non-finite target, or one off a baked mesh, also drops the
// previous destination, but without a baked mesh the target is kept; hasDestination() tells them
// apart.
bool NavAgent::SetDestination(const Vec3& target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    ResetPath();
    return false;
  }
  // An agent not yet joined has no world_, so the scene's is looked up to check its target too.
  NavigationWorld* world = world_ ? world_ : NavigationWorld::Find(scene());
  if (world && world->baked() && !world->SnapToMesh(target, nullptr)) {
    ResetPath();
    return false;
  }
  destination_ = target;
  has_destination_ = true;
  destination_dirty = true;
  return world && world->baked();
}

void NavAgent::ResetPath() {
  has_destination_ = false;
  destination_dirty = true;
}

Vec3 NavAgent::velocity() const { return world_ ? world_->AgentVelocity(*this) : Vec3(0.f); }

// Unjoined, an agent at (0,0,0) bound for (3,0,4) reports 5, and 0 without a destination.
float NavAgent::remainingDistance() const {
  if (world_) return world_->RemainingDistance(*this);
  return has_destination_ ? Distance(transform().position(), destination_) : 0.f;
}

void NavAgent::OnEnable() {
  if (NavigationWorld* world = NavigationWorld::Find(scene())) world->Join(*this);
}

void NavAgent::OnDisable() {
  if (world_) world_->Leave(*this);
}

void NavAgent::OnDestroy() {
  if (world_) world_->Leave(*this);
}

}  // namespace ws
