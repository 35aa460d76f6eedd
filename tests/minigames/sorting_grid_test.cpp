// The seat board on small fixtures: its links and walls, both searches as a table of boards,
// the colours of a hover, and a figure's walk ending on a seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "platform/ui/Ui.h"
#include "support/World.h"

namespace {

// A board drawn as text, top row first: '.' free, '#' another figure, 'S' the figure, 'T' the
// target, ' ' no tile there.
struct Board {
  // Owns the scene and everything in it. The pointers below are borrowed and are valid only as
  // long as this world.
  wstest::World world;
  grid_manager* gm = nullptr;
  character* figure = nullptr;
  tile* target = nullptr;
  std::vector<character*> others;

  explicit Board(const std::vector<std::string>& rows, efind_path mode = efind_path::on_click) {
    ws::GameObject* root = world.scene().CreateObject("Board");
    gm = root->AddComponent<grid_manager>();
    gm->find_path = mode;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
      // Text runs from the top down while y runs upwards, so the first of three rows gets y = 2
      // and the last y = 0.
      const int y = height - 1 - r;
      for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
        const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
        // Skipping a space leaves a real hole, not a blocked tile: the tiles on either side of it
        // have no neighbour there.
        if (c == ' ') continue;
        ws::GameObject* o = world.scene().CreateObject("tile_" + std::to_string(x) + "_" + std::to_string(y),
                                                       &root->transform());
        o->transform().SetLocalPosition({static_cast<float>(x), 0.f, static_cast<float>(y)});
        tile* t = o->AddComponent<tile>();
        t->im = o->AddComponent<ws::Image>()->ref<ws::Image>();
        t->v2xy = {static_cast<float>(x), static_cast<float>(y)};
        gm->db_tiles.push_back(t->ref<tile>());
        if (c == 'S') figure = Figure(t);
        if (c == '#') others.push_back(Figure(t));
        if (c == 'T') target = t;
      }
    }
    // Links can only be made once every tile is in db_tiles, so this comes after both loops.
    gm->LinkTiles();
  }
  character* Figure(tile* on) {
    ws::GameObject* o = world.scene().CreateObject("figure", &gm->transform());
    character* c = o->AddComponent<character>();
    for (int i = 0; i < 5; ++i)
      c->db_moves.push_back(world.scene().CreateObject("marker", &o->transform())->ref());
    c->gm_s = gm->ref<grid_manager>();
    c->SetAtRandomPose(false, on);
    gm->db_chars.push_back(c->ref<character>());
    return c;
  }
  // A search leaves its result on the tile it reached. The steps leave out the figure's own tile
  // and end with the tile itself, so an empty list means that no path was found.
  std::vector<std::pair<int, int>> Path(const tile& t) const {
    std::vector<std::pair<int, int>> out;
    for (const auto& step : t.db_path_lowest) out.emplace_back(step->x(), step->y());
    return out;
  }
};

using Steps = std::vector<std::pair<int, int>>;

// The slots run clockwise from the left: 0 left, 1 up, 2 right, 3 down. The opposite slot is two
// further on, modulo 4.
TEST(SortingGrid, LinksFollowTheSlotsAndAWallBlocksBothSides) {
  Board b({"...", "...", "..."});
  tile* middle = b.gm->TileAt(1, 1);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->Neighbour(0), b.gm->TileAt(0, 1));
  EXPECT_EQ(middle->Neighbour(1), b.gm->TileAt(1, 2));
  EXPECT_EQ(middle->Neighbour(2), b.gm->TileAt(2, 1));
  EXPECT_EQ(middle->Neighbour(3), b.gm->TileAt(1, 0));
  EXPECT_EQ(b.gm->TileAt(0, 0)->Neighbour(0), nullptr);  // the board's edge
  // A wall right of (1,1) is also the wall left of (2,1), so slot 2 here and slot 0 there must be
  // blocked together, and cleared together below.
  middle->add_wall(2);
  EXPECT_TRUE(middle->db_neighbors[2].blocked);
  EXPECT_TRUE(b.gm->TileAt(2, 1)->db_neighbors[0].blocked);
  middle->disable_walls();
  EXPECT_FALSE(b.gm->TileAt(2, 1)->db_neighbors[0].blocked);
}

// The order starts with the direction in which the target lies farther away and goes on clockwise.
// From (2,0) to (2,3) that is up, giving 1, 2, 3, 0. In the tie the distance is one each way, and
// up wins over right.
TEST(SortingGrid, TheAimedSearchFindsAShortestPathOnEachBoard) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<std::pair<int, int>, int>> walls;  // tile, slot
    Steps path;                                              // empty: no path
    std::vector<int> order;
  } cases[] = {
      {"straight up the free aisle",
       {"..T..", ".....", ".....", "..S.."},
       {},
       {{2, 1}, {2, 2}, {2, 3}},
       {1, 2, 3, 0}},
      {"a tie between right and up goes up first", {".T", "S."}, {}, {{0, 1}, {1, 1}}, {1, 2, 3, 0}},
      {"left, farthest that way", {"T..S"}, {}, {{2, 0}, {1, 0}, {0, 0}}, {0, 1, 2, 3}},
      // Up is blocked, so the next slot clockwise (right) leads.
      {"around a figure in the way",
       {"...", ".T.", ".#.", ".S."},
       {},
       {{2, 0}, {2, 1}, {2, 2}, {1, 2}},
       {1, 2, 3, 0}},
      {"around a wall", {"...", ".ST", "..."}, {{{1, 1}, 2}}, {{1, 0}, {2, 0}, {2, 1}}, {2, 3, 0, 1}},
      {"boxed in by figures", {".#.", "#T#", ".#.", ".S."}, {}, {}, {1, 2, 3, 0}},
      {"across a gap in the board", {"S T"}, {}, {}, {2, 3, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows);
    ASSERT_TRUE(b.figure && b.target);
    for (const auto& [at, slot] : c.walls) b.gm->TileAt(at.first, at.second)->add_wall(slot);
    b.gm->find_paths_realtime(*b.figure, *b.target);
    // The exact steps are compared and not just their number, because boards such as the tie have
    // several shortest paths and the direction order decides which one is taken.
    EXPECT_EQ(b.Path(*b.target), c.path);
    EXPECT_EQ(b.gm->db_direction_order, c.order);
  }
}

