#pragma once
// The bot at the coffee shop: handing a seated guest the food its bubble asks for, laying the
// tables again after their guests, and picking up the notes the guests throw on the floor.
#include <memory>

#include "bot/BotGoal.h"

std::unique_ptr<BotGoal> MakeServeTheGuest();
std::unique_ptr<BotGoal> MakeResetATable();
std::unique_ptr<BotGoal> MakePickUpLooseNotes();
