/*
 * Turns the front end's pointer, key and stick calls into one shared state that the game reads
 * during the frame. Pointer calls update the list of held pointers and also queue numbered events,
 * so a reader can either poll the current state or walk what happened. EndFrame clears what
 * belongs to a single frame, while held pointers, held keys and the stick last until they are let
 * go or Reset runs. Values that are not finite never reach the state.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ws {

namespace {

// Events kept when nobody calls EndFrame (a loop that forgot it must not grow without end).
constexpr size_t kMaxQueuedPointerEvents = 256;
// The smallest window side we lay out on; a minimised window reports 0.
constexpr float kMinScreenSide = 1.f;

struct HeldPointer {
  int id = 0;
  Vec2 pixel{0.f};
};

struct InputState {
  std::vector<PointerEvent> events;
  std::vector<HeldPointer> held;  // in the order they went down
  Vec2 last_position{0.f};
  bool began_this_frame = false;
  std::array<bool, static_cast<size_t>(Key::kCount)> keys{};
  std::array<bool, static_cast<size_t>(Key::kCount)> pressed_this_frame{};
  Vec2 stick{0.f};
  Vec2 screen = kDefaultScreenSize;
  bool debug_keys = false;
  uint64_t last_serial = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

size_t KeyIndex(Key key) {
  return std::min(static_cast<size_t>(key), static_cast<size_t>(Key::kCount) - 1);
}

// The result points into the held list, so it is good only until a pointer is added or removed.
HeldPointer* FindHeld(int id) {
  for (HeldPointer& p : State().held)
    if (p.id == id) return &p;
  return nullptr;
}

void Push(PointerEvent::Kind kind, Vec2 pixel, int id) {
  InputState& s = State();
  // A full queue loses its oldest event; serials keep rising, so readers still take the rest in
  // order.
  if (s.events.size() >= kMaxQueuedPointerEvents) s.events.erase(s.events.begin());
  PointerEvent e;
  e.kind = kind;
  e.pixel = pixel;
  e.id = id;
  e.serial = ++s.last_serial;
  s.events.push_back(e);
  s.last_position = pixel;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Shortens a vector longer than 1 and leaves shorter ones alone, which also avoids dividing by
// zero.
Vec2 ClampLength(Vec2 v) {
  float len = glm::length(v);
  return len > 1.f ? v / len : v;
}

}  // namespace

void Input::PointerDown(Vec2 pixel, int id) {
  if (!Finite(pixel)) return;
  // A repeated down must not add a second entry for the id, because PointerUp removes only one.
  if (HeldPointer* p = FindHeld(id)) {
    p->pixel = pixel;
    Push(PointerEvent::Kind::kMove, pixel, id);
    return;
  }
  State().held.push_back({id, pixel});
  State().began_this_frame = true;
  Push(PointerEvent::Kind::kDown, pixel, id);
}

void Input::PointerMove(Vec2 pixel, int id) {
  if (!Finite(pixel)) return;
  HeldPointer* p = FindHeld(id);
  if (!p) {
    State().last_position = pixel;  // hover
    return;
  }
  p->pixel = pixel;
  Push(PointerEvent::Kind::kMove, pixel, id);
}

void Input::PointerUp(Vec2 pixel, int id) {
  if (!Finite(pixel)) return;
  auto& held = State().held;
  auto it = std::find_if(held.begin(), held.end(), [id](const HeldPointer& p) { return p.id == id; });
  if (it == held.end()) {
    State().last_position = pixel;
    return;
  }
  // Removed from the held list before the event is queued, so PointerHeld is already false when a
  // reader meets the kUp.
  held.erase(it);
  Push(PointerEvent::Kind::kUp, pixel, id);
}

void Input::SetKey(Key key, bool down) {
  if (key == Key::kCount) return;
  if (IsDebugKey(key) && !State().debug_keys) return;
  size_t i = KeyIndex(key);
  // Only the change from up to down counts as a press, so key repeat does not set it again. The
  // flag outlives a release in the same frame, so a quick tap is still seen by GetKeyDown.
  if (down && !State().keys[i]) State().pressed_this_frame[i] = true;
  State().keys[i] = down;
}

void Input::SetStick(Vec2 axes) {
  if (!Finite(axes)) axes = Vec2(0.f);
  // Each axis is limited first, then the length: (1, 1) becomes about (0.71, 0.71).
  State().stick = ClampLength(glm::clamp(axes, Vec2(-1.f), Vec2(1.f)));
}

void Input::SetScreenSize(Vec2 pixels) {
  if (!Finite(pixels)) return;
  State().screen = glm::max(pixels, Vec2(kMinScreenSide));
}

// Must run after the frame's readers, since it discards the events and press flags they look at.
void Input::EndFrame() {
  InputState& s = State();
  s.events.clear();
  s.began_this_frame = false;
  s.pressed_this_frame.fill(false);
}

// The event serial is kept too: readers skip serials up to the last one they took, so starting
// again from zero would hide new events from them.
void Input::Reset() {
  InputState& s = State();
  s.events.clear();
  s.held.clear();
  s.last_position = Vec2(0.f);
  s.began_this_frame = false;
  s.keys.fill(false);
  s.pressed_this_frame.fill(false);
  s.stick = Vec2(0.f);
}

bool Input::PointerHeld() { return !State().held.empty(); }
bool Input::PointerHeld(int id) { return FindHeld(id) != nullptr; }
bool Input::PointerBeganThisFrame() { return State().began_this_frame; }

Vec2 Input::PointerPosition() {
  const InputState& s = State();
  // The finger that went down last is the one the player is using now.
  return s.held.empty() ? s.last_position : s.held.back().pixel;
}

bool Input::GetKey(Key key) { return key != Key::kCount && State().keys[KeyIndex(key)]; }

// The kCount test comes first because KeyIndex would otherwise turn it into the last real key.
bool Input::GetKeyDown(Key key) {
  return key != Key::kCount && State().pressed_this_frame[KeyIndex(key)];
}

// Opposite keys cancel out: W and S together give y = 0.
Vec2 Input::KeyAxes() {
  auto held = [](Key a, Key b) { return GetKey(a) || GetKey(b); };
  float x = (held(Key::kD, Key::kRight) ? 1.f : 0.f) - (held(Key::kA, Key::kLeft) ? 1.f : 0.f);
  float y = (held(Key::kW, Key::kUp) ? 1.f : 0.f) - (held(Key::kS, Key::kDown) ? 1.f : 0.f);
  // Diagonals are no faster than straight lines.
  return ClampLength(Vec2(x, y));
}

Vec2 Input::StickAxes() { return State().stick; }
Vec2 Input::ScreenSize() { return State().screen; }

void Input::SetDebugKeys(bool on) {
  State().debug_keys = on;
  if (on) return;
  // Switching them off lets go of any debug key still held.
  for (size_t i = 0; i < State().keys.size(); ++i)
    if (IsDebugKey(static_cast<Key>(i))) State().keys[i] = State().pressed_this_frame[i] = false;
}

bool Input::DebugKeys() { return State().debug_keys; }
bool Input::IsDebugKey(Key key) {
  return key == Key::kDebugA || key == Key::kL || key == Key::kDebugB || key == Key::kF ||
         key == Key::kDebugC;
}

// This is the live queue, not a copy; EndFrame and Reset empty it.
const std::vector<PointerEvent>& Input::PointerEvents() { return State().events; }
uint64_t Input::LastEventSerial() { return State().last_serial; }

}  // namespace ws