// The figure stands at (0,1) and the corridor runs right to (9,1). The lower row is filled with
// other figures except for (9,0), which can only be entered from (9,1).
TEST(SortingGrid, TheWholeBoardSearchReachesEveryFreeTileAndStopsAtTheStepLimit) {
  // A corridor of ten tiles: the figure at one end, nothing in the way.
  Board b({"S.........", "#########."}, efind_path::max_tiles);
  b.figure->max_tiles = 7;
  b.gm->find_paths_static(*b.figure);
  for (int x = 1; x < 10; ++x) {
    tile* t = b.gm->TileAt(x, 1);
    SCOPED_TRACE(x);
    // The tile at x is x steps away, so x = 7 is the last within the limit. Tiles 8 and 9 must
    // keep an empty path and stay white.
    EXPECT_EQ(static_cast<int>(t->db_path_lowest.size()), x <= 7 ? x : 0);
    EXPECT_EQ(t->color(), x <= 7 ? grid_manager::kReach : ws::Vec4(1.f));
  }
  EXPECT_TRUE(b.gm->TileAt(9, 0)->db_path_lowest.empty());  // 10 steps away
  // This mode ignores max_tiles, which is still 7: the same figure now reaches (9,0) with nine
  // steps right and one down.
  b.gm->find_path = efind_path::once_per_turn;
  b.gm->find_paths_static(*b.figure);
  EXPECT_EQ(b.gm->TileAt(9, 0)->db_path_lowest.size(), 10u);
  EXPECT_TRUE(b.gm->TileAt(0, 0)->db_path_lowest.empty());  // another figure stands there
}

// A big figure covers two by two tiles, with its own tile at the lower left. At (0,1) it also
// needs (1,1), (0,2) and (1,2), which are all on the board.
TEST(SortingGrid, ABigFigureNeedsItsWholeFootprintAndItsColouringStopsAtTheEdge) {
  Board b({"T...", "....", "S..."}, efind_path::on_hover);
  b.figure->big = true;
  tile* corner = b.gm->TileAt(3, 2);  // top right: no neighbour above nor to the right
  EXPECT_FALSE(grid_manager::FootprintOpen(*corner));
  EXPECT_FALSE(grid_manager::FootprintOpen(*b.target));  // top row
  EXPECT_TRUE(grid_manager::FootprintOpen(*b.gm->TileAt(0, 1)));
  // Hovering works on the selected figure, so one has to be selected before hover_tile is called.
  b.gm->char_s = b.figure->ref<character>();
  b.gm->hover_tile(corner);  // a footprint off the board is red where it lies on it
  EXPECT_EQ(corner->color(), grid_manager::kNoWay);
  b.gm->hover_tile(b.gm->TileAt(2, 1));
  // The target is two to the right and one up, so right leads and the climb comes last.
  EXPECT_EQ(b.Path(*b.gm->TileAt(2, 1)), (Steps{{1, 0}, {2, 0}, {2, 1}}));
  // The first hover left this tile red. Finding the figure's colour here shows that a new hover
  // repaints what the last one coloured.
  EXPECT_EQ(b.gm->TileAt(3, 2)->color(), b.figure->col);  // the far corner of the last footprint
}

// Three outcomes for isSet: the seat with the figure's own Id sets it, any other seat leaves it as
// it was, and a tile that is no seat clears it.
TEST(SortingGrid, AWalkEndsOnTheTargetAndOnlyTheOwnSeatSetsTheFigure) {
  struct Case {
    const char* what;
    bool seat;
    std::string seat_id;
    bool set_before;
    bool set_after;
  } cases[] = {
      {"its own seat", true, "A1", false, true},
      {"another's seat keeps the flag", true, "B4", false, false},
      {"another's seat keeps it set too", true, "B4", true, true},
      {"an aisle tile unsets", false, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b({"...T", "S..."});
    b.figure->Id = "A1";
    b.figure->isSet = c.set_before;
    b.target->isSeat = c.seat;
    b.target->Id = c.seat_id;
    b.gm->char_s = b.figure->ref<character>();
    // The hover finds the path to the target and TapToMove then starts the walk along it, so the
    // two calls must come in this order.
    b.gm->hover_tile(b.target);
    b.gm->TapToMove();
    ASSERT_TRUE(b.figure->moving);
    EXPECT_TRUE(b.world.StepUntil([&] { return !b.figure->moving; }, 5.0));
    EXPECT_EQ(b.figure->tile_s.get(), b.target);
    // Occupancy has to move with the figure: it is listed once on the target, and its old tile is
    // free for others again.
    EXPECT_EQ(b.target->db_chars.size(), 1u);
    EXPECT_TRUE(b.gm->TileAt(0, 0)->free());
    EXPECT_EQ(b.figure->isSet, c.set_after);
    // Unlike isSet, isSeat follows the kind of tile alone, whoever the seat belongs to.
    EXPECT_EQ(b.figure->isSeat, c.seat);
    EXPECT_FALSE(b.gm->char_s);  // the walk drops the selection
  }
}

}  // namespace
