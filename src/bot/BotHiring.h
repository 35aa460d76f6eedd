#pragma once
// The bot's hiring: paying the hire pads shown beside the stations, the cheapest first.
#include <memory>

#include "bot/BotGoal.h"

class BotWorld;
class HirePad;

// A hire pad shown on the floor (its station bought, nobody hired, a price left, a station that
// can take the worker) that the player's coins cover: the one the player stands on if any, else
// one of a role not yet hired, then the cheapest, then the nearest.
HirePad* HirePadToPay(const BotWorld& world);

std::unique_ptr<BotGoal> MakeHireStaff();
