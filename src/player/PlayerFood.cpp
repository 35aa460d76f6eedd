// The player's food stack: taking items from a coffee shop shelf.
#include "player/PlayerController.h"

// FIXME: the coffee shop's shelves are not built yet.
void PlayerController::AddItems(ObjectGenerator& shelf) { (void)shelf; }
void PlayerController::EnterShelf(ws::Collider& zone) { (void)zone; }
void PlayerController::ExitShelf(ws::Collider& zone) { (void)zone; }
