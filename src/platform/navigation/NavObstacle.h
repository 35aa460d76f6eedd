#pragma once
// NavObstacle: how an object outside the ground takes part in the bake.
// Every solid (non-trigger) collider outside the ground carves the walk mesh
// on its own (walls, counters, benches); walkers' own colliders (the player's
// mover, anything under a NavAgent) never do. A NavObstacle adds a box that
// carves even without a collider (carve), or, with carve off, keeps the solid
// colliders of its object and children out of the bake (a gate that opens).
// With `whileOff`, the object and its children bake even while switched off:
// a station that stays hidden until it is bought keeps its place in the walk
// mesh, so nobody walks through it once it appears (such a marker adds no box).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class NavObstacle : public Component {
 public:
  bool carve = true;
  bool whileOff = false;
  Vec3 center{0.f};  // the carved box's middle, in the object's local space
  Vec3 size{1.f};    // its full edge lengths, scaled with the object
};

}  // namespace ws
