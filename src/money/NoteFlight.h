#pragma once
// The flight every note takes into the player's money anchor: a short burst
// straight away from where it was collected, tilting as it goes, then home
// into the anchor, shrinking or growing to its carried size.
#include <functional>

#include "platform/engine/GameObject.h"

namespace money {

// A flight duration for one note, drawn from the game's generator.
float DrawFlightSeconds(float min_seconds, float max_seconds);

// Flies `note` away from `from` (when given) and then into the anchor; `arrived` runs when it
// is there (the note is destroyed right after). Without an anchor the note arrives at once.
void FlyHome(ws::GameObject& note, const ws::Vec3* from, float seconds, float home_scale,
             std::function<void()> arrived);

// Parents `note` under the anchor and moves it to the anchor's origin over `seconds` with the
// given end scale; `arrived` runs on arrival, then the note is destroyed.
void HomeIn(ws::GameObject& note, const ws::Vec3& end_scale, float seconds,
            std::function<void()> arrived);

// Adds coins to the player's purse.
void Pay(int coins);

}  // namespace money
