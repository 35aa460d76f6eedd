/*
 * Keeps the tile grid, finds paths over it and turns taps into picks and walks. Update passes a
 * press to Tap, which picks a figure through hover_tile and select_tile or sends the picked one
 * off through TapToMove. The picked figure is char_s, its goal is that figure's selected_tile_s,
 * and found paths lie on the tiles in db_path_lowest, where the next search replaces them.
 * LinkTiles must run before a search, which relies on its indexes and neighbour links.
 */
#include "minigames/grid_manager.h"

#include <algorithm>
#include <string>

#include "core/HapticManager.h"
#include "minigames/BoardView.h"
#include "minigames/SelectionANimation.h"
#include "minigames/ShortingGamemanager.h"
#include "minigames/character.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kRingSelected = 0;  // blue, under the selected figure
constexpr int kRingTarget = 1;    // green, on a walk's target

bool Holds(const std::vector<tile*>& path, const tile* t) {
  return std::find(path.begin(), path.end(), t) != path.end();
}

character* FirstOn(const tile& t) {
  for (const auto& c : t.db_chars)
    if (c) return c.get();
  return nullptr;
}
}  // namespace

void grid_manager::Awake() {
  // Tiles that are already there are only linked; a grid is built just when the list is empty and
  // there is a tile to copy.
  if (db_tiles.empty() && go_pref_tile)
    make_grid();
  else
    LinkTiles();
  for (auto& c : db_chars)
    if (c) c->gm_s = ref<grid_manager>();
}

void grid_manager::make_grid() {
  for (auto& t : db_tiles)
    if (t) scene().Destroy(&t->gameObject());
  db_tiles.clear();
  if (!go_pref_tile) return;
  const int columns = static_cast<int>(v2_grid.x), rows = static_cast<int>(v2_grid.y);
  // Centres the grid on the board's origin: 3 columns with a cell size of 1 start at x = -1 and
  // end at 1.
  const ws::Vec3 corner(-(columns - 1) * cellSize * 0.5f, 0.f, -(rows - 1) * cellSize * 0.5f);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      ws::GameObject* o = scene().Instantiate(*go_pref_tile, &transform());
      o->SetActive(true);
      o->name = "tile_" + std::to_string(x) + "_" + std::to_string(y);
      o->transform().SetLocalPosition(corner + ws::Vec3(x * cellSize, 0.f, y * cellSize));
      tile* t = o->GetComponent<tile>();
      if (!t) t = o->AddComponent<tile>();
      t->v2xy = ws::Vec2(static_cast<float>(x), static_cast<float>(y));
      db_tiles.push_back(t->ref<tile>());
    }
  }
  LinkTiles();
}

void grid_manager::LinkTiles() {
  // Empty entries go first, since the loops below dereference each one and index must equal the
  // position in the list.
  std::erase_if(db_tiles, [](const ws::Ref<tile>& t) { return !t; });
  for (size_t i = 0; i < db_tiles.size(); ++i) {
    tile& a = *db_tiles[i];
    a.gm_s = ref<grid_manager>();
    a.index = static_cast<int>(i);
    for (int s = 0; s < kTileSlots; ++s) {
      a.db_neighbors[static_cast<size_t>(s)].tile_s.reset();
      a.db_neighbors[static_cast<size_t>(s)].num = s;
    }
  }
  // Every ordered pair, later matches overwriting earlier ones: slot 3 ends on the nearest
  // tile below.
  for (auto& ra : db_tiles) {
    tile& a = *ra;
    for (auto& rb : db_tiles) {
      tile& b = *rb;
      if (&a == &b) continue;
      // For a tile at (2, 3), slot 0 is (1, 3), slot 1 is (2, 4) and slot 2 is (3, 3). Slot 3
      // takes a tile at x = 2 with a smaller y, at whatever distance.
      const float ax = a.v2xy.x, ay = a.v2xy.y, bx = b.v2xy.x, by = b.v2xy.y;
      int slot = -1;
      if (ax - bx == 1.f && ay == by)
        slot = 0;
      else if (ax == bx && by - ay == 1.f)
        slot = 1;
      else if (bx - ax == 1.f && ay == by)
        slot = 2;
      else if (ax == bx && ay > by)
        slot = 3;
      if (slot >= 0) a.db_neighbors[static_cast<size_t>(slot)].tile_s = rb;
    }
  }
}

