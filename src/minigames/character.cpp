/*
 * Places a figure on the board and walks it along a found path. SetTile and SetAtRandomPose put it
 * down at once; move_tile starts a walk along the target's db_path_lowest, Update advances it one
 * waypoint at a time, and EndWalk settles pose and isSet. Markers in db_moves steer the walk: the
 * figure moves toward one and turns toward another. On each arrival tile_s and the tiles' db_chars
 * are updated together.
 */
#include "minigames/character.h"

#include <algorithm>
#include <cmath>

#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Animator.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kSit = "sit";
constexpr const char* kIdle = "idel";
constexpr const char* kWalk = "walk";
constexpr float kLevelEpsilon = 1e-5f;

ws::Vec3 Flat(ws::Vec3 v) {
  v.y = 0.f;
  return v;
}
}  // namespace

void character::Start() {
  if (playerANim && !isSeat) playerANim->SetTrigger(kIdle);
}

ws::GameObject* character::Marker(int slot) const {
  // A slot beyond the list gives null, so a figure may carry fewer markers and callers only test
  // the pointer.
  if (slot < 0 || slot >= static_cast<int>(db_moves.size())) return nullptr;
  return db_moves[static_cast<size_t>(slot)].get();
}

// Slot 1 is y + 1 and slot 2 is x + 1, so a figure on (2, 3) covers (2, 3), (2, 4), (3, 3) and (3,
// 4). The corner is reached through the upper tile and drops out with it.
std::vector<tile*> character::Footprint(tile& t) {
  std::vector<tile*> out{&t};
  tile* up = t.Neighbour(1);
  tile* right = t.Neighbour(2);
  if (up) out.push_back(up);
  if (right) out.push_back(right);
  if (up)
    if (tile* corner = up->Neighbour(2)) out.push_back(corner);
  return out;
}

ws::Vec3 character::SpotOf(tile& t) const {
  if (!big) return t.transform().position();
  const std::vector<tile*> cover = Footprint(t);
  ws::Vec3 sum(0.f);
  for (tile* c : cover) sum += c->transform().position();
  // The cover holds at least t itself, so the divisor is never zero.
  return sum / static_cast<float>(cover.size());
}

void character::Pose(bool seated) {
  if (playerANim) playerANim->SetTrigger(seated ? kSit : kIdle);
  // Only the child is shifted for sitting; the root stays on the tile's spot, from which walks are
  // measured.
  if (parentChar) parentChar->transform().SetLocalPosition(ws::Vec3(0.f, 0.f, seated ? posex : 0.f));
  if (tr_body) tr_body->transform().SetLocalEulerAngles(ws::Vec3(0.f, kFacing, 0.f));
}

// Adds the figure to t without removing it from the tile it leaves, which is the caller's job. A
// null tile empties tile_s and leaves the figure where it is.
void character::StandOn(tile* t) {
  tile_s = t ? t->ref<tile>() : ws::Ref<tile>();
  if (!t) return;
  t->db_chars.push_back(ref<character>());
  transform().SetPosition(SpotOf(*t));
}

void character::SetTile(bool seated, tile* t, const std::string& id) {
  Id = id;
  if (DisplayText) DisplayText->text = id;
  // Figure and tile share the id from now on, and EndWalk compares the two to tell its own seat.
  if (t) t->Id = id;
  StandOn(t);
  isSeat = seated;
  isSet = true;
  Pose(seated);
}

void character::SetAtRandomPose(bool seated, tile* t) {
  StandOn(t);
  isSeat = seated;
  // Id is kept, so the figure still belongs to its seat, while isSet holds off the win until it
  // returns.
  isSet = false;
  Pose(false);
}

void character::AimMarkers(tile& t) {
  ws::Vec3 at = SpotOf(t);
  // Keeping the figure's own height makes the walk level and the arrival test independent of tile
  // height.
  at.y = transform().position().y;
  for (int slot : {kNextWaypoint, kLookAt})
    if (ws::GameObject* m = Marker(slot)) m->transform().SetPosition(at);
}

