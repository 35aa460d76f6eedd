/*
 * Turns SDL's event queue into calls on ws::Input and into a few flags the main loop reads. Pump
 * drains the queue through Handle, which passes window and keyboard events to their own handlers,
 * and then polls the stick, which is read as a state and not from events. Window events change the
 * two flags behind paused(), and UpdatePause tells the session when their combined answer flips.
 */
#ifdef WS_HAVE_WINDOW
#include "app/SdlEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "scene/GameSession.h"

namespace {
constexpr float kStickRange = 32767.f;   // SDL's axis values
constexpr float kStickDeadZone = 0.15f;  // worn sticks drift below this
constexpr float kTakeOverPush = 0.3f;  // a stick pushed this far takes over from the bot

bool KeyOf(SDL_Scancode code, ws::Key* key) {
  switch (code) {
    case SDL_SCANCODE_W: *key = ws::Key::kW; return true;
    case SDL_SCANCODE_A: *key = ws::Key::kA; return true;
    case SDL_SCANCODE_S: *key = ws::Key::kS; return true;
    case SDL_SCANCODE_D: *key = ws::Key::kD; return true;
    case SDL_SCANCODE_UP: *key = ws::Key::kUp; return true;
    case SDL_SCANCODE_DOWN: *key = ws::Key::kDown; return true;
    case SDL_SCANCODE_LEFT: *key = ws::Key::kLeft; return true;
    case SDL_SCANCODE_RIGHT: *key = ws::Key::kRight; return true;
    case SDL_SCANCODE_SPACE: *key = ws::Key::kSpace; return true;
    case SDL_SCANCODE_ESCAPE: *key = ws::Key::kEscape; return true;
    case SDL_SCANCODE_F1: *key = ws::Key::kDebugA; return true;  // only with --debug-keys
    case SDL_SCANCODE_L: *key = ws::Key::kL; return true;        // only with --debug-keys
    case SDL_SCANCODE_F2: *key = ws::Key::kDebugB; return true;  // only with --debug-keys
    case SDL_SCANCODE_F: *key = ws::Key::kF; return true;        // only with --debug-keys
    case SDL_SCANCODE_F3: *key = ws::Key::kDebugC; return true;  // only with --debug-keys
    default: return false;
  }
}

// Gives a stick axis as -1..1 with the dead zone cut out. What remains is stretched, so the value
// grows from 0 at the zone's edge instead of jumping to 0.15: a raw 0.575 becomes (0.575 - 0.15) /
// 0.85 = 0.5, and a full push still gives 1.
float Axis(SDL_GameController* c, SDL_GameControllerAxis axis) {
  float v = float(SDL_GameControllerGetAxis(c, axis)) / kStickRange;
  // SDL's lowest axis value is -32768, which would come out just below -1.
  v = std::clamp(v, -1.f, 1.f);
  if (std::fabs(v) < kStickDeadZone) return 0.f;
  return (v - std::copysign(kStickDeadZone, v)) / (1.f - kStickDeadZone);
}
}  // namespace

SdlEvents::SdlEvents(ws::Window& window, ws::GameSession& session, bool follow_focus)
    : window_(window), session_(session), follow_focus_(follow_focus) {
  // SDL reports controllers that are already plugged in as added events too, so the first Pump
  // opens them and no search is needed here.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Size events come only on a change, so the starting size is published here.
  PublishScreenSize();
}

SdlEvents::~SdlEvents() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlEvents::controller() const {
  return controllers_.empty() ? nullptr : controllers_.front();
}

void SdlEvents::PublishScreenSize() {
  int w = 0, h = 0;
  window_.Size(&w, &h);
  ws::Input::SetScreenSize(ws::Vec2(float(w), float(h)));
}

void SdlEvents::Pump(int wait_ms) {
  SDL_Event e;
  // The wait takes its event off the queue, so it has to be handled here; the loop below then
  // empties the rest without sleeping. On a timeout there is no event to handle.
  if (wait_ms > 0 && SDL_WaitEventTimeout(&e, wait_ms)) Handle(e);
  while (SDL_PollEvent(&e)) Handle(e);
  HandleStick();
}

void SdlEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT: HandleWindow(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        touched_ = true;
        ws::Input::PointerDown(ws::Vec2(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        ws::Input::PointerUp(ws::Vec2(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      ws::Input::PointerMove(ws::Vec2(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A controller's start button pauses as Escape does.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) touched_ = true;
        ws::Input::SetKey(ws::Key::kEscape, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is an instance id, while in the added event it is a device index. A
      // controller that was never opened gives null, which is not in the list.
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      auto it = std::find(controllers_.begin(), controllers_.end(), gone);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
      }
      // Without a controller HandleStick returns early, so the last push would stay in force if it
      // were not cleared here.
      if (controllers_.empty()) ws::Input::SetStick(ws::Vec2(0.f));
      break;
    }
    default: break;
  }
}

void SdlEvents::HandleWindow(const SDL_WindowEvent& e) {
  if (e.windowID != window_.id()) return;
  // Taken before the switch changes the flags, so UpdatePause can compare the two states.
  bool was_paused = paused();
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: PublishScreenSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    // Without follow_focus this leaves focused_ true, so only minimising can pause.
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = !follow_focus_; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
  UpdatePause(was_paused);
}

void SdlEvents::UpdatePause(bool was_paused) {
  // Minimising and then losing the focus pauses once, and play resumes only when both are undone.
  if (paused() == was_paused) return;
  session_.Pause(paused());
  if (paused()) {
    // Let go of everything held, so nothing stays pressed while the app is away.
    for (int k = 0; k < int(ws::Key::kCount); ++k) ws::Input::SetKey(ws::Key(k), false);
    if (ws::Input::PointerHeld()) ws::Input::PointerUp(ws::Input::PointerPosition());
  }
}

void SdlEvents::HandleKey(const SDL_KeyboardEvent& e) {
  // Auto-repeat is dropped before touched_ is set, so holding a key down counts as one press; a
  // key that KeyOf does not map still counts.
  if (e.repeat) return;
  if (e.type == SDL_KEYDOWN) touched_ = true;
  ws::Key key;
  if (KeyOf(e.keysym.scancode, &key)) ws::Input::SetKey(key, e.type == SDL_KEYDOWN);
}

void SdlEvents::HandleStick() {
  SDL_GameController* c = controller();
  if (!c) return;
  // SDL's y runs down; the game's up.
  const ws::Vec2 stick(Axis(c, SDL_CONTROLLER_AXIS_LEFTX), -Axis(c, SDL_CONTROLLER_AXIS_LEFTY));
  // The length is measured after the dead zone is cut out, so a push along one axis has to pass
  // about 0.405 raw: (0.405 - 0.15) / 0.85 = 0.3.
  if (glm::length(stick) > kTakeOverPush) touched_ = true;
  ws::Input::SetStick(stick);
}
#endif  // WS_HAVE_WINDOW