void grid_manager::make_circle() {
  if (db_tiles.size() < 2) return;
  const ws::Vec3 first = db_tiles.front()->transform().position();
  const ws::Vec3 last = db_tiles.back()->transform().position();
  const ws::Vec3 centre = (first + last) * 0.5f;
  // The first and last tiles are taken as opposite corners, so the radius is a share of half the
  // diagonal.
  const float radius = kCircleRadius * glm::length(first - centre);
  // Counting down lets the erase below shift only entries that have already been visited.
  for (size_t i = db_tiles.size(); i-- > 0;) {
    tile* t = db_tiles[i].get();
    if (!t || glm::length(t->transform().position() - centre) <= radius) continue;
    // Links to the tile are cut before it is destroyed, so no neighbour leads a search onto it.
    for (auto& other : db_tiles)
      if (other)
        for (auto& link : other->db_neighbors)
          if (link.tile_s.get() == t) link.tile_s.reset();
    db_tiles.erase(db_tiles.begin() + static_cast<long>(i));
    scene().Destroy(&t->gameObject());
  }
  // The search uses index as a position in db_tiles, so the survivors are renumbered after the
  // removals.
  for (size_t i = 0; i < db_tiles.size(); ++i) db_tiles[i]->index = static_cast<int>(i);
}

void grid_manager::ClearTile() {
  for (auto& t : db_tiles)
    if (t) t->ClearTile();
}

tile* grid_manager::TileAt(int x, int y) const {
  for (const auto& t : db_tiles)
    if (t && t->x() == x && t->y() == y) return t.get();
  return nullptr;
}

// Projects the pixel onto the floor at the first tile's height and takes the nearest tile centre
// within kPickReach cells. Farther out the answer is null, so a tap well off the board picks
// nothing.
tile* grid_manager::TileAt(ws::Vec2 pixel) const {
  const ws::GameObject* cam = boardCamera.get();
  if (!cam || db_tiles.empty() || !db_tiles.front()) return nullptr;
  const float floor_y = db_tiles.front()->transform().position().y;
  const std::optional<ws::Vec3> at = board_view::PixelToFloor(*cam, pixel, ws::Input::ScreenSize(), floor_y);
  if (!at) return nullptr;
  tile* best = nullptr;
  float best_d = cellSize * kPickReach;
  for (const auto& t : db_tiles) {
    if (!t) continue;
    ws::Vec3 d = t->transform().position() - *at;
    d.y = 0.f;
    const float dist = glm::length(d);
    if (dist < best_d) {
      best_d = dist;
      best = t.get();
    }
  }
  return best;
}

