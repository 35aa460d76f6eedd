/*
 * Geometry behind triggers, character blocking and ray casts, for two shapes: oriented boxes and
 * capsules. ShapesOverlap and RayCastShape pick the routine for the kinds they are given, while
 * BoundsOf, BoundsOverlap and RayHitsBounds give cheap rejections before them. Capsule overlaps
 * come down to a squared distance from the capsule's middle segment, compared with a squared
 * radius. Box axes and ray directions must be unit length, or the distances come out scaled.
 * Nothing is kept between calls.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ws {

namespace {

constexpr float kParallelEpsilon = 1e-12f;  // squared lengths below this count as zero
constexpr float kAxisEpsilon = 1e-6f;  // box axes closer than this to parallel share no cross axis
constexpr int kSegmentBoxIterations = 48;      // golden-section steps at most (t to ~1e-10)
constexpr float kSegmentBoxTolerance = 1e-4f;  // metres along the segment: close enough
constexpr float kGoldenRatio = 0.6180339887f;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Zero for a point inside the box, because the closest point is then the point itself.
float PointBoxDistanceSq(const Vec3& p, const Obb& box) {
  Vec3 d = p - ClosestPointOnBox(box, p);
  return glm::dot(d, d);
}

float SegmentPointDistanceSq(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float len_sq = glm::dot(ab, ab);
  // Clamping keeps the closest point between the ends; a segment of no length uses t = 0, which
  // measures from `a` and avoids dividing by zero.
  float t = len_sq > kParallelEpsilon ? std::clamp(glm::dot(p - a, ab) / len_sq, 0.f, 1.f) : 0.f;
  Vec3 d = a + ab * t - p;
  return glm::dot(d, d);
}

bool CapsuleBoxOverlap(const Capsule& c, const Obb& box) {
  float r_sq = c.radius * c.radius;
  // The ends are cheap to test and settle many overlaps before the iterative search is needed.
  if (PointBoxDistanceSq(c.a, box) <= r_sq || PointBoxDistanceSq(c.b, box) <= r_sq) return true;
  // Quick miss: the whole capsule fits in a ball around its middle.
  float reach = 0.5f * glm::length(c.b - c.a) + c.radius;
  if (PointBoxDistanceSq((c.a + c.b) * 0.5f, box) > reach * reach) return false;
  return SegmentBoxDistanceSq(c.a, c.b, box) <= r_sq;
}

// Ray against a sphere, origin known to be outside it.
bool RaySphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& dir, float* t,
               Vec3* normal) {
  // Solves t² + 2bt + c = 0, which holds for a unit `dir`. From 5 away, straight at a sphere of
  // radius 1: b = -5, c = 24, disc = 1, so t = 5 - 1 = 4.
  Vec3 m = origin - center;
  float b = glm::dot(m, dir);
  float c = glm::dot(m, m) - radius * radius;
  // Outside the sphere and heading away from its centre, so both roots lie behind the origin.
  if (c > 0.f && b > 0.f) return false;
  float disc = b * b - c;
  if (disc < 0.f) return false;
  *t = std::max(0.f, -b - std::sqrt(disc));
  *normal = radius > 0.f ? (origin + dir * *t - center) / radius : -dir;
  return true;
}

// Ray against the side of the finite cylinder from `a` along unit `axis` for `length`.
bool RayCylinderSide(const Vec3& a, const Vec3& axis, float length, float radius,
                     const Vec3& origin, const Vec3& dir, float* t, Vec3* normal) {
  Vec3 m = origin - a;
  // With the parts along the axis removed, this is a ray against a circle in the plane across the
  // axis.
  Vec3 d_perp = dir - axis * glm::dot(dir, axis);
  Vec3 m_perp = m - axis * glm::dot(m, axis);
  float qa = glm::dot(d_perp, d_perp);
  if (qa < kParallelEpsilon) return false;  // along the axis: the end spheres are met first
  float qb = glm::dot(m_perp, d_perp);
  float qc = glm::dot(m_perp, m_perp) - radius * radius;
  float disc = qb * qb - qa * qc;
  if (disc < 0.f) return false;
  float hit = (-qb - std::sqrt(disc)) / qa;
  // The near root is behind the origin. If the origin is within the endless cylinder but past an
  // end, the ray can only enter through an end sphere, which RayCapsule tests separately.
  if (hit < 0.f) return false;
  // How far along the axis the hit lies; beyond either end the surface belongs to the spheres.
  float s = glm::dot(m + dir * hit, axis);
  if (s < 0.f || s > length) return false;
  *t = hit;
  Vec3 radial = m_perp + d_perp * hit;
  *normal = radius > 0.f ? radial / radius : -dir;
  return true;
}

// The nearest hit among the two end spheres and the side is the entry point. A sphere hit buried
// inside the cylinder part does no harm, as the side is then met earlier.
bool RayCapsule(const Capsule& c, const Vec3& origin, const Vec3& dir, float* t, Vec3* normal) {
  if (SegmentPointDistanceSq(c.a, c.b, origin) < c.radius * c.radius) return false;  // inside
  float best = std::numeric_limits<float>::infinity();
  Vec3 best_normal{0.f};
  float hit = 0.f;
  Vec3 n{0.f};
  if (RaySphere(c.a, c.radius, origin, dir, &hit, &n) && hit < best) best = hit, best_normal = n;
  if (RaySphere(c.b, c.radius, origin, dir, &hit, &n) && hit < best) best = hit, best_normal = n;
  Vec3 ab = c.b - c.a;
  float length = glm::length(ab);
  if (length > kAxisEpsilon &&
      RayCylinderSide(c.a, ab / length, length, c.radius, origin, dir, &hit, &n) && hit < best)
    best = hit, best_normal = n;
  if (!std::isfinite(best)) return false;
  *t = best;
  *normal = best_normal;
  return true;
}

// Slab test in the box's own axes: the ray is in the box between the latest entry and the earliest
// exit. With half length 1 and an origin at -5 heading along +x, t1 = 4 and t2 = 6, so it hits at
// 4 with the normal along -x.
bool RayBox(const Obb& box, const Vec3& origin, const Vec3& dir, float* t, Vec3* normal) {
  Vec3 rel = origin - box.center;
  float t_min = -std::numeric_limits<float>::infinity();
  float t_max = std::numeric_limits<float>::infinity();
  int entry_axis = -1;
  float entry_sign = 0.f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float o = glm::dot(rel, box.axis[i]);
    float d = glm::dot(dir, box.axis[i]);
    float h = box.half[i];
    if (std::fabs(o) > h) inside = false;
    // Parallel to this pair of faces: the ray either misses outright or is never limited by them,
    // and dividing by `d` would be meaningless.
    if (std::fabs(d) < kParallelEpsilon) {
      if (std::fabs(o) > h) return false;
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    float sign = -1.f;  // entering through the face on the negative side
    // Heading towards the negative side meets the positive face first, so the order and the normal
    // both flip.
    if (t1 > t2) std::swap(t1, t2), sign = 1.f;
    if (t1 > t_min) t_min = t1, entry_axis = i, entry_sign = sign;
    t_max = std::min(t_max, t2);
    if (t_min > t_max) return false;
  }
  // An origin inside, or exactly on a face, gives no hit; a negative entry from outside means the
  // box is behind the ray.
  if (inside || t_min < 0.f || entry_axis < 0) return false;
  *t = t_min;
  *normal = box.axis[entry_axis] * entry_sign;
  return true;
}

}  // namespace

Aabb BoundsOf(const WorldShape& shape) {
  if (shape.kind == WorldShape::Kind::kCapsule) {
    const Capsule& c = shape.capsule;
    Vec3 r(c.radius);
    return {glm::min(c.a, c.b) - r, glm::max(c.a, c.b) + r};
  }
  const Obb& b = shape.box;
  // Each axis adds its reach along the world axes. A box with half lengths 1 turned 45° about y
  // reaches 0.707 + 0.707 = 1.414 in x and z.
  Vec3 extent = glm::abs(b.axis[0]) * b.half.x + glm::abs(b.axis[1]) * b.half.y +
                glm::abs(b.axis[2]) * b.half.z;
  return {b.center - extent, b.center + extent};
}

// Inclusive on both sides, so boxes that only touch still go on to the exact test, which also
// counts touching.
bool BoundsOverlap(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool IsFinite(const WorldShape& shape) {
  if (shape.kind == WorldShape::Kind::kCapsule)
    return Finite(shape.capsule.a) && Finite(shape.capsule.b) &&
           std::isfinite(shape.capsule.radius);
  const Obb& b = shape.box;
  return Finite(b.center) && Finite(b.half) && Finite(b.axis[0]) && Finite(b.axis[1]) &&
         Finite(b.axis[2]);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::kBox && b.kind == Kind::kBox) return BoxesOverlap(a.box, b.box);
  if (a.kind == Kind::kBox) return CapsuleBoxOverlap(b.capsule, a.box);
  if (b.kind == Kind::kBox) return CapsuleBoxOverlap(a.capsule, b.box);
  // Two capsules overlap when their middle segments come within the sum of the radii; squaring
  // both sides saves a square root.
  float reach = a.capsule.radius + b.capsule.radius;
  return SegmentSegmentDistanceSq(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b) <=
         reach * reach;
}

bool RayCastShape(const WorldShape& shape, const Vec3& origin, const Vec3& dir, float max_distance,
                  float* distance, Vec3* normal) {
  float t = 0.f;
  Vec3 n{0.f};
  bool hit = shape.kind == WorldShape::Kind::kBox ? RayBox(shape.box, origin, dir, &t, &n)
                                                  : RayCapsule(shape.capsule, origin, dir, &t, &n);
  // A hit exactly at max_distance counts. On a miss the outputs are left as they were.
  if (!hit || t > max_distance) return false;
  if (distance) *distance = t;
  if (normal) *normal = n;
  return true;
}

bool RayHitsBounds(const Aabb& box, const Vec3& origin, const Vec3& dir, float max_distance) {
  // Starting from 0 rather than minus infinity lets bounds around the origin pass and drops those
  // wholly behind it.
  float t_min = 0.f;
  float t_max = max_distance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < kParallelEpsilon) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - origin[i]) / dir[i];
    float t2 = (box.max[i] - origin[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    t_min = std::max(t_min, t1);
    t_max = std::min(t_max, t2);
    if (t_min > t_max) return false;
  }
  return true;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  Vec3 d1 = q1 - p1;
  Vec3 d2 = q2 - p2;
  Vec3 r = p1 - p2;
  float a = glm::dot(d1, d1);
  float e = glm::dot(d2, d2);
  float f = glm::dot(d2, r);
  float s = 0.f;
  float t = 0.f;
  if (a <= kParallelEpsilon && e <= kParallelEpsilon) return glm::dot(r, r);
  if (a <= kParallelEpsilon) {
    // The first segment is a point, so only the place along the second one is left to find.
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kParallelEpsilon) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have many closest pairs; s = 0 picks one, and the clamping of t below
      // corrects s if needed.
      s = denom > kParallelEpsilon ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // When t falls off the second segment, it is pinned to that end and s is worked out again
      // for it. From (0,0,0)-(1,0,0) to (0.5,1,0)-(0.5,2,0), t comes out -1, so t = 0, s = 0.5 and
      // the squared distance is 1.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  Vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

// Clamps the point's offset along each box axis to the half length, so a point inside comes back
// unchanged. This relies on perpendicular unit axes and half lengths of at least 0.
Vec3 ClosestPointOnBox(const Obb& box, const Vec3& point) {
  Vec3 rel = point - box.center;
  Vec3 out = box.center;
  for (int i = 0; i < 3; ++i)
    out += box.axis[i] * std::clamp(glm::dot(rel, box.axis[i]), -box.half[i], box.half[i]);
  return out;
}

// The distance from a point on the segment to a convex box is a convex function
// of the point's place along the segment, so a golden-section search finds its
// minimum without any case analysis.
float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Obb& box) {
  Vec3 ab = b - a;
  float length = glm::length(ab);
  if (length <= kAxisEpsilon) return PointBoxDistanceSq(a, box);
  auto at = [&](float t) { return PointBoxDistanceSq(a + ab * t, box); };
  float lo = 0.f;
  float hi = 1.f;
  float x1 = hi - kGoldenRatio * (hi - lo);
  float x2 = lo + kGoldenRatio * (hi - lo);
  float f1 = at(x1);
  float f2 = at(x2);
  // Each step keeps 0.618 of the interval, so a 1 metre segment gets within the tolerance in about
  // 20 steps.
  for (int i = 0; i < kSegmentBoxIterations && (hi - lo) * length > kSegmentBoxTolerance; ++i) {
    if (f1 <= 0.f || f2 <= 0.f) return 0.f;
    // The golden ratio lets one inner point be reused, at the cost of one new distance a step:
    // keeping 0 to 0.618 turns the old x1 at 0.382 into x2, and only 0.236 is new.
    if (f1 < f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kGoldenRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kGoldenRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  // The search only closes in on an end without reaching it, so both ends are measured exactly
  // here.
  return std::min({f1, f2, at(0.f), at(1.f)});
}

// Separating-axis test over the 15 candidate axes of two oriented boxes.
bool BoxesOverlap(const Obb& a, const Obb& b) {
  Vec3 between = b.center - a.center;
  auto separated_on = [&](const Vec3& axis) {
    float ra = 0.f;
    float rb = 0.f;
    for (int k = 0; k < 3; ++k) {
      ra += a.half[k] * std::fabs(glm::dot(a.axis[k], axis));
      rb += b.half[k] * std::fabs(glm::dot(b.axis[k], axis));
    }
    // Strictly greater, so touching boxes overlap. Two upright boxes with half lengths 1 and
    // centres 2.5 apart in x are separated, since 2.5 > 1 + 1.
    return std::fabs(glm::dot(between, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i) {
    if (separated_on(a.axis[i]) || separated_on(b.axis[i])) return false;
  }
  // Two boxes can cross edge to edge with no face axis separating them, so the nine edge cross
  // products are needed too.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vec3 axis = glm::cross(a.axis[i], b.axis[j]);
      float len = glm::length(axis);
      if (len < kAxisEpsilon) continue;  // parallel edges: the face axes already decided
      if (separated_on(axis / len)) return false;
    }
  }
  return true;
}

}  // namespace ws
