#pragma once
// WalkSurface: where a walking character may stand. The navigation mesh
// implements it once it is baked; until then the world uses flat ground.
// Points are the character's feet (the bottom of its capsule).
#include "platform/engine/Math.h"

namespace ws {

class WalkSurface {
 public:
  virtual ~WalkSurface() = default;
  // Where a walker standing at `from` ends up when it heads for `to`: as far as
  // the surface lets it go, sliding along edges. Only x and z count.
  virtual Vec3 Constrain(const Vec3& from, const Vec3& to) = 0;
  // The height of the ground under `point` (the one nearest its height).
  virtual float GroundHeight(const Vec3& point) = 0;
};

// Endless flat ground at one height.
class FlatGround : public WalkSurface {
 public:
  explicit FlatGround(float height = 0.f) : height_(height) {}
  Vec3 Constrain(const Vec3&, const Vec3& to) override { return to; }
  float GroundHeight(const Vec3&) override { return height_; }

 private:
  float height_;
};

}  // namespace ws
