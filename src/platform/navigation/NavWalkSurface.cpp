#include "platform/navigation/NavWalkSurface.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

namespace ws {

namespace {

// How far from the feet the mesh is looked for: across, and up or down.
constexpr float kFeetReachAcross = 1.f;
constexpr float kFeetReachUpDown = 2.f;
constexpr int kMaxVisited = 16;  // polygons one step may cross; a frame's step crosses few

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The polygon under or nearest the feet, and the nearest point on it.
bool Nearest(const NavMesh& mesh, const Vec3& feet, dtPolyRef* ref, Vec3* nearest) {
  const Vec3 reach(kFeetReachAcross, kFeetReachUpDown, kFeetReachAcross);
  return mesh.NearestPoint(feet, reach, nearest, ref);
}

}  // namespace

NavWalkSurface::NavWalkSurface(std::shared_ptr<const NavMesh> mesh, float off_mesh_ground)
    : mesh_(std::move(mesh)), off_mesh_ground_(off_mesh_ground) {}

Vec3 NavWalkSurface::Constrain(const Vec3& from, const Vec3& to) {
  dtPolyRef start = 0;
  Vec3 on_mesh(0.f);
  if (!mesh_ || !Nearest(*mesh_, from, &start, &on_mesh)) return to;
  if (!FiniteVec(to)) return from;
  Vec3 wanted(to.x, on_mesh.y, to.z);
  Vec3 result(0.f);
  dtPolyRef visited[kMaxVisited];
  int visited_count = 0;
  dtStatus s = mesh_->query().moveAlongSurface(start, &on_mesh.x, &wanted.x, &mesh_->filter(),
                                               &result.x, visited, &visited_count, kMaxVisited);
  if (dtStatusFailed(s)) return Vec3(on_mesh.x, to.y, on_mesh.z);
  return Vec3(result.x, to.y, result.z);
}

float NavWalkSurface::GroundHeight(const Vec3& point) {
  dtPolyRef ref = 0;
  Vec3 nearest(0.f);
  if (!mesh_ || !Nearest(*mesh_, point, &ref, &nearest)) return off_mesh_ground_;
  float height = nearest.y;
  if (dtStatusSucceed(mesh_->query().getPolyHeight(ref, &point.x, &height))) return height;
  return nearest.y;
}

}  // namespace ws
