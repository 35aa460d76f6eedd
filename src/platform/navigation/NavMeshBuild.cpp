#include "platform/navigation/NavMeshBuild.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavRasterize.h"
#include "platform/services/Log.h"

namespace ws {

namespace {

// Recast's usual shaping numbers, in cells unless said otherwise.
constexpr float kMaxEdgeMetres = 12.f;          // long border edges are split at this length
constexpr float kMaxSimplificationError = 1.3f;  // how far a simplified border may stray
constexpr int kMinRegionSide = 8;     // islands smaller than this square are dropped
constexpr int kMergeRegionSide = 20;  // regions smaller than this square merge into neighbours
constexpr int kVertsPerPolygon = 6;   // Detour's limit
constexpr float kDetailSampleCells = 6.f;  // height detail samples this many cells apart
constexpr float kMinDetailSample = 0.9f;   // Recast takes no smaller sample distance (metres)
constexpr float kGridMarginCells = 2.f;    // room around the ground so its edge is a border
constexpr float kHeadroomMetres = 1.f;     // above the tallest ground plus the agent's height
// No station is this large: a shape or a ground extent past it is a mistyped size or position,
// and the grid arithmetic (floats cast to cell counts) must never see it.
constexpr float kMaxExtentMetres = 10'000.f;
// The grid's floor sits this fraction of a cell height below a cell boundary
// under the lowest ground, so ground at whole cell heights above it lands just
// inside a cell top instead of rounding up a whole cell.
constexpr float kHeightAlign = 0.1f;

// Recast's own messages go to the game log.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string line = "navigation bake: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR)
      Log::Error(line);
    else if (category == RC_LOG_WARNING)
      Log::Info(line);
  }
};

struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };
struct DetourMeshFree { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };

// Whether every corner is finite and the box spans no more than kMaxExtentMetres on each axis.
bool WithinReach(const Vec3& low, const Vec3& high) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(low[i]) || !std::isfinite(high[i]) ||
        std::fabs(low[i]) > kMaxExtentMetres || std::fabs(high[i]) > kMaxExtentMetres ||
        high[i] - low[i] > kMaxExtentMetres)
      return false;
  return true;
}

bool BoxWithinReach(const Obb& b) {
  Vec3 reach(0.f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(b.axis[i]) * b.half[i];
  return WithinReach(b.center - reach, b.center + reach);
}

// The geometry without the shapes no station could hold (each one logged); the rest bakes.
NavGeometry WithoutRunaways(const NavGeometry& geometry) {
  NavGeometry kept;
  int dropped = 0;
  for (size_t i = 0; i + 2 < geometry.ground_triangles.size(); i += 3) {
    const Vec3* t = &geometry.ground_triangles[i];
    const Vec3 low = glm::min(glm::min(t[0], t[1]), t[2]), high = glm::max(glm::max(t[0], t[1]), t[2]);
    if (!WithinReach(low, high)) {
      ++dropped;
      continue;
    }
    kept.ground_triangles.insert(kept.ground_triangles.end(), t, t + 3);
  }
  auto keep_boxes = [&dropped](const std::vector<Obb>& from, std::vector<Obb>& to) {
    for (const Obb& b : from) {
      if (BoxWithinReach(b))
        to.push_back(b);
      else
        ++dropped;
    }
  };
  keep_boxes(geometry.ground_boxes, kept.ground_boxes);
  keep_boxes(geometry.obstacle_boxes, kept.obstacle_boxes);
  if (dropped > 0)
    Log::Error("navigation: " + std::to_string(dropped) + " shape(s) lie or reach beyond " +
               std::to_string(int(kMaxExtentMetres)) +
               " m (a mistyped size or position in the station file?); baking without them");
  return kept;
}

bool FiniteBounds(const Aabb& b) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i]) || b.min[i] > b.max[i]) return false;
  return true;
}

