#pragma once
// character: a passenger figure on the seat board. It stands (or sits) on one tile; told to
// move, it walks the path its board found, tile by tile, turning toward each next tile, and
// sits down when the walk ends on a seat. `isSet` says it sits on its own seat.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {
class Animator;
class GameObject;
class Text;
}  // namespace ws
class grid_manager;
class tile;

class character : public ws::Component {
 public:
  static constexpr float kDefaultMoveSpeed = 8.f;
  static constexpr float kDefaultRotateSpeed = 12.f;
  static constexpr int kDefaultMaxTiles = 7;
  static constexpr float kDefaultSeatShift = 0.8f;
  static constexpr float kArrived = 0.001f;  // metres from a waypoint that count as on it
  static constexpr float kTurnFactor = 0.5f;
  static constexpr float kFacing = 180.f;  // figures face down the coach, toward the camera
  // Marker slots in db_moves.
  static constexpr int kNextWaypoint = 0;
  static constexpr int kLookAt = 1;
  static constexpr int kTargetMarker = 4;

  ws::Ref<grid_manager> gm_s;
  bool big = false;
  bool body_looking = false;
  bool moving = false;
  bool moving_tiles = false;
  float move_speed = kDefaultMoveSpeed;
  float rotate_speed = kDefaultRotateSpeed;
  ws::Vec4 col{0.f, 1.f, 0.f, 0.5f};
  ws::Ref<ws::GameObject> tr_body;
  ws::Ref<tile> tile_s;
  ws::Ref<tile> tar_tile_s;
  ws::Ref<tile> selected_tile_s;
  std::vector<ws::Ref<ws::GameObject>> db_moves;
  int max_tiles = kDefaultMaxTiles;
  int num_tile = 0;
  ws::Ref<ws::Animator> playerANim;
  ws::Ref<ws::GameObject> parentChar;
  float posex = kDefaultSeatShift;
  bool isSeat = false;
  bool isSet = false;
  std::string Id;
  ws::Ref<ws::Text> DisplayText;

  void Start() override;
  void Update() override;

  void SetTile(bool seated, tile* t, const std::string& id);
  void SetAtRandomPose(bool seated, tile* t);
  void move_tile(tile* target);

  // The four tiles a big figure covers on `t` (missing ones are left out).
  static std::vector<tile*> Footprint(tile& t);

 private:
  void StandOn(tile* t);
  void AimMarkers(tile& t);
  void Pose(bool seated);
  void EndWalk();
  ws::GameObject* Marker(int slot) const;
  ws::Vec3 SpotOf(tile& t) const;
};
