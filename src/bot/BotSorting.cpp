// The seat sorting game as the bot plays it: by taps on the coach as a person would, read
// from the board (who stands where, which seat is whose) without moving anything itself.
#include "bot/BotSorting.h"

#include <deque>
#include <optional>
#include <unordered_set>

#include "bot/BotGoal.h"
#include "bot/BotNearest.h"
#include "bot/BotWants.h"
#include "bot/BotWorld.h"
#include "minigames/BoardView.h"
#include "minigames/ShortingGamemanager.h"
#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"
#include "trains/TrainManager.h"
#include "trains/TrainOperationDetect.h"

namespace {

constexpr float kNone = 0.f;
constexpr float kStayPut = 1e6f;     // metres: the coach's errand needs no walking
constexpr float kBodyMiddle = 0.9f;  // metres above a passenger's feet
constexpr float kZoneWithin = 0.5f;  // metres from a zone's middle: well inside its trigger

// The board while the coach's camera is up; nothing otherwise.
grid_manager* LiveBoard() {
  const ShortingGamemanager* game = ShortingGamemanager::Find();
  grid_manager* board = grid_manager::Find();
  if (!game || !game->playing() || !board || !board->boardCamera || !board->boardCamera->activeInHierarchy())
    return nullptr;
  return board;
}

bool Tappable(const tile& t) { return !t.btn || t.btn->interactable; }

// Whether `figure` could walk from where it stands to `goal` (free, tappable) around the others.
bool Reachable(const character& figure, const tile& goal) {
  const tile* start = figure.tile_s.get();
  if (!start || !goal.free() || !Tappable(goal)) return false;
  std::unordered_set<const tile*> seen{start};
  std::deque<const tile*> open{start};
  while (!open.empty()) {
    const tile* t = open.front();
    open.pop_front();
    for (int slot = 0; slot < kTileSlots; ++slot) {
      const tile* n = t->Open(slot);
      if (!n || !n->free() || !seen.insert(n).second) continue;
      if (n == &goal) return true;
      open.push_back(n);
    }
  }
  return false;
}

tile* SeatOf(const ShortingGamemanager& game, const character& figure) {
  for (const auto& t : game.positionsTile)
    if (t && t->Id == figure.Id) return t.get();
  return nullptr;
}

// A free aisle tile the figure can reach, as far from where it stands as may be: a figure whose
// seat is walled in by the others steps out of their way.
tile* OutOfTheWay(const ShortingGamemanager& game, const character& figure) {
  tile* best = nullptr;
  float best_d = -1.f;
  const tile* here = figure.tile_s.get();
  if (!here) return nullptr;
  for (const auto& t : game._centerTiles) {
    if (!t || !Reachable(figure, *t)) continue;
    const float d = glm::length(t->v2xy - here->v2xy);
    if (d > best_d) {
      best_d = d;
      best = t.get();
    }
  }
  return best;
}

// A spot of the tile a person would tap: its middle, or, where a figure's body is drawn over it
// (a tap there picks that figure), another spot of the same tile left uncovered.
std::optional<ws::Vec2> PixelOf(const grid_manager& board, const tile& t) {
  static constexpr float kSpots[][2] = {{0.f, 0.f},    {0.3f, 0.f},  {-0.3f, 0.f},  {0.f, 0.3f},  {0.f, -0.3f},
                                        {0.3f, 0.3f}, {-0.3f, 0.3f}, {0.3f, -0.3f}, {-0.3f, -0.3f}};  // metres
  const ws::Vec3 middle = t.transform().position();
  std::optional<ws::Vec2> first;
  for (const auto& spot : kSpots) {
    const std::optional<ws::Vec2> pixel = board_view::WorldToPixel(
        *board.boardCamera, middle + ws::Vec3(spot[0], 0.f, spot[1]), ws::Input::ScreenSize());
    if (!pixel) continue;
    if (!first) first = pixel;
    if (!board.FigureAt(*pixel) && board.TileAt(*pixel) == &t) return pixel;
  }
  return first;
}

class SortTheSeats : public BotGoal {
 public:
  const char* name() const override { return "sort the seats"; }
  float Want(const BotWorld&) const override { return LiveBoard() ? WantOf(BotWant::kSortTheSeats) : kNone; }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    if (!LiveBoard()) return std::nullopt;
    return BotAim{w.playerPosition(), kStayPut};
  }
  double Progress(const BotWorld&) const override {
    const ShortingGamemanager* game = ShortingGamemanager::Find();
    if (!game) return 0.0;
    int set = 0;
    for (const auto& c : game->Players)
      if (c && c->isSet) ++set;
    return set + 0.5 * walking_;
  }
  std::optional<ws::Vec2> Tap(const BotWorld&) const override {
    grid_manager* board = LiveBoard();
    const ShortingGamemanager* game = ShortingGamemanager::Find();
    if (!board || !game) return std::nullopt;
    for (const auto& c : game->Players)
      if (c && c->moving) return std::nullopt;  // one walk at a time
    if (const character* picked = board->char_s.get(); picked && !picked->isSet) {
      tile* seat = SeatOf(*game, *picked);
      tile* goal = seat && Reachable(*picked, *seat) ? seat : OutOfTheWay(*game, *picked);
      if (goal) {
        ++walking_;
        return PixelOf(*board, *goal);
      }
    }
    // Pick a standing passenger, one whose seat is in reach first.
    const character* pick = nullptr;
    for (const auto& c : game->Players) {
      if (!c || c->isSet || !c->tile_s || c.get() == board->char_s.get()) continue;
      tile* seat = SeatOf(*game, *c);
      if (seat && Reachable(*c, *seat)) {
        pick = c.get();
        break;
      }
      if (!pick) pick = c.get();
    }
    if (!pick) return std::nullopt;
    // On its body, where a person taps a passenger.
    return board_view::WorldToPixel(*board->boardCamera,
                                    pick->transform().position() + ws::Vec3(0.f, kBodyMiddle, 0.f),
                                    ws::Input::ScreenSize());
  }

 private:
  mutable int walking_ = 0;  // taps that sent someone walking
};

// A standing train's zone asks for its seats to be sorted: stand in it until the coach opens.
class StartSorting : public BotGoal {
 public:
  const char* name() const override { return "start sorting"; }
  float Want(const BotWorld& w) const override {
    if (w.cleaning() || LiveBoard()) return kNone;
    return Zone(w) ? WantOf(BotWant::kStartSorting) : kNone;
  }
  std::optional<BotAim> Aim(const BotWorld& w) const override {
    return AimAt(w, Zone(w), "", kZoneWithin);
  }
  double Progress(const BotWorld& w) const override {
    const TrainOperationDetect* zone = Zone(w);
    return zone ? zone->fill() : 0.0;
  }

 private:
  static TrainOperationDetect* Zone(const BotWorld& w) {
    return Nearest<TrainOperationDetect>(w, "", [](const TrainOperationDetect& z) {
      return !z.isAuto && z._CurrentOperation == TrainOperationDetect::kSeatSorting && z.myCollider &&
             z.myCollider->isActiveAndEnabled();
    });
  }
};

}  // namespace

std::unique_ptr<BotGoal> MakeSortTheSeats() { return std::make_unique<SortTheSeats>(); }
std::unique_ptr<BotGoal> MakeStartSorting() { return std::make_unique<StartSorting>(); }
