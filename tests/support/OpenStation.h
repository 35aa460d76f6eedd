#pragma once
// OpenStation: the station as a player finds it who has bought every pad — for tests of what
// happens inside, not of the buying.
#include <set>
#include <string>

#include "support/World.h"

namespace wstest {

struct OpenStationOptions {
  std::set<std::string> leave_locked;  // pads (by name) still to be bought
};

// Buys every unlock pad at once, in scene order: its flag is stored, its reveal runs (the
// cash machine opens) and the player stands inside. The tutorial is done ("TC" 1) and asleep.
// Steps a second so the reveals finish.
void OpenStation(World& world, const OpenStationOptions& options = {});

}  // namespace wstest
