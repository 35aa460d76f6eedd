#pragma once
// The numbers the walk mesh is baked with, and what a bake produced.
#include <string>

namespace ws {

// The walk mesh cache's name inside the data folder.
inline constexpr const char* kNavCacheFile = "walkmesh.cache";

struct NavBakeSettings {
  float cell_size = 0.15f;     // metres across one cell of the bake grid
  float cell_height = 0.05f;   // metres per step of the grid's height (how near the mesh lies to the floor)
  float agent_radius = 0.3f;   // the mesh keeps this far from walls and counters
  float agent_height = 1.8f;   // less headroom than this is not walkable
  float agent_max_climb = 0.3f;  // kerbs and steps up to this height are walked over
  float max_slope = 45.f;      // degrees; steeper ground is not walkable
  // The bake grid grows its cells rather than go past this many (a run-away
  // ground plane would otherwise take the memory of the machine).
  long max_cells = 4'000'000;
  int max_crowd_agents = 2048;         // walkers that can be on the crowd at once
  float crowd_max_agent_radius = 0.6f;  // the widest walker the crowd's neighbour search expects
  bool install_walk_surface = true;    // the player walks on the baked mesh
  // Where the baked mesh is kept for the next start with the same ground
  // ("": baked every time).
  std::string cache_file;
};

struct NavBakeStats {
  double milliseconds = 0.0;
  int polygons = 0;
  int ground_shapes = 0;
  int obstacles = 0;
  int grid_width = 0;   // cells along x
  int grid_depth = 0;   // cells along z
  float cell_size = 0.f;  // as used (may be larger than asked for)
  bool from_cache = false;  // read from the data folder rather than baked
};

}  // namespace ws
