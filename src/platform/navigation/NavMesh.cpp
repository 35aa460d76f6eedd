#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

namespace ws {

namespace {
// Search nodes of the game-thread query: enough for a path across the station.
constexpr int kQueryNodes = 2048;
// The half width of the narrow box a nearest-point query tries first.
constexpr float kNarrowReach = 0.5f;
}  // namespace

std::shared_ptr<NavMesh> NavMesh::Adopt(dtNavMesh* mesh, const Aabb& bounds, int polygons) {
  if (!mesh) return nullptr;
  std::shared_ptr<NavMesh> out(new NavMesh());
  out->mesh_ = mesh;
  out->bounds_ = bounds;
  out->polygons_ = polygons;
  out->filter_ = std::make_unique<dtQueryFilter>();
  out->filter_->setIncludeFlags(kWalkFlag);
  out->filter_->setExcludeFlags(0);
  out->query_ = dtAllocNavMeshQuery();
  if (!out->query_ || dtStatusFailed(out->query_->init(mesh, kQueryNodes))) return nullptr;
  return out;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "Detour built with 64-bit polygon refs");

// Detour answers with the nearest polygon whose bounds meet the box, which may
// itself lie outside the box; such a point is not near enough.
//
// Most points asked about stand on the mesh or beside it, and a wide box costs a test of every
// polygon in it, so a narrow box is asked first. Its answer is the wide box's whenever the
// point it found lies within the narrow reach: any polygon at least as near (by Detour's
// measure, never more than the straight distance) then meets the narrow box too, and a
// narrower box visits the same polygons in the same order, so ties fall the same way.
bool NavMesh::NearestPoint(const Vec3& point, const Vec3& reach, Vec3* on_mesh,
                           unsigned int* poly) const {
  auto same = [](const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
  const Answer* answer = nullptr;
  for (const Answer& kept : answers_)
    if (kept.asked && same(kept.point, point) && same(kept.reach, reach)) {
      answer = &kept;
      break;
    }
  if (!answer) {
    Answer& fresh = answers_[next_answer_];
    next_answer_ = (next_answer_ + 1) % kKeptAnswers;
    fresh = Answer{true, point, reach};
    fresh.found = Look(point, reach, &fresh.on_mesh, &fresh.poly);
    answer = &fresh;
  }
  if (answer->found && on_mesh) *on_mesh = answer->on_mesh;
  if (answer->found && poly) *poly = answer->poly;
  return answer->found;
}

bool NavMesh::Look(const Vec3& point, const Vec3& reach, Vec3* on_mesh, unsigned int* poly) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  dtPolyRef ref = 0;
  Vec3 nearest(0.f);
  bool found = false;
  if (reach.x > kNarrowReach && reach.z > kNarrowReach && reach.y >= kNarrowReach) {
    const Vec3 narrow(kNarrowReach, reach.y, kNarrowReach);
    found = dtStatusSucceed(query_->findNearestPoly(&point.x, &narrow.x, filter_.get(), &ref, &nearest.x)) &&
            ref && glm::length(nearest - point) <= kNarrowReach;
  }
  if (!found) {
    ref = 0;
    dtStatus s = query_->findNearestPoly(&point.x, &reach.x, filter_.get(), &ref, &nearest.x);
    if (dtStatusFailed(s) || !ref) return false;
  }
  Vec3 off = glm::abs(nearest - point);
  if (off.x > reach.x || off.y > reach.y || off.z > reach.z) return false;
  if (on_mesh) *on_mesh = nearest;
  if (poly) *poly = ref;
  return true;
}

bool NavMesh::FindPath(const Vec3& from, const Vec3& to, const Vec3& reach,
                       std::vector<Vec3>* corners) const {
  corners->clear();
  Vec3 start(0.f), end(0.f);
  unsigned int start_poly = 0, end_poly = 0;
  if (!NearestPoint(from, reach, &start, &start_poly) || !NearestPoint(to, reach, &end, &end_poly))
    return false;
  constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  dtStatus s = query_->findPath(start_poly, end_poly, &start.x, &end.x, filter_.get(), polys, &count,
                                kMaxPolys);
  if (dtStatusFailed(s) || count == 0) return false;
  Vec3 last = end;
  if (polys[count - 1] != end_poly) {  // partial: walk as near as the mesh allows
    bool over = false;
    if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], &end.x, &last.x, &over))) return false;
  }
  constexpr int kMaxCorners = 64;
  float points[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = 0;
  s = query_->findStraightPath(&start.x, &last.x, polys, count, points, flags, refs, &n, kMaxCorners);
  if (dtStatusFailed(s) || n == 0) return false;
  corners->reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corners->push_back(Vec3(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
  return true;
}

}  // namespace ws