// Tests the pixel against each figure's upright shape on screen and returns the tile it stands on.
// This lets a tap on a head count for its figure, although the floor seen behind that point may
// belong to another tile.
tile* grid_manager::FigureAt(ws::Vec2 pixel) const {
  const ws::GameObject* cam = boardCamera.get();
  if (!cam) return nullptr;
  const ws::Vec2 screen = ws::Input::ScreenSize();
  const ws::Vec3 eye = cam->transform().position();
  const ws::Vec3 side = cam->transform().right() * kFigureRadius;
  tile* best = nullptr;
  float best_depth = 0.f;
  for (const auto& c : db_chars) {
    tile* on = c ? c->tile_s.get() : nullptr;
    // Figures on locked seats are passed over, so they cannot block a tap meant for one behind
    // them.
    if (!on || (on->btn && !on->btn->interactable)) continue;
    const ws::Vec3 feet = c->transform().position();
    const auto foot = board_view::WorldToPixel(*cam, feet, screen);
    const auto head = board_view::WorldToPixel(*cam, feet + ws::Vec3(0.f, kFigureHeight, 0.f), screen);
    const auto edge = board_view::WorldToPixel(*cam, feet + side, screen);
    if (!foot || !head || !edge) continue;
    const ws::Vec2 along = *head - *foot;
    const float length2 = glm::dot(along, along);
    // Finds the nearest point on the line from foot to head. With foot (100, 100), head (100, 200)
    // and pixel (110, 150), t is 0.5 and the distance 10, which is then held against the figure's
    // width on screen. A line of zero length falls back to the foot.
    const float t = length2 > 0.f ? std::clamp(glm::dot(pixel - *foot, along) / length2, 0.f, 1.f) : 0.f;
    if (glm::length(pixel - (*foot + along * t)) > glm::length(*edge - *foot)) continue;
    const float depth = glm::dot(feet - eye, cam->transform().forward());
    // Where figures overlap on screen, the one nearest the camera along its view wins.
    if (!best || depth < best_depth) {
      best = on;
      best_depth = depth;
    }
  }
  return best;
}

void grid_manager::Update() {
  const bool live = boardCamera && boardCamera->activeInHierarchy();
  for (const ws::PointerEvent& e : ws::Input::PointerEvents()) {
    if (e.serial <= last_serial_) continue;
    // The serial advances even while the board is not shown, so presses made then are not acted on
    // when it appears.
    last_serial_ = e.serial;
    if (!live) continue;
    if (e.kind == ws::PointerEvent::Kind::kDown) {
      Tap(e.pixel);
    } else if (e.kind == ws::PointerEvent::Kind::kMove && find_path == efind_path::on_hover && char_s) {
      if (tile* t = TileAt(e.pixel)) hover_tile(t);
    }
  }
}

void grid_manager::Tap(ws::Vec2 pixel) {
  // Figures come before the floor, because a standing figure hides tiles behind it.
  tile* t = FigureAt(pixel);
  if (!t) t = TileAt(pixel);
  // A seat that is not in play this game takes no taps.
  if (t && t->btn && !t->btn->interactable) t = nullptr;
  if (t) {
    hover_tile(t);
    select_tile(t);
  }
  // A fresh pick has its own tile as goal, so nothing moves; after a tap on an empty tile the
  // picked figure has that tile as goal and sets off if a path exists.
  TapToMove();
}

void grid_manager::ClearPaths() {
  for (auto& t : db_tiles)
    if (t) t->db_path_lowest.clear();
}

// The search's working paths, by tile index; written back to the tiles when it ends.
struct grid_manager::SearchPaths {
  // One list for each entry of db_tiles; an empty list means the tile has not been reached.
  std::vector<std::vector<tile*>> of;
  std::vector<tile*>& operator[](const tile& t) { return of[static_cast<size_t>(t.index)]; }
};

bool grid_manager::FootprintOpen(const tile& t) {
  tile* up = t.Open(1);
  tile* right = t.Open(2);
  if (!up || !right) return false;
  // The corner must open from both sides, up then right and right then up, so one closed link
  // among the four tiles is enough to refuse the spot.
  return up->Open(2) != nullptr && right->Open(1) != nullptr;
}

