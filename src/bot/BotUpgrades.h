#pragma once
// The bot's station upgrades: walking onto a shown upgrade pad whose price it can pay, and
// tapping the popup's money button (every fourth popup the watch-ad button, when an ad is ready).
#include <memory>

#include "bot/BotGoal.h"

class BotWorld;
class UpgradePad;

// A shown upgrade pad whose price is below the player's coins (the popup offers the money button
// only then): the one the player stands on if any, else the cheapest, then the nearest.
UpgradePad* UpgradePadToBuy(const BotWorld& world);

std::unique_ptr<BotGoal> MakeBuyAnUpgrade();
