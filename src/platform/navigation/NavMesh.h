#pragma once
// NavMesh: one baked walk mesh (a Detour mesh of a single tile) with a query
// object for the game thread. Shared by the navigation world and the walk
// surface, so the player keeps its floor for as long as either holds it.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Shapes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ws {

class NavMesh {
 public:
  // Takes `mesh` (from dtAllocNavMesh, initialised); null when the query cannot be made.
  static std::shared_ptr<NavMesh> Adopt(dtNavMesh* mesh, const Aabb& bounds, int polygons);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMesh* detour() const { return mesh_; }
  const dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  const Aabb& bounds() const { return bounds_; }
  int polygonCount() const { return polygons_; }

  // The mesh point nearest `point` within `reach` (half extents of a box around
  // it); false when there is none. The last few answers are kept: the mesh never changes, and
  // the same places (a destination, a target) are asked about frame after frame.
  bool NearestPoint(const Vec3& point, const Vec3& reach, Vec3* on_mesh, unsigned int* poly) const;
  bool NearestPoint(const Vec3& point, const Vec3& reach, Vec3* on_mesh) const {
    return NearestPoint(point, reach, on_mesh, nullptr);
  }

  // The corners of the shortest walk from `from` to `to` (both snapped onto the mesh within
  // `reach`), `to`'s own point last. False, with `corners` empty, when either end is off the
  // mesh; a `to` that cannot be reached gives the walk to the nearest point that can.
  bool FindPath(const Vec3& from, const Vec3& to, const Vec3& reach, std::vector<Vec3>* corners) const;

  // Polygons walkers may use carry this flag.
  static constexpr unsigned short kWalkFlag = 1;

 private:
  NavMesh() = default;

  struct Answer {
    bool asked = false;  // the slot holds an answer
    Vec3 point{0.f}, reach{0.f};
    bool found = false;
    Vec3 on_mesh{0.f};
    unsigned int poly = 0;
  };
  bool Look(const Vec3& point, const Vec3& reach, Vec3* on_mesh, unsigned int* poly) const;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  static constexpr size_t kKeptAnswers = 4;
  mutable std::array<Answer, kKeptAnswers> answers_{};
  mutable size_t next_answer_ = 0;  // the slot the next new answer takes
  std::unique_ptr<dtQueryFilter> filter_;
  Aabb bounds_;
  int polygons_ = 0;
};

}  // namespace ws