// Depth-first search that records the shortest path known to each tile. `path` runs from the first
// step to t and leaves out the start. With a target, the slots are tried in db_direction_order and
// long branches are cut; without one, every reachable tile gets a path.
void grid_manager::Expand(SearchPaths& paths, character& c, tile& t, std::vector<tile*>& path, tile* target) {
  static const std::vector<int> kEverySlot{0, 1, 2, 3};  // the exhaustive search's order
  const bool directed = target != nullptr;
  const std::vector<int>& order = directed ? db_direction_order : kEverySlot;
  for (int slot : order) {
    tile* n = t.Open(slot);
    // Tiles already on the path are refused to prevent loops, and so are tiles that are not free.
    if (!n || n->index < 0 || Holds(path, n) || !n->free()) continue;
    if (directed) {
      const auto& best = paths[*target];
      // A branch as long as the best path to the target cannot improve on it.
      if (!best.empty() && path.size() >= best.size()) continue;
    } else if (find_path == efind_path::max_tiles && static_cast<int>(path.size()) >= c.max_tiles) {
      continue;
    }
    auto& known = paths[*n];
    // Only a strictly shorter path replaces a known one: if 4 steps are known, a path of 3 plus
    // this tile is dropped and a path of 2 plus this tile is kept. Ties stay with the first found,
    // so the slot order decides between equal routes.
    if (!known.empty() && path.size() + 1 >= known.size()) continue;
    if (c.big && !FootprintOpen(*n)) continue;
    known = path;
    known.push_back(n);
    if (!directed && find_path == efind_path::max_tiles) n->SetColor(kReach);
    if (directed && &t == target) continue;
    // Copied because `known` refers to the shared table, which deeper calls may overwrite while
    // this path is still in use.
    std::vector<tile*> next = known;
    Expand(paths, c, *n, next, target);
  }
}

void grid_manager::Search(character& c, tile* target) {
  SearchPaths paths{std::vector<std::vector<tile*>>(db_tiles.size())};
  std::vector<tile*> empty;
  Expand(paths, c, *c.tile_s, empty, target);
  // Steps are appended, so the callers clear the old paths first. The stored path begins with the
  // first step, which move_tile uses as its first waypoint.
  for (auto& t : db_tiles)
    for (tile* step : paths[*t]) t->db_path_lowest.push_back(step->ref<tile>());
}

void grid_manager::find_paths_static(character& c) {
  ClearPaths();
  if (c.tile_s) Search(c, nullptr);
}

void grid_manager::find_paths_realtime(character& c, tile& target) {
  ClearPaths();
  tile* start = c.tile_s.get();
  if (!start || target.index < 0) return;
  // Picks the side with the largest gap to try first, so a short route tends to turn up early and
  // cut the rest. From (5, 2) to (1, 3), l is 4 and u is 1, so slot 0 leads.
  const int l = start->x() - target.x(), r = target.x() - start->x();
  const int d = start->y() - target.y(), u = target.y() - start->y();
  if (l >= r && l >= d && l >= u)
    db_direction_order = {0, 1, 2, 3};
  else if (u >= d && u >= l && u >= r)
    db_direction_order = {1, 2, 3, 0};
  else if (r >= d && r >= l && r >= u)
    db_direction_order = {2, 3, 0, 1};
  else
    db_direction_order = {3, 0, 1, 2};
  Search(c, &target);
}

void grid_manager::ColorFootprint(tile& t, const ws::Vec4& color, bool big) {
  if (!big) {
    t.SetColor(color);
    return;
  }
  // A side off the board is simply not there to colour.
  for (tile* part : character::Footprint(t)) part->SetColor(color);
}

void grid_manager::hover_tile(tile* t) {
  character* c = char_s.get();
  if (!c || !t) return;
  // The whole board is repainted first, which removes the previous hover's path and keeps only the
  // reach colour.
  for (auto& each : db_tiles) {
    if (!each) continue;
    const bool reach = find_path == efind_path::max_tiles && !each->db_path_lowest.empty();
    each->SetColor(reach ? kReach : kClear);
  }
  c->selected_tile_s = t->ref<tile>();
  if (c->big && !FootprintOpen(*t))
    ColorFootprint(*t, kNoWay, true);
  else
    ColorFootprint(*t, c->col, c->big);
  // A walking figure reads its route from the target's db_path_lowest, and a search here would
  // clear it in mid-walk.
  if (c->moving) return;
  if (find_path == efind_path::on_hover) find_paths_realtime(*c, *t);
  // In this mode the path is not searched until TapToMove, so there is nothing to judge or colour
  // yet.
  if (find_path == efind_path::on_click) return;
  if (t->db_path_lowest.empty()) {
    ColorFootprint(*t, kNoWay, c->big);
    return;
  }
  if (c->big) {
    if (tile* here = c->tile_s.get()) ColorFootprint(*here, c->col, true);
    for (auto& step : t->db_path_lowest)
      if (step) ColorFootprint(*step, c->col, true);
  } else {
    ws::Log::Info("Color selcetion");
    for (auto& step : t->db_path_lowest)
      if (step) step->SetColor(c->col);
  }
}