// The grid over the ground, widening its cells when the ground is too large to hold.
// FIXME: one tile spans all the ground, so walkable places far off the plan grow
// the grid over the empty space between; a tiled mesh would bake only where ground is.
rcConfig GridFor(const Aabb& ground, const NavBakeSettings& s) {
  rcConfig cfg{};
  cfg.cs = std::max(s.cell_size, 0.01f);
  cfg.ch = std::max(s.cell_height, 0.01f);
  float span_x = ground.max.x - ground.min.x, span_z = ground.max.z - ground.min.z;
  double cells = double(span_x / cfg.cs + 2 * kGridMarginCells) * (span_z / cfg.cs + 2 * kGridMarginCells);
  if (s.max_cells > 0 && cells > double(s.max_cells)) {
    float wider = cfg.cs * static_cast<float>(std::sqrt(cells / double(s.max_cells))) * 1.01f;
    Log::Error("navigation: the ground spans " + std::to_string(int(span_x)) + " x " +
               std::to_string(int(span_z)) + " m, too much for " + std::to_string(cfg.cs) +
               " m cells; baking with " + std::to_string(wider) + " m cells");
    cfg.cs = wider;
  }
  float margin = kGridMarginCells * cfg.cs;
  cfg.bmin[0] = ground.min.x - margin;
  cfg.bmin[1] = ground.min.y - cfg.ch + kHeightAlign * cfg.ch;
  cfg.bmin[2] = ground.min.z - margin;
  cfg.bmax[0] = ground.max.x + margin;
  cfg.bmax[1] = ground.max.y + s.agent_height + kHeadroomMetres;
  cfg.bmax[2] = ground.max.z + margin;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  cfg.walkableSlopeAngle = std::clamp(s.max_slope, 0.f, 89.f);
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agent_height / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agent_max_climb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agent_radius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeMetres / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = kMinRegionSide * kMinRegionSide;
  cfg.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  cfg.maxVertsPerPoly = kVertsPerPolygon;
  cfg.detailSampleDist = std::max(kMinDetailSample, kDetailSampleCells * cfg.cs);
  cfg.detailSampleMaxError = cfg.ch;
  return cfg;
}

// Heightfield to polygons: filters, erosion by the agent radius, regions, contours.
bool BuildPolygons(BakeContext& ctx, const rcConfig& cfg, rcHeightfield& solid, rcPolyMesh& pmesh,
                   rcPolyMeshDetail& dmesh) {
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
    return false;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return false;
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, pmesh)) return false;
  return rcBuildPolyMeshDetail(&ctx, pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               dmesh);
}

// Packs the polygons into the bytes of a single Detour tile.
bool PackTile(const rcConfig& cfg, const NavBakeSettings& s, rcPolyMesh& pmesh,
              rcPolyMeshDetail& dmesh, std::vector<uint8_t>* out) {
  for (int i = 0; i < pmesh.npolys; ++i)
    pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? NavMesh::kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.agent_max_climb;
  // Recast puts polygon corners on the cell tops (the alignment above high) and
  // the detail heights one more cell higher; both are brought down onto the
  // ground itself, so that a floor at y = 0 reads 0.
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.bmin[1] -= kHeightAlign * cfg.ch;
  for (int i = 0; i < dmesh.nverts; ++i) dmesh.verts[i * 3 + 1] -= (1.f + kHeightAlign) * cfg.ch;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("navigation: the walk mesh could not be packed (" + std::to_string(pmesh.nverts) +
               " corners, " + std::to_string(pmesh.npolys) + " polygons)");
    return false;
  }
  out->assign(data, data + size);
  dtFree(data);
  return true;
}

// A Detour mesh over a copy of `tile`'s bytes; Detour checks the tile's own header.
std::shared_ptr<NavMesh> OpenTile(const NavTile& tile) {
  if (tile.data.empty()) return nullptr;
  auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, tile.data.data(), tile.data.size());
  std::unique_ptr<dtNavMesh, DetourMeshFree> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, int(tile.data.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once its tile is in
    return nullptr;
  }
  return NavMesh::Adopt(mesh.release(), tile.bounds, tile.polygons);
}

