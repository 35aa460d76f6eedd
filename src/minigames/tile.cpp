/*
 * Keeps the walls of a tile in step with those of its neighbours, and tells a path search which
 * sides can be walked. Raising or clearing a wall writes the tile's own link and the neighbour's
 * link facing it, so both tiles agree. Neighbours must be linked before walls go up: with no
 * neighbour in the slot, only this side is blocked.
 */
#include "minigames/tile.h"

#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

void walls::Show(int slot, bool on) {
  if (slot < 0 || slot >= static_cast<int>(db_go_walls.size())) return;
  if (ws::GameObject* w = db_go_walls[static_cast<size_t>(slot)].get()) w->SetActive(on);
}

void tile::Awake() {
  for (int s = 0; s < kTileSlots; ++s) db_neighbors[static_cast<size_t>(s)].num = s;
}

// Empty references are skipped, so a figure that no longer exists does not hold the tile.
bool tile::free() const {
  for (const auto& c : db_chars)
    if (c) return false;
  return true;
}

tile* tile::Neighbour(int slot) const {
  if (slot < 0 || slot >= kTileSlots) return nullptr;
  return db_neighbors[static_cast<size_t>(slot)].tile_s.get();
}

tile* tile::Open(int slot) const {
  if (slot < 0 || slot >= kTileSlots) return nullptr;
  const sub_tile& link = db_neighbors[static_cast<size_t>(slot)];
  return link.blocked ? nullptr : link.tile_s.get();
}

void tile::add_wall(int slot) {
  if (slot < 0 || slot >= kTileSlots) return;
  db_neighbors[static_cast<size_t>(slot)].blocked = true;
  if (walls_s) walls_s->Show(slot, true);
  if (tile* n = Neighbour(slot)) {
    // A wall in slot 1 is slot 3 as seen from the neighbour there.
    const int back = kOppositeSlot[static_cast<size_t>(slot)];
    n->db_neighbors[static_cast<size_t>(back)].blocked = true;
    if (n->walls_s) n->walls_s->Show(back, true);
  }
}

// Also clears the facing side of each neighbour, so walls those tiles raised against this one go
// too.
void tile::disable_walls() {
  for (int slot = 0; slot < kTileSlots; ++slot) {
    db_neighbors[static_cast<size_t>(slot)].blocked = false;
    if (walls_s) walls_s->Show(slot, false);
    if (tile* n = Neighbour(slot)) {
      const int back = kOppositeSlot[static_cast<size_t>(slot)];
      n->db_neighbors[static_cast<size_t>(back)].blocked = false;
      if (n->walls_s) n->walls_s->Show(back, false);
    }
  }
}

void tile::SetColor(const ws::Vec4& color) {
  if (im) im->color = color;
}

ws::Vec4 tile::color() const { return im ? im->color : ws::Vec4(0.f); }
