#pragma once
// Bakes a walk mesh from ground and obstacle geometry with Recast and packs it
// for Detour. Ground tops become walkable where flat enough and roomy enough;
// obstacle boxes are filled solid, so nothing walks through or under them;
// the walkable area keeps the agent radius away from every edge.
#include <memory>
#include <string>

#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMesh.h"

namespace ws {

// Null, with an error line, when there is no ground or nothing walkable came of it.
std::shared_ptr<NavMesh> BuildNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                                      NavBakeStats* stats = nullptr);

// The same, read from `cache_path` when it holds this very bake (the ground, obstacles and
// settings hash to its key and its bytes check out), else baked and written there for the
// next start. An empty path bakes without a cache.
std::shared_ptr<NavMesh> BuildNavMeshCached(const NavGeometry& geometry,
                                            const NavBakeSettings& settings,
                                            const std::string& cache_path,
                                            NavBakeStats* stats = nullptr);

}  // namespace ws
