#pragma once
// Puts the ground and obstacle geometry into Recast's bake grid. Box surfaces
// go in as triangles (so a wall thinner than a cell still lands in every cell
// it crosses) and their insides are filled column by column (so a tall block
// is solid, not a hollow shell with floor inside it).
#include "platform/navigation/NavGeometry.h"

struct rcConfig;
struct rcHeightfield;
class rcContext;

namespace ws {

void RasterizeGeometry(rcContext* ctx, const NavGeometry& geometry, const rcConfig& cfg,
                       rcHeightfield* solid);

}  // namespace ws
