#pragma once
// The scene as the walk mesh bake sees it: ground (planes as triangles, solid
// blocks as boxes) and the boxes that carve it. See Walkable and NavObstacle
// for which objects are which.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Shapes.h"

namespace ws {

class Scene;

struct NavGeometry {
  std::vector<Vec3> ground_triangles;  // three corners each, either winding
  std::vector<Obb> ground_boxes;
  std::vector<Obb> obstacle_boxes;

  bool hasGround() const { return !ground_triangles.empty() || !ground_boxes.empty(); }
  int groundShapes() const {
    return static_cast<int>(ground_triangles.size() / 3 + ground_boxes.size());
  }
  Aabb GroundBounds() const;
};

NavGeometry CollectNavGeometry(const Scene& scene);

// A box that holds the collider's shape (a sphere or capsule is boxed in).
Obb ObbAround(const WorldShape& shape);

}  // namespace ws
