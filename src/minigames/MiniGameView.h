#pragma once
// What every mini-game does to leave its own view: the player, frozen while it is moved, is put
// back on the platform, the follow camera catches up without a sweep, the mini-game's camera
// hands back to the player's, and the gameplay screen returns.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class CamFollower;
class PlayerController;

namespace minigame {

// Turns the player's mover off (on = false) or back on; a player without one is left alone.
void SetPlayerMoverOn(PlayerController* p, bool on);

// `player` goes to `stand` (when both are there), `game_camera` goes off.
void BackToPlatform(const ws::Ref<ws::GameObject>& player, const ws::Ref<ws::GameObject>& stand,
                    const ws::Ref<CamFollower>& follow, const ws::Ref<ws::GameObject>& game_camera);

}  // namespace minigame
