#pragma once
// NavWalkSurface: the player's walk surface once the walk mesh is baked. A
// step slides along the mesh (Detour's moveAlongSurface), so the player stays
// on the floor and out of walls and counters; the ground height is the mesh's.
// Far from the mesh (more than a metre or so) the player walks freely on flat
// ground, so a scene part nobody marked walkable does not trap it.
#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/physics/WalkSurface.h"

namespace ws {

class NavWalkSurface : public WalkSurface {
 public:
  explicit NavWalkSurface(std::shared_ptr<const NavMesh> mesh, float off_mesh_ground = 0.f);

  Vec3 Constrain(const Vec3& from, const Vec3& to) override;
  float GroundHeight(const Vec3& point) override;

 private:
  std::shared_ptr<const NavMesh> mesh_;
  float off_mesh_ground_;
};

}  // namespace ws
