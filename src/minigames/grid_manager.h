#pragma once
// grid_manager: the seat board. It builds and links the tiles, searches paths for the figures
// (an exhaustive search from a figure, or a search aimed at one tile), keeps the selection, and
// turns taps on the board into selections and walks.
//
// A tap on the board is read from the pointer: the tile under it is hovered first (it becomes
// the selected figure's target), then selected, and only then is the tap checked for a move,
// so one tap on a free seat walks the selected figure there.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "minigames/tile.h"
#include "platform/engine/ObjectTemplate.h"

class character;

enum class efind_path { once_per_turn = 0, max_tiles = 1, on_click = 2, on_hover = 3 };

class grid_manager : public GenericS<grid_manager> {
 public:
  static constexpr ws::Vec4 kClear{1.f, 1.f, 1.f, 0.f};
  static constexpr ws::Vec4 kReach{0.f, 0.f, 1.f, 1.f};  // reachable in max_tiles mode
  static constexpr ws::Vec4 kNoWay{1.f, 0.f, 0.f, 1.f};  // no path, or a footprint that does not fit
  static constexpr float kCircleRadius = 0.68f;          // of the first tile's distance to the centre
  static constexpr float kPickReach = 0.75f;             // of a cell, from a tile's centre
  static constexpr float kFigureHeight = 1.8f;           // metres: a tap on the body picks the figure
  static constexpr float kFigureRadius = 0.38f;          // metres either side of its middle

  efind_path find_path = efind_path::on_click;
  ws::Vec2 v2_grid{4.f, 12.f};
  std::shared_ptr<const ws::ObjectTemplate> go_pref_tile;
  float cellSize = 1.1f;  // metres between tile centres, for a board laid out in the world
  ws::Ref<character> char_s;
  std::vector<ws::Ref<character>> db_chars;
  std::vector<ws::Ref<tile>> db_tiles;
  std::vector<int> db_direction_order{0, 1, 2, 3};
  ws::Ref<ws::GameObject> SeectedTile;
  ws::Ref<ws::GameObject> SeectedTile2;
  ws::Ref<ws::GameObject> boardCamera;  // taps reach the board only while this camera is up

  void Awake() override;
  void Update() override;

  void make_grid();
  void make_circle();
  void LinkTiles();
  void ClearTile();

  void select_tile(tile* t);
  void hover_tile(tile* t);
  // One tap at a window pixel: hover, select, then the move check.
  void Tap(ws::Vec2 pixel);
  void TapToMove();

  void find_paths_static(character& c);
  void find_paths_realtime(character& c, tile& target);
  void ResetAfterPose();

  // The footprint of a big figure standing on `t` fits: both links out and the far corner.
  static bool FootprintOpen(const tile& t);
  tile* TileAt(ws::Vec2 pixel) const;
  // The tile of the figure drawn under `pixel` (its body, not only its feet), nearest the
  // camera first; figures on tiles out of play are looked through.
  tile* FigureAt(ws::Vec2 pixel) const;
  tile* TileAt(int x, int y) const;
  void ClearPaths();

 private:
  struct SearchPaths;
  // The search from `c`'s tile, aimed at `target` when one is given (exhaustive otherwise);
  // each tile keeps the best path found to it.
  void Search(character& c, tile* target);
  void Expand(SearchPaths& paths, character& c, tile& t, std::vector<tile*>& path, tile* target);
  void ColorFootprint(tile& t, const ws::Vec4& color, bool big);
  void ShowRing(const ws::Ref<ws::GameObject>& ring, tile* at, int kind);
  uint64_t last_serial_ = 0;
};
