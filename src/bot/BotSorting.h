#pragma once
// The bot's seat sorting errands: walk into a train's zone that asks for sorting, and, in the
// coach, tap a standing passenger and then its own seat until everyone sits where they belong.
#include <memory>

class BotGoal;

std::unique_ptr<BotGoal> MakeSortTheSeats();  // in the coach: taps
std::unique_ptr<BotGoal> MakeStartSorting();  // on the platform: stand in the zone