void grid_manager::ShowRing(const ws::Ref<ws::GameObject>& ring, tile* at, int kind) {
  ws::GameObject* r = ring.get();
  if (!r || !at) return;
  if (SelectionANimation* anim = r->GetComponent<SelectionANimation>()) {
    if (kind == kRingSelected)
      anim->AnimateRing(at->gameObject());
    else
      anim->AnimateRing2(at->gameObject());
    return;
  }
  r->transform().SetPosition(at->transform().position());
  r->SetActive(true);
}

void grid_manager::select_tile(tile* t) {
  if (!t) return;
  auto picked = [this](character& c) {
    HapticManager::Instance()->mediumImpect();
    // Hovering the figure's own tile makes that tile its goal, which overrides the tapped one and
    // keeps TapToMove from starting a walk.
    hover_tile(c.tile_s.get());
    ShowRing(SeectedTile, c.selected_tile_s.get(), kRingSelected);
    if (ShortingGamemanager* game = ShortingGamemanager::Find()) game->SetPositionIndiCator(c.Id);
  };
  if (!char_s) {
    if (character* first = FirstOn(*t)) {
      char_s = first->ref<character>();
      picked(*first);
    }
  }
  // While the picked figure walks, the pick cannot pass to another.
  if (char_s && char_s->moving) return;
  character* first = FirstOn(*t);
  // An empty tile leaves the pick as it is, and the tile stays the goal that hover_tile has just
  // set.
  if (!first) return;
  // The passenger picked before lets go of its target marker.
  if (character* before = char_s.get(); before && before != first && !before->moving)
    if (before->db_moves.size() > static_cast<size_t>(character::kTargetMarker))
      if (ws::GameObject* m = before->db_moves[character::kTargetMarker].get()) m->SetActive(false);
  char_s = first->ref<character>();
  if (first->db_moves.size() > static_cast<size_t>(character::kTargetMarker))
    if (ws::GameObject* m = first->db_moves[character::kTargetMarker].get()) m->SetActive(true);
  // Runs before the hover in `picked`, which colours tiles from the paths found here.
  if (find_path == efind_path::once_per_turn || find_path == efind_path::max_tiles) find_paths_static(*first);
  picked(*first);
}

void grid_manager::TapToMove() {
  character* c = char_s.get();
  if (!c || c->moving) return;
  tile* target = c->selected_tile_s.get();
  if (!target || target == c->tile_s.get()) return;
  // The other modes have their paths by now, from the pick or from hovering.
  if (find_path == efind_path::on_click) find_paths_realtime(*c, *target);
  if (target->db_path_lowest.empty()) {
    ws::Log::Info("no valid tile selected");
    return;
  }
  // Comes after the path check, so a refused tap leaves the blue ring on the picked figure.
  c->move_tile(target);
  if (SeectedTile) SeectedTile->SetActive(false);
  HapticManager::Instance()->mediumImpect();
  ShowRing(SeectedTile2, target, kRingTarget);
}

void grid_manager::ResetAfterPose() {
  // With the pick gone the next tap must choose a figure again. Figures stay on their tiles, and
  // stored paths remain until the next search.
  char_s.reset();
  if (SeectedTile) SeectedTile->SetActive(false);
  if (SeectedTile2) SeectedTile2->SetActive(false);
  for (auto& t : db_tiles)
    if (t) t->SetColor(kClear);
  if (ShortingGamemanager* game = ShortingGamemanager::Find()) game->HideMarkers();
}
