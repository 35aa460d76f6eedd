#pragma once
// Where a person would tap a button now: its middle, when it is shown, on an opaque enough
// screen, interactable, and the topmost thing under that point. Nothing otherwise.
#include <optional>

#include "platform/engine/Math.h"

namespace ws {
class Button;
class Scene;
}  // namespace ws

std::optional<ws::Vec2> TapPoint(const ws::Scene& scene, const ws::Button* button);
