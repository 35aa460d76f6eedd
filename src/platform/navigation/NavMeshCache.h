#pragma once
// The baked walk mesh kept in the data folder, so a start with the same station
// and bake settings reads the mesh instead of baking it again. The file is a
// cache and nothing more: anything wrong with it (short, damaged, written by
// another version, for other ground) means it is ignored and the mesh rebaked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavBakeSettings.h"
#include "platform/physics/Shapes.h"

namespace ws {

// One baked Detour tile as bytes, with what the game wants to know about it.
struct NavTile {
  std::vector<uint8_t> data;  // dtCreateNavMeshData's output
  Aabb bounds;
  int polygons = 0;
  NavBakeStats stats;  // grid and counts of the bake that made it
};

// Writes `tile` under `key` (through a temporary file, so a crash mid-write
// leaves the old cache or none). False when the file cannot be written.
bool SaveNavTile(const std::string& path, uint64_t key, const NavTile& tile);

// The tile stored under `key`, or nothing (with the reason in `why`) when the
// file is missing, short, damaged, of another version or for another key.
std::optional<NavTile> LoadNavTile(const std::string& path, uint64_t key, std::string* why);

// 64-bit FNV-1a, chained through `seed`.
uint64_t HashBytes(const void* bytes, size_t count, uint64_t seed);

}  // namespace ws
