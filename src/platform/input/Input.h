#pragma once
// Input as the game sees it: pointer/touch events, keys, and the two movement
// axes (on-screen joystick, WASD, arrow keys, a controller's left stick). The
// window front end feeds it; tests and the bot feed it the same way.
//
// Each frame the front end feeds the events, runs UiInput::Update (button clicks) and the
// scene frame, then calls EndFrame. Readers that must see every press exactly once (the
// joystick, the button dispatch) walk PointerEvents() and remember the last serial they took,
// so they neither miss nor repeat an event whatever order they run in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ws {

// kDebugA (F1), kL, kDebugB (F2), kF and kDebugC (F3) are debug keys.
enum class Key { kW, kA, kS, kD, kUp, kDown, kLeft, kRight, kSpace, kEscape, kDebugA, kL, kDebugB, kF,
                 kDebugC, kCount };

// One pointer event, in window pixels (origin top-left).
struct PointerEvent {
  enum class Kind { kDown, kMove, kUp };
  Kind kind = Kind::kDown;
  Vec2 pixel{0.f};
  int id = 0;
  uint64_t serial = 0;  // grows by one per event, never reused (not even by Reset)
};

// The window size until the front end says otherwise: the portrait reference layout.
inline constexpr Vec2 kDefaultScreenSize{1080.f, 1920.f};

struct Input {
  // Fed by the front end (window coordinates in pixels, origin top-left).
  // A second down for a pointer already held counts as a move; an up or move of a pointer that
  // is not held only moves the hover position.
  static void PointerDown(Vec2 pixel, int id = 0);
  static void PointerMove(Vec2 pixel, int id = 0);
  static void PointerUp(Vec2 pixel, int id = 0);
  static void SetKey(Key key, bool down);
  static void SetStick(Vec2 axes);  // a game controller's left stick, -1..1, y up
  static void SetScreenSize(Vec2 pixels);
  // Called by the frame loop at the end of each frame (clears "began this frame").
  static void EndFrame();
  // Lets go of every pointer, key and the stick and drops queued events (a new scene, a test).
  // The screen size and the debug-keys switch stay: they belong to the window and the command
  // line, not to a scene.
  static void Reset();

  // Read by the game.
  static bool PointerHeld();
  static bool PointerHeld(int id);
  static bool PointerBeganThisFrame();
  static Vec2 PointerPosition();  // pixels, origin top-left
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // pressed this frame
  static Vec2 KeyAxes();            // WASD / arrows, -1..1, y up, at most 1 long
  static Vec2 StickAxes();
  static Vec2 ScreenSize();
  // Debug keys work only when switched on (--debug-keys).
  static void SetDebugKeys(bool on);
  static bool DebugKeys();
  static bool IsDebugKey(Key key);

  // The pointer events since the last EndFrame, oldest first.
  static const std::vector<PointerEvent>& PointerEvents();
  // The serial of the newest event ever fed (0 before the first).
  static uint64_t LastEventSerial();
};

}  // namespace ws
