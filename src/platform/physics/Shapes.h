#pragma once
// The world-space shapes colliders reduce to, and the exact tests between them.
// A sphere is a capsule whose two ends meet, so one segment-distance test covers
// sphere and capsule pairs alike.
#include "platform/engine/Math.h"

namespace ws {

struct Aabb {
  Vec3 min{0.f};
  Vec3 max{0.f};
};

// An oriented box: centre, three unit axes and the half extents along them.
struct Obb {
  Vec3 center{0.f};
  Vec3 axis[3] = {kVecRight, kVecUp, kVecForward};
  Vec3 half{0.5f};
};

// A segment swept by a sphere of `radius`.
struct Capsule {
  Vec3 a{0.f};
  Vec3 b{0.f};
  float radius = 0.5f;
};

struct WorldShape {
  enum class Kind { kBox, kCapsule };
  Kind kind = Kind::kCapsule;
  Obb box;
  Capsule capsule;
};

Aabb BoundsOf(const WorldShape& shape);
bool BoundsOverlap(const Aabb& a, const Aabb& b);
// False for shapes with a NaN or infinite number in them (they take part in nothing).
bool IsFinite(const WorldShape& shape);
// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// The first point where a ray along the unit `dir` enters the shape, within
// `max_distance`. A ray that starts inside a shape does not hit it.
bool RayCastShape(const WorldShape& shape, const Vec3& origin, const Vec3& dir, float max_distance,
                  float* distance, Vec3* normal);
// Ray against bounds; a ray starting inside hits at distance 0.
bool RayHitsBounds(const Aabb& box, const Vec3& origin, const Vec3& dir, float max_distance);

// The pieces the tests are made of.
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
Vec3 ClosestPointOnBox(const Obb& box, const Vec3& point);
float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Obb& box);
bool BoxesOverlap(const Obb& a, const Obb& b);

}  // namespace ws