void character::move_tile(tile* target) {
  if (!target || target->db_path_lowest.empty()) return;
  num_tile = 0;
  if (tile* here = tile_s.get()) here->ClearTile();
  tar_tile_s = target->ref<tile>();
  ws::Transform* world = transform().parent();
  // The markers go under the figure's parent; as its children they would travel with it and the
  // goal would keep moving away.
  for (int slot : {kNextWaypoint, kLookAt, kTargetMarker})
    if (ws::GameObject* m = Marker(slot)) m->transform().SetParent(world, true);
  if (ws::GameObject* m = Marker(kTargetMarker)) {
    m->transform().SetPosition(SpotOf(*target));
    m->SetActive(true);
  }
  if (tile* first = target->db_path_lowest.front().get()) AimMarkers(*first);
  moving = true;
  moving_tiles = true;
  if (playerANim) playerANim->SetTrigger(kWalk);
  if (tr_body) tr_body->transform().SetLocalEulerAngles(ws::Vec3(0.f, kFacing, 0.f));
  if (parentChar) parentChar->transform().SetLocalPosition(ws::Vec3(0.f));
  isSeat = false;
  body_looking = true;
}

void character::Update() {
  if (!moving) return;
  const float dt = ws::Time::deltaTime();
  ws::GameObject* next = Marker(kNextWaypoint);
  ws::GameObject* look = Marker(kLookAt);
  if (body_looking && tr_body && look) {
    ws::Transform& body = tr_body->transform();
    const ws::Vec3 want = Flat(look->transform().position() - body.position());
    const ws::Vec3 now = Flat(body.forward());
    if (glm::length(want) > kLevelEpsilon && glm::length(now) > kLevelEpsilon) {
      const ws::Vec3 a = glm::normalize(now), b = glm::normalize(want);
      // Rounding can push the dot product slightly past 1, where acos would give NaN.
      const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
      // With rotate_speed 12 and a frame of 0.02 s the turn is at most 12 * 0.02 * 0.5 = 0.12
      // radians.
      const float step = rotate_speed * dt * kTurnFactor;
      ws::Vec3 facing = b;
      if (angle > step && angle > kLevelEpsilon) {
        // Turn part of the way: about y, by `step`, toward the wanted side.
        const float side = (a.z * b.x - a.x * b.z) >= 0.f ? 1.f : -1.f;
        // Facing +z and wanting +x gives side = 1 and a facing of (s, 0, c), which swings toward
        // +x.
        const float c = std::cos(step * side), s = std::sin(step * side);
        facing = ws::Vec3(a.x * c + a.z * s, 0.f, -a.x * s + a.z * c);
      }
      body.SetRotation(ws::LookRotation(facing));
    }
  }
  if (!next) {
    EndWalk();
    return;
  }
  const ws::Vec3 goal = next->transform().position();
  const ws::Vec3 here = transform().position();
  const ws::Vec3 to = goal - here;
  const float left = glm::length(to);
  const float stride = move_speed * dt;
  // Landing on the goal when it is within one stride prevents overshoot and avoids dividing by a
  // zero distance.
  transform().SetPosition(left <= stride ? goal : here + to / left * stride);
  if (glm::length(goal - transform().position()) > kArrived) return;

  tile* target = tar_tile_s.get();
  if (!target) {
    EndWalk();
    return;
  }
  const auto& path = target->db_path_lowest;
  if (tile* was = tile_s.get())
    std::erase_if(was->db_chars, [this](const ws::Ref<character>& c) { return !c || c.get() == this; });
  tile* reached =
      num_tile < static_cast<int>(path.size()) ? path[static_cast<size_t>(num_tile)].get() : nullptr;
  tile_s = reached ? reached->ref<tile>() : ws::Ref<tile>();
  if (reached) reached->db_chars.push_back(ref<character>());
  // num_tile is the index of the tile just reached: on a path of 3, arrivals 0 and 1 aim at the
  // next tile and arrival 2 ends the walk.
  if (moving_tiles && num_tile < static_cast<int>(path.size()) - 1) {
    ++num_tile;
    if (tile* t = path[static_cast<size_t>(num_tile)].get()) AimMarkers(*t);
    return;
  }
  EndWalk();
}

void character::EndWalk() {
  if (ws::GameObject* m = Marker(kTargetMarker)) m->SetActive(false);
  // Cleared before the board calls below, because hover_tile stops early for a figure that is
  // still moving.
  moving = false;
  moving_tiles = false;
  if (grid_manager* gm = gm_s.get()) {
    if (gm->find_path == efind_path::once_per_turn || gm->find_path == efind_path::max_tiles)
      gm->find_paths_static(*this);
    gm->hover_tile(selected_tile_s.get());
    gm->ResetAfterPose();
  }
  tile* on = tile_s.get();
  if (on && on->isSeat) {
    Pose(true);
    isSeat = true;
    // Any seat gives the sitting pose, but only one with the figure's own Id sets isSet, which the
    // win check reads.
    if (on->Id == Id) isSet = true;
  } else {
    Pose(false);
    isSet = false;
  }
}
