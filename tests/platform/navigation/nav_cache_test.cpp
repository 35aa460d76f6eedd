// The walk mesh cache in the data folder: a second bake of the same ground reads
// the file, and a file that is short, damaged or for other ground is never
// trusted: the mesh is baked again and the file rewritten.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuild.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Log.h"
#include "support/World.h"

namespace {

using ws::Vec3;

// A 12 x 12 m floor with a 2 m block in the middle.
ws::NavGeometry Floor() {
  ws::NavGeometry g;
  const float h = 6.f;
  const Vec3 a(-h, 0.f, -h), b(h, 0.f, -h), c(h, 0.f, h), d(-h, 0.f, h);
  g.ground_triangles = {a, b, c, a, c, d};
  ws::Obb block;
  block.center = Vec3(0.f, 0.5f, 0.f);
  block.half = Vec3(1.f, 0.5f, 1.f);
  g.obstacle_boxes.push_back(block);
  return g;
}

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A walk round the block: the mesh works, not merely loads.
float WalkAround(const ws::NavMesh& mesh) {
  std::vector<Vec3> corners;
  EXPECT_TRUE(mesh.FindPath(Vec3(-3.f, 0.f, 0.f), Vec3(3.f, 0.f, 0.f), Vec3(1.f), &corners));
  float length = 0.f;
  Vec3 at(-3.f, 0.f, 0.f);
  for (const Vec3& c : corners) {
    length += glm::length(c - at);
    at = c;
  }
  return length;
}

class NavCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ws::Log::SetQuiet(true); }
  void TearDown() override { ws::Log::SetQuiet(false); }

  std::shared_ptr<ws::NavMesh> Build(ws::NavBakeStats* stats,
                                     const ws::NavBakeSettings& settings = {}) {
    return ws::BuildNavMeshCached(Floor(), settings, path, stats);
  }

  wstest::TempDir dir;
  std::string path = dir.File(ws::kNavCacheFile);
};

TEST_F(NavCacheTest, SecondBakeReadsTheSameMeshFromTheFile) {
  ws::NavBakeStats baked, read;
  auto first = Build(&baked);
  ASSERT_TRUE(first);
  EXPECT_FALSE(baked.from_cache);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  auto second = Build(&read);
  ASSERT_TRUE(second);
  EXPECT_TRUE(read.from_cache);
  EXPECT_EQ(read.polygons, baked.polygons);
  EXPECT_EQ(read.grid_width, baked.grid_width);
  EXPECT_EQ(read.obstacles, 1);
  EXPECT_EQ(second->polygonCount(), first->polygonCount());
  EXPECT_EQ(second->bounds().min, first->bounds().min);
  EXPECT_EQ(second->bounds().max, first->bounds().max);
  const float around = WalkAround(*first);
  EXPECT_GT(around, 6.f);  // the block is in the way
  EXPECT_FLOAT_EQ(WalkAround(*second), around);
}

// Each damage is caught before Detour reads a byte of the tile, and the rebake
// leaves a good file behind.
TEST_F(NavCacheTest, DamagedOrStaleFileIsRebakedAndRewritten) {
  ws::NavBakeStats stats;
  ASSERT_TRUE(Build(&stats));
  const std::vector<char> good = ReadAll(path);
  ASSERT_GT(good.size(), 200u);

  const std::vector<std::pair<const char*, std::function<std::vector<char>()>>> damages = {
      {"empty", [] { return std::vector<char>(); }},
      {"header only", [&] { return std::vector<char>(good.begin(), good.begin() + 40); }},
      {"truncated tile", [&] { return std::vector<char>(good.begin(), good.end() - 17); }},
      {"longer", [&] { auto b = good; b.push_back('x'); return b; }},
      {"bit flipped in the tile", [&] { auto b = good; b[b.size() / 2] ^= 0x10; return b; }},
      {"bit flipped in the last byte", [&] { auto b = good; b.back() ^= 0x01; return b; }},
      {"bit flipped in the key", [&] { auto b = good; b[16] ^= 0x04; return b; }},
      {"other magic", [&] { auto b = good; b[0] = 'X'; return b; }},
      {"other version", [&] { auto b = good; b[8] ^= 0x02; return b; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    WriteAll(path, damage());
    ws::NavBakeStats again;
    auto mesh = Build(&again);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(again.from_cache);
    EXPECT_EQ(again.polygons, stats.polygons);
    EXPECT_GT(WalkAround(*mesh), 6.f);
    EXPECT_EQ(ReadAll(path), good);  // rewritten whole
  }
}

TEST_F(NavCacheTest, OtherGroundOrSettingsMissTheCache) {
  ws::NavBakeStats stats;
  ASSERT_TRUE(Build(&stats));
  ws::NavBakeSettings wider;
  wider.agent_radius = 0.5f;
  ASSERT_TRUE(Build(&stats, wider));
  EXPECT_FALSE(stats.from_cache);

  ws::NavGeometry moved = Floor();
  moved.obstacle_boxes[0].center.x += 0.01f;
  ASSERT_TRUE(ws::BuildNavMeshCached(moved, wider, path, &stats));
  EXPECT_FALSE(stats.from_cache);
  ASSERT_TRUE(ws::BuildNavMeshCached(moved, wider, path, &stats));
  EXPECT_TRUE(stats.from_cache);
}

TEST_F(NavCacheTest, UnwritableFolderStillBakes) {
  ws::NavBakeStats stats;
  auto mesh = ws::BuildNavMeshCached(Floor(), {}, dir.File("missing/folder/walk.cache"), &stats);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(stats.from_cache);
  EXPECT_GT(stats.polygons, 0);
}

// The game's own start: the first bakes and files the station's mesh, a restart on the
// same data folder reads it, and the walk mesh is the same either way.
TEST(NavCacheStart, RestartReadsTheStationsMesh) {
  ws::Log::SetQuiet(true);
  wstest::WorldOptions station;
  station.station = true;
  wstest::World first(station);
  const ws::NavBakeStats baked = ws::NavigationWorld::ForScene(first.scene())->lastBake();
  EXPECT_FALSE(baked.from_cache);
  EXPECT_TRUE(std::filesystem::exists(first.data_dir() + "/" + ws::kNavCacheFile));
  wstest::World again(first.data_dir(), station);
  const ws::NavBakeStats read = ws::NavigationWorld::ForScene(again.scene())->lastBake();
  EXPECT_TRUE(read.from_cache);
  EXPECT_EQ(read.polygons, baked.polygons);
  EXPECT_EQ(read.obstacles, baked.obstacles);
  ws::Log::SetQuiet(false);
}

}  // namespace
