// The player's food stack: handing a coffee table's guest the kind it asks for.
#include "player/PlayerController.h"

// FIXME: the coffee tables are not built yet.
void PlayerController::CheckFoodAValabel(CTableVO& table) { (void)table; }
void PlayerController::EnterCoffeeSeat(ws::Collider& zone) { (void)zone; }
