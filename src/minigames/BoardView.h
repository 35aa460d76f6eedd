#pragma once
// Where a point of the coach shows on the window, and where a touch lands on the coach floor,
// for a fixed camera (the board's own): the same perspective the renderer draws with.
#include <optional>

#include "platform/engine/Math.h"

namespace ws {
class GameObject;
}

namespace board_view {
// Window pixel (origin top-left) of `world` seen by `camera`; nothing when it lies behind it.
std::optional<ws::Vec2> WorldToPixel(const ws::GameObject& camera, const ws::Vec3& world, ws::Vec2 screen);
// The point at height `floor_y` under window pixel `pixel`; nothing when the ray misses it.
std::optional<ws::Vec3> PixelToFloor(const ws::GameObject& camera, ws::Vec2 pixel, ws::Vec2 screen,
                                     float floor_y);
}  // namespace board_view
