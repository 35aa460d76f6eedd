// The crowd's neighbour grid against Detour's proximity grid: the same ids in the same order for
// the same boxes, however crowded, however far out, and once the room runs out.
#include <gtest/gtest.h>
#include <recastnavigation/DetourProximityGrid.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/navigation/CrowdGrid.h"

namespace {

struct GridFree {
  void operator()(dtProximityGrid* g) const { dtFreeProximityGrid(g); }
};

struct Case {
  const char* name;
  int walkers;
  int room;         // cell entries
  float spread;     // walkers stand in a square this wide around `centre`
  float centre;
  float radius;
  float range;      // half the width of a query box
  int most;         // ids a query may return
};

TEST(CrowdGrid, AnswersAsDetoursGridDoes) {
  const Case cases[] = {
      {"sparse", 60, 240, 40.f, 0.f, 0.35f, 1.75f, 32},
      {"packed", 300, 1200, 6.f, 0.f, 0.35f, 1.75f, 32},          // queries cut off at `most`
      {"few ids room", 300, 1200, 6.f, 0.f, 0.35f, 1.75f, 3},
      {"room runs out", 300, 500, 10.f, 0.f, 0.35f, 1.75f, 32},    // later walkers left out
      {"negative cells", 100, 400, 8.f, -50.f, 0.35f, 2.5f, 32},
      {"cells past 16 bits", 80, 320, 4.f, 70000.f, 0.5f, 2.f, 32},  // Detour's short cells wrap
      {"wide boxes", 50, 200, 12.f, 3.f, 0.35f, 6.f, 32},
  };
  const float cell = 0.6f * 3.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<dtProximityGrid, GridFree> theirs(dtAllocProximityGrid());
    ASSERT_TRUE(theirs->init(c.room, cell));
    ws::CrowdGrid ours;
    ASSERT_TRUE(ours.Init(c.room, cell));
    ws::CrowdGrid::Marks marks;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(c.centre - c.spread / 2.f, c.centre + c.spread / 2.f);
    for (int frame = 0; frame < 3; ++frame) {  // filled again, as each crowd step does
      theirs->clear();
      ours.Clear();
      std::vector<std::pair<float, float>> spots;
      for (int i = 0; i < c.walkers; ++i) {
        const float x = at(rng), y = at(rng);
        spots.emplace_back(x, y);
        const auto id = static_cast<unsigned short>(i);
        theirs->addItem(id, x - c.radius, y - c.radius, x + c.radius, y + c.radius);
        ours.Add(id, x - c.radius, y - c.radius, x + c.radius, y + c.radius);
      }
      ours.Seal();
      for (auto [x, y] : spots) {
        std::vector<unsigned short> want(static_cast<size_t>(c.most)), got(static_cast<size_t>(c.most));
        const int n = theirs->queryItems(x - c.range, y - c.range, x + c.range, y + c.range, want.data(), c.most);
        const int m = ours.Query(x - c.range, y - c.range, x + c.range, y + c.range, got.data(), c.most, &marks);
        want.resize(static_cast<size_t>(n));
        got.resize(static_cast<size_t>(m));
        ASSERT_EQ(got, want) << "query at " << x << ", " << y;
      }
    }
  }
}

TEST(CrowdGrid, FindsNothingBeforeItIsFilledOrSealed) {
  ws::CrowdGrid grid;
  EXPECT_FALSE(grid.Init(0, 1.f));
  EXPECT_FALSE(grid.Init(16, 0.f));
  ASSERT_TRUE(grid.Init(16, 1.f));
  ws::CrowdGrid::Marks marks;
  uint16_t ids[4];
  EXPECT_EQ(grid.Query(-5.f, -5.f, 5.f, 5.f, ids, 4, &marks), 0);
  grid.Add(3, 0.f, 0.f, 0.5f, 0.5f);
  EXPECT_EQ(grid.Query(-5.f, -5.f, 5.f, 5.f, ids, 4, &marks), 0);  // not sealed yet
  grid.Seal();
  ASSERT_EQ(grid.Query(-5.f, -5.f, 5.f, 5.f, ids, 4, &marks), 1);
  EXPECT_EQ(ids[0], 3);
}

}  // namespace
