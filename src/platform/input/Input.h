#pragma once
// Input as the game sees it: pointer/touch events, keys, and the two movement
// axes (on-screen joystick, WASD, arrow keys, a controller's left stick). The
// window front end feeds it; tests and the bot feed it the same way.
#include <string>

#include "platform/engine/Math.h"

namespace ws {

enum class Key { kW, kA, kS, kD, kUp, kDown, kLeft, kRight, kSpace, kEscape, kDebugA, kCount };

struct Input {
  // Fed by the front end (window coordinates in pixels, origin top-left).
  static void PointerDown(Vec2 pixel, int id = 0);
  static void PointerMove(Vec2 pixel, int id = 0);
  static void PointerUp(Vec2 pixel, int id = 0);
  static void SetKey(Key key, bool down);
  static void SetStick(Vec2 axes);  // a game controller's left stick, -1..1, y up
  static void SetScreenSize(Vec2 pixels);
  // Called by the frame loop at the end of each frame (clears "began this frame").
  static void EndFrame();
  static void Reset();

  // Read by the game.
  static bool PointerHeld();
  static bool PointerBeganThisFrame();
  static Vec2 PointerPosition();  // pixels, origin top-left
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // pressed this frame
  static Vec2 KeyAxes();            // WASD / arrows, -1..1, y up
  static Vec2 StickAxes();
  static Vec2 ScreenSize();
  // Debug keys work only when switched on (--debug-keys).
  static void SetDebugKeys(bool on);
  static bool DebugKeys();
};

}  // namespace ws
