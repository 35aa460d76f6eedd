#pragma once
// The shapes of jumps and punches, as plain functions of progress.
#include "platform/tween/Ease.h"

namespace ws {

// Height above the straight start-to-end line of a jump of `jumps` arcs, each `height` high,
// at progress s (0..1). Zero at both ends and between arcs; `height` at the top of each arc.
float JumpArcHeight(float s, float height, int jumps);

// How many swings a punch makes: `vibrato` per second of `duration`, at least out and back.
int PunchSwings(float duration, int vibrato);

// The punch's offset from its start as a multiple of the punch vector at progress t (0..1):
// +1 first, then swings alternating in sign with falling size (the swings back scaled by
// `elasticity`), each swing longer than the last, ending at exactly 0. `ease` shapes each swing.
float PunchFactor(float t, int swings, float elasticity, Ease ease);

}  // namespace ws
