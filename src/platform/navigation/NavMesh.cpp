#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

namespace ws {

namespace {
// Search nodes of the game-thread query: enough for a path across the station.
constexpr int kQueryNodes = 2048;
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
bool NavMesh::NearestPoint(const Vec3& point, const Vec3& reach, Vec3* on_mesh,
                           unsigned int* poly) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  dtPolyRef ref = 0;
  Vec3 nearest(0.f);
  dtStatus s = query_->findNearestPoly(&point.x, &reach.x, filter_.get(), &ref, &nearest.x);
  if (dtStatusFailed(s) || !ref) return false;
  Vec3 off = glm::abs(nearest - point);
  if (off.x > reach.x || off.y > reach.y || off.z > reach.z) return false;
  if (on_mesh) *on_mesh = nearest;
  if (poly) *poly = ref;
  return true;
}

}  // namespace ws
