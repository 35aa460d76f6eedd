#pragma once
// The bot at the coffee shop's kitchen: when a seated guest waits for a kind of food the player
// does not carry, and the player has room for food, stand on that kind's shelf plate until an
// item of it is in hand.
#include <memory>

class BotGoal;
class PlayerController;

std::unique_ptr<BotGoal> MakeStockFood();

// Whether the player holds an item of food of kind `kind` (the coffee errands share it).
bool CarriesFood(const PlayerController& p, int kind);
