#pragma once
// The squares of the seat board. A tile knows its board coordinates, who stands on it, its
// four links (by slot: 0 west, 1 north, 2 east, 3 south in board terms) and, for the search of
// the moment, the best path found to it. Walls block a link from both sides.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {
class Button;
class GameObject;
class Image;
}  // namespace ws
class character;
class grid_manager;
class tile;

inline constexpr int kTileSlots = 4;
// The slot that looks back from a neighbour: 0 <-> 2, 1 <-> 3.
inline constexpr std::array<int, kTileSlots> kOppositeSlot{2, 3, 0, 1};

// One side of a tile: the neighbour there (none at the board's edge) and whether a wall
// stands between them.
struct sub_tile {
  bool blocked = false;
  ws::Ref<tile> tile_s;
  int num = 0;
};

// The four wall pieces a tile may show, by slot.
class walls : public ws::Component {
 public:
  std::vector<ws::Ref<ws::GameObject>> db_go_walls;
  void Show(int slot, bool on);
};

class tile : public ws::Component {
 public:
  ws::Ref<grid_manager> gm_s;
  ws::Vec2 v2xy{0.f};
  ws::Ref<walls> walls_s;
  ws::Ref<ws::Image> im;
  ws::Ref<ws::Button> btn;
  std::vector<ws::Ref<character>> db_chars;
  std::array<sub_tile, kTileSlots> db_neighbors{};
  std::vector<ws::Ref<tile>> db_path_lowest;
  std::string Id;
  bool isSeat = false;
  int index = -1;  // its place in the board's list, set when the board links its tiles

  void Awake() override;

  void ClearTile() { db_chars.clear(); }
  void add_wall(int slot);
  void disable_walls();

  bool free() const;  // nobody stands here
  // The neighbour at `slot` when the link there can be walked (it exists and no wall blocks it).
  tile* Open(int slot) const;
  tile* Neighbour(int slot) const;
  void SetColor(const ws::Vec4& color);
  ws::Vec4 color() const;
  int x() const { return static_cast<int>(v2xy.x); }
  int y() const { return static_cast<int>(v2xy.y); }
};
