#include "platform/navigation/NavRasterize.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

constexpr float kFlatAxis = 1e-6f;          // an axis this level does not limit a column's height
constexpr float kDegenerateArea = 1e-12f;  // triangles with less area than this are skipped

struct Raster {
  rcContext* ctx;
  const rcConfig& cfg;
  rcHeightfield* solid;
  float slope_cos;  // ground whose normal stands at least this upright is walkable
};

unsigned char AreaFor(const Vec3& unit_normal, bool ground, const Raster& r) {
  return ground && unit_normal.y >= r.slope_cos ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

void AddTriangle(const Raster& r, const Vec3& a, const Vec3& b, const Vec3& c, unsigned char area) {
  rcRasterizeTriangle(r.ctx, &a.x, &b.x, &c.x, area, *r.solid, r.cfg.walkableClimb);
}

// Ground planes are two-sided: whichever side faces up is the one walked on.
void AddGroundTriangles(const Raster& r, const std::vector<Vec3>& corners) {
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const Vec3 &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
    Vec3 n = glm::cross(b - a, c - a);
    float length_sq = glm::dot(n, n);
    if (!(length_sq > kDegenerateArea)) continue;
    n /= std::sqrt(length_sq);
    if (n.y < 0.f) n = -n;
    AddTriangle(r, a, b, c, AreaFor(n, true, r));
  }
}

// The six faces, each by its outward normal; only ground boxes get a walkable top.
void AddBoxSurface(const Raster& r, const Obb& box, bool ground) {
  for (int i = 0; i < 3; ++i)
    for (float side : {-1.f, 1.f}) {
      Vec3 normal = box.axis[i] * side;
      Vec3 middle = box.center + normal * box.half[i];
      Vec3 u = box.axis[(i + 1) % 3] * box.half[(i + 1) % 3];
      Vec3 v = box.axis[(i + 2) % 3] * box.half[(i + 2) % 3];
      unsigned char area = AreaFor(normal, ground, r);
      Vec3 p0 = middle - u - v, p1 = middle + u - v, p2 = middle + u + v, p3 = middle - u + v;
      AddTriangle(r, p0, p1, p2, area);
      AddTriangle(r, p0, p2, p3, area);
    }
}

// Where the vertical line through (x, z) runs inside the box; false when it misses.
bool ColumnInside(const Obb& box, float x, float z, float* low, float* high) {
  float lo = -INFINITY, hi = INFINITY;
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = box.axis[i];
    float across = (x - box.center.x) * a.x + (z - box.center.z) * a.z;
    if (std::fabs(a.y) < kFlatAxis) {
      if (std::fabs(across) > box.half[i]) return false;
      continue;
    }
    float t1 = box.center.y + (-box.half[i] - across) / a.y;
    float t2 = box.center.y + (box.half[i] - across) / a.y;
    lo = std::max(lo, std::min(t1, t2));
    hi = std::min(hi, std::max(t1, t2));
  }
  if (!(lo <= hi)) return false;
  *low = lo;
  *high = hi;
  return true;
}

// The cell `metres` from the grid's edge falls in, held to -1..count so that
// far-off boxes neither wrap around nor overflow.
int CellIndex(float metres, float cell, int count) {
  float index = std::floor(metres / cell);
  if (std::isnan(index)) return -1;
  return static_cast<int>(std::clamp(index, -1.f, float(count)));
}

// Fills the box's inside as unwalkable spans; its walkable top (if any) comes
// from the surface triangles, which win where the two meet.
void FillBox(const Raster& r, const Obb& box) {
  const rcConfig& cfg = r.cfg;
  Vec3 reach(0.f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(box.axis[i]) * box.half[i];
  int x0 = CellIndex(box.center.x - reach.x - cfg.bmin[0], cfg.cs, cfg.width);
  int x1 = CellIndex(box.center.x + reach.x - cfg.bmin[0], cfg.cs, cfg.width);
  int z0 = CellIndex(box.center.z - reach.z - cfg.bmin[2], cfg.cs, cfg.height);
  int z1 = CellIndex(box.center.z + reach.z - cfg.bmin[2], cfg.cs, cfg.height);
  // Clamped as floats first: a cast of a float past int's range is undefined.
  int top = static_cast<int>(std::clamp(std::ceil((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch), 0.f,
                                        float(RC_SPAN_MAX_HEIGHT)));
  z0 = std::max(z0, 0);
  x0 = std::max(x0, 0);
  z1 = std::min(z1, cfg.height - 1);
  x1 = std::min(x1, cfg.width - 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float low, high;
      float cx = cfg.bmin[0] + (float(x) + 0.5f) * cfg.cs;
      float cz = cfg.bmin[2] + (float(z) + 0.5f) * cfg.cs;
      if (!ColumnInside(box, cx, cz, &low, &high)) continue;
      float lowest = std::floor((low - cfg.bmin[1]) / cfg.ch);
      float highest = std::ceil((high - cfg.bmin[1]) / cfg.ch);
      if (lowest >= float(top) || highest < 0.f) continue;
      int smin = static_cast<int>(std::max(0.f, lowest));
      int smax = static_cast<int>(std::min(float(top), highest));
      if (smax <= smin) smax = smin + 1;
      rcAddSpan(r.ctx, *r.solid, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb);
    }
}

}  // namespace

void RasterizeGeometry(rcContext* ctx, const NavGeometry& geometry, const rcConfig& cfg,
                       rcHeightfield* solid) {
  Raster r{ctx, cfg, solid, std::cos(cfg.walkableSlopeAngle * kDegToRad)};
  AddGroundTriangles(r, geometry.ground_triangles);
  for (const Obb& box : geometry.ground_boxes) {
    FillBox(r, box);
    AddBoxSurface(r, box, true);
  }
  for (const Obb& box : geometry.obstacle_boxes) {
    FillBox(r, box);
    AddBoxSurface(r, box, false);
  }
}

}  // namespace ws
