/*
 * Stores one baked tile as a fixed header followed by its raw Detour bytes, and reads it back only
 * when every header check passes. The baker chains HashBytes over its inputs to get the key;
 * SaveNavTile records that key beside a separate hash of the tile bytes. LoadNavTile compares the
 * key to detect changed inputs and the data hash to detect changed bytes. The first failed check
 * sets the reason and returns nothing, so the caller bakes again.
 */
#include "platform/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ws {

namespace {
constexpr char kMagic[8] = {'W', 'S', 'W', 'A', 'L', 'K', '\r', '\n'};
// Bumped whenever the header or the bake's output changes shape.
constexpr uint32_t kVersion = 1;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// A walk mesh larger than this is not one of ours (the station's is well under 1 MB).
constexpr uint64_t kMaxTileBytes = 64ull << 20;

// Copied to and from the file as raw memory, so field order, widths and the machine's byte order
// are all part of the format.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t header_bytes;
  uint64_t key;
  uint64_t data_bytes;
  uint64_t data_hash;
  float bounds[6];
  int32_t polygons, ground_shapes, obstacles, grid_width, grid_depth;
  float cell_size;
};
static_assert(sizeof(Header) == 88, "the cache header is laid out without padding");
}  // namespace

// A seed of 0 means a fresh start from the FNV offset. Passing one call's result as the next seed
// continues the same hash, and a zero count hands a nonzero seed back unchanged.
uint64_t HashBytes(const void* bytes, size_t count, uint64_t seed) {
  uint64_t h = seed ? seed : kFnvOffset;
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < count; ++i) {
    h ^= p[i];
    h *= kFnvPrime;
  }
  return h;
}

bool SaveNavTile(const std::string& path, uint64_t key, const NavTile& tile) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.version = kVersion;
  h.header_bytes = sizeof(Header);
  h.key = key;
  h.data_bytes = tile.data.size();
  h.data_hash = HashBytes(tile.data.data(), tile.data.size(), 0);
  const float bounds[6] = {tile.bounds.min.x, tile.bounds.min.y, tile.bounds.min.z,
                           tile.bounds.max.x, tile.bounds.max.y, tile.bounds.max.z};
  std::memcpy(h.bounds, bounds, sizeof(bounds));
  h.polygons = tile.polygons;
  h.ground_shapes = tile.stats.ground_shapes;
  h.obstacles = tile.stats.obstacles;
  h.grid_width = tile.stats.grid_width;
  h.grid_depth = tile.stats.grid_depth;
  h.cell_size = tile.stats.cell_size;
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(reinterpret_cast<const char*>(tile.data.data()), std::streamsize(tile.data.size()));
    // A failed write leaves the stream in a failed state, so this one test covers both writes
    // above as well as the flush.
    if (!out.flush()) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  // The inner scope has closed the stream by now, so the complete file is what takes the final
  // name.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<NavTile> LoadNavTile(const std::string& path, uint64_t key, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "none yet";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Header h{};
  if (bytes.size() < sizeof(Header)) {
    *why = "shorter than its header";
    return std::nullopt;
  }
  std::memcpy(&h, bytes.data(), sizeof(Header));
  if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0) {
    *why = "not a walk mesh cache";
    return std::nullopt;
  }
  if (h.version != kVersion || h.header_bytes != sizeof(Header)) {
    *why = "written by another version";
    return std::nullopt;
  }
  if (h.key != key) {
    *why = "for other ground or settings";
    return std::nullopt;
  }
  // The subtraction cannot wrap, because files shorter than the header were turned away above. A
  // 1088-byte file must declare exactly 1000 data bytes.
  if (h.data_bytes == 0 || h.data_bytes > kMaxTileBytes ||
      h.data_bytes != bytes.size() - sizeof(Header)) {
    *why = "of the wrong length";
    return std::nullopt;
  }
  NavTile tile;
  tile.data.assign(bytes.begin() + sizeof(Header), bytes.end());
  if (HashBytes(tile.data.data(), tile.data.size(), 0) != h.data_hash) {
    *why = "damaged";
    return std::nullopt;
  }
  tile.bounds = Aabb{Vec3(h.bounds[0], h.bounds[1], h.bounds[2]),
                     Vec3(h.bounds[3], h.bounds[4], h.bounds[5])};
  tile.polygons = h.polygons;
  // The polygon count is stored once and fills both fields; the load flag and timing are not
  // stored, and BuildNavMeshCached sets them.
  tile.stats.polygons = h.polygons;
  tile.stats.ground_shapes = h.ground_shapes;
  tile.stats.obstacles = h.obstacles;
  tile.stats.grid_width = h.grid_width;
  tile.stats.grid_depth = h.grid_depth;
  tile.stats.cell_size = h.cell_size;
  return tile;
}

}  // namespace ws
