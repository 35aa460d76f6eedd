#pragma once
// The bot's spending and the cash machine: paying the unlock pads shown on the floor, and
// emptying the cash machine when it holds enough to be worth the walk.
#include <memory>
#include <optional>

#include "bot/BotGoal.h"
#include "bot/BotWorld.h"

class BotWorld;
class UnlockCollecter;

// A pad shown on the floor (switched on, not bought, a price left) that the player's coins
// cover: the one the player stands on if any, else the cheapest (the nearest of equals).
UnlockCollecter* PadToPay(const BotWorld& world);
// A pad is shown and the player can pay none of them: money is what is missing.
bool ShortOfAPad(const BotWorld& world);

// Where to stand on a pad or plate: its middle, close enough to be well inside it.
std::optional<BotAim> StandIn(const std::optional<FlatBox>& box);

std::unique_ptr<BotGoal> MakePayAPad();
std::unique_ptr<BotGoal> MakeUseTheAtm();