// The bake proper: the grid over the ground, rasterised, shaped into polygons, packed.
bool BakeTile(const NavGeometry& geometry, const NavBakeSettings& settings, const rcConfig& cfg,
              NavTile* tile) {
  BakeContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    Log::Error("navigation: no memory for the bake grid");
    return false;
  }
  RasterizeGeometry(&ctx, geometry, cfg, solid.get());

  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!pmesh || !dmesh || !BuildPolygons(ctx, cfg, *solid, *pmesh, *dmesh)) {
    Log::Error("navigation: the walk mesh bake failed");
    return false;
  }
  solid.reset();
  if (pmesh->npolys == 0) {
    Log::Error("navigation: nothing walkable is left once walls and headroom are counted");
    return false;
  }
  tile->bounds = Aabb{Vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]),
                      Vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2])};
  tile->polygons = pmesh->npolys;
  tile->stats.polygons = pmesh->npolys;
  tile->stats.ground_shapes = geometry.groundShapes();
  tile->stats.obstacles = static_cast<int>(geometry.obstacle_boxes.size());
  tile->stats.grid_width = cfg.width;
  tile->stats.grid_depth = cfg.height;
  tile->stats.cell_size = cfg.cs;
  return PackTile(cfg, settings, *pmesh, *dmesh, &tile->data);
}

// Everything the baked bytes depend on: the ground and obstacles, the agent, the
// grid as configured (which carries the shaping numbers above) and Detour's format.
uint64_t KeyFor(const NavGeometry& geometry, const NavBakeSettings& s, const rcConfig& cfg) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Obb) == 5 * sizeof(Vec3),
                "geometry hashed as packed floats");
  uint64_t h = HashBytes(&cfg, sizeof(cfg), 0);
  const float agent[4] = {s.agent_radius, s.agent_height, s.agent_max_climb, kHeightAlign};
  h = HashBytes(agent, sizeof(agent), h);
  const int format[2] = {DT_NAVMESH_MAGIC, DT_NAVMESH_VERSION};
  h = HashBytes(format, sizeof(format), h);
  const uint64_t counts[3] = {geometry.ground_triangles.size(), geometry.ground_boxes.size(),
                              geometry.obstacle_boxes.size()};
  h = HashBytes(counts, sizeof(counts), h);
  h = HashBytes(geometry.ground_triangles.data(), geometry.ground_triangles.size() * sizeof(Vec3), h);
  h = HashBytes(geometry.ground_boxes.data(), geometry.ground_boxes.size() * sizeof(Obb), h);
  return HashBytes(geometry.obstacle_boxes.data(), geometry.obstacle_boxes.size() * sizeof(Obb), h);
}

}  // namespace

std::shared_ptr<NavMesh> BuildNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                                      NavBakeStats* stats) {
  return BuildNavMeshCached(geometry, settings, "", stats);
}

std::shared_ptr<NavMesh> BuildNavMeshCached(const NavGeometry& given,
                                            const NavBakeSettings& settings,
                                            const std::string& cache_path, NavBakeStats* stats) {
  auto started = std::chrono::steady_clock::now();
  // Sizes are checked before any grid arithmetic.
  const NavGeometry geometry = WithoutRunaways(given);
  if (!geometry.hasGround()) {
    Log::Error("navigation: nothing is marked walkable; the walk mesh is empty");
    return nullptr;
  }
  Aabb ground = geometry.GroundBounds();
  if (!FiniteBounds(ground)) {
    Log::Error("navigation: the walkable ground has no finite extent; the walk mesh is empty");
    return nullptr;
  }
  rcConfig cfg = GridFor(ground, settings);

  std::shared_ptr<NavMesh> mesh;
  NavTile tile;
  bool from_cache = false;
  const uint64_t key = cache_path.empty() ? 0 : KeyFor(geometry, settings, cfg);
  if (!cache_path.empty()) {
    std::string why;
    if (std::optional<NavTile> cached = LoadNavTile(cache_path, key, &why)) {
      mesh = OpenTile(*cached);
      if (mesh) {
        tile = std::move(*cached);
        from_cache = true;
      } else {
        why = "refused by Detour";
      }
    }
    if (!mesh && why != "none yet") Log::Info("navigation: the walk mesh cache is " + why + "; baking");
  }
  if (!mesh) {
    if (!BakeTile(geometry, settings, cfg, &tile)) return nullptr;
    mesh = OpenTile(tile);
    if (!mesh) {
      Log::Error("navigation: the walk mesh could not be loaded into Detour (" +
                 std::to_string(tile.polygons) + " polygons)");
      return nullptr;
    }
    if (!cache_path.empty() && !SaveNavTile(cache_path, key, tile))
      Log::Info("navigation: the walk mesh cache could not be written to " + cache_path);
  }

  if (stats) {
    *stats = tile.stats;
    stats->from_cache = from_cache;
    stats->milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }
  return mesh;
}

}  // namespace ws
