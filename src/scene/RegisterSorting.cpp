// The seat sorting game and its board (minigames/) as scene files name them.
#include "minigames/SelectionANimation.h"
#include "minigames/ShortingGamemanager.h"
#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "platform/graphics/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/CameraHelpers.h"
#include "scene/ComponentRegistry.h"

namespace ws {

// Registers the sorting board, its tiles, walls and characters, the selection effect and the game
// manager under their scene names. RegisterSortingComponents first gives the names of the
// efind_path values, then pairs each component with the Fields overload for its type. Each
// overload lists that component's scene fields and marks some of them required.
void RegisterSortingComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<grid_manager>& f) {
  f.Add("find_path", &grid_manager::find_path);
  f.Add("v2_grid", &grid_manager::v2_grid);
  f.Add("go_pref_tile", &grid_manager::go_pref_tile);
  f.Add("cellSize", &grid_manager::cellSize);
  // Besides boardCamera, db_chars is the only required entry of the grid. The tile list db_tiles
  // and the tile template go_pref_tile are both optional.
  f.AddRequired("db_chars", &grid_manager::db_chars);
  f.Add("db_tiles", &grid_manager::db_tiles);
  f.Add("db_direction_order", &grid_manager::db_direction_order);
  f.Add("SeectedTile", &grid_manager::SeectedTile);
  f.Add("SeectedTile2", &grid_manager::SeectedTile2);
  f.AddRequired("boardCamera", &grid_manager::boardCamera);
}

// Nothing here is required, so a tile may appear in a scene without an image, button or walls
// entry.
void Fields(FieldTable<tile>& f) {
  f.Add("v2xy", &tile::v2xy);
  f.Add("walls_s", &tile::walls_s);
  f.Add("im", &tile::im);
  f.Add("btn", &tile::btn);
  f.Add("isSeat", &tile::isSeat);
  f.Add("Id", &tile::Id);
}

void Fields(FieldTable<walls>& f) { f.Add("db_go_walls", &walls::db_go_walls); }

void Fields(FieldTable<character>& f) {
  f.Add("big", &character::big);
  f.Add("move_speed", &character::move_speed);
  f.Add("rotate_speed", &character::rotate_speed);
  f.Add("col", &character::col);
  // The body, the db_moves list and parentChar are required, while playerANim and DisplayText may
  // be missing.
  f.AddRequired("tr_body", &character::tr_body);
  f.AddRequired("db_moves", &character::db_moves);
  // This field shares its name with the max_tiles value of efind_path registered below. One is a
  // field name and the other an enum value name, so renaming either does not touch the other.
  f.Add("max_tiles", &character::max_tiles);
  f.Add("playerANim", &character::playerANim);
  f.AddRequired("parentChar", &character::parentChar);
  f.Add("posex", &character::posex);
  f.Add("DisplayText", &character::DisplayText);
}

void Fields(FieldTable<SelectionANimation>& f) {
  f.Add("ring", &SelectionANimation::ring);
  f.Add("CIrcle", &SelectionANimation::CIrcle);
  f.Add("isHand", &SelectionANimation::isHand);
}

void Fields(FieldTable<ShortingGamemanager>& f) {
  // The first eight entries, down to PositionIndicator, are required and the last five are
  // optional. Keeping the two groups apart makes it easy to see what a scene has to provide for
  // the sorting game.
  f.AddRequired("_leftTiles", &ShortingGamemanager::_leftTiles);
  f.AddRequired("_rigtTiles", &ShortingGamemanager::_rigtTiles);
  f.AddRequired("_centerTiles", &ShortingGamemanager::_centerTiles);
  f.AddRequired("positionsTile", &ShortingGamemanager::positionsTile);
  f.AddRequired("backTrainPose", &ShortingGamemanager::backTrainPose);
  f.AddRequired("player", &ShortingGamemanager::player);
  f.AddRequired("shortingCam", &ShortingGamemanager::shortingCam);
  f.AddRequired("PositionIndicator", &ShortingGamemanager::PositionIndicator);
  f.Add("tutorialHand", &ShortingGamemanager::tutorialHand);
  f.Add("_cfollow", &ShortingGamemanager::_cfollow);
  f.Add("banner", &ShortingGamemanager::banner);
  f.Add("winReward", &ShortingGamemanager::winReward);
  f.Add("offerEveryTrain", &ShortingGamemanager::offerEveryTrain);
}

}  // namespace

void RegisterSortingComponents(ComponentRegistry& r) {
  // The names are matched to values one by one, not by position, so reordering the enum in C++
  // leaves existing scene files readable as long as these strings stay.
  r.AddEnum<efind_path>("efind_path", {{"once_per_turn", efind_path::once_per_turn},
                                       {"max_tiles", efind_path::max_tiles},
                                       {"on_click", efind_path::on_click},
                                       {"on_hover", efind_path::on_hover}});
  r.AddComponent<grid_manager>("grid_manager", Fields);
  // The type name tile also serves as the scene name, in lower case, as do walls, character and
  // grid_manager. Changing the case of the string would break scene files just as a rename would.
  r.AddComponent<tile>("tile", Fields);
  r.AddComponent<walls>("walls", Fields);
  r.AddComponent<character>("character", Fields);
  r.AddComponent<SelectionANimation>("SelectionANimation", Fields);
  r.AddComponent<ShortingGamemanager>("ShortingGamemanager", Fields);
}

}  // namespace ws
