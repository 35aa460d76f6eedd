#pragma once
// The procedural pose of an animated model: a walk bob with a little sway and
// lean, a lowered sit, a slow breath when idle. Applied by the renderer to
// every mesh under the object that holds the Animator.
#include "platform/engine/Math.h"

namespace ws {

class Animator;

// The pose as a matrix in the animated object's own space (identity: stand still).
// `seed` staggers models so a crowd does not bob in step.
Mat4 AnimatorPoseMatrix(const Animator& animator, double time, float seed);

}  // namespace ws
