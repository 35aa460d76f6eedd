#pragma once
// How a flying star moves, whether it is a HUD image (moved by its anchored position, since a
// UI element's transform position is not where it is drawn) or an object in the station.
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace starflight {

// Puts a star just made under `spawn` on the spawn point itself.
void PlaceOn(ws::GameObject& star, ws::GameObject& spawn);
// Moves the star onto where `point` stands now.
ws::Tween& FlyTo(ws::GameObject& star, ws::GameObject& point, float seconds);
// Hangs the star under `parent` without moving it on screen.
void Reparent(ws::GameObject& star, ws::GameObject& parent);
// Moves the star to its parent's origin (a HUD image: its parent's middle).
ws::Tween& FlyHome(ws::GameObject& star, float seconds);

}  // namespace starflight
