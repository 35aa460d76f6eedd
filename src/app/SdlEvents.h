#pragma once
// SDL's events as the game hears them: mouse and touch (SDL turns touches into
// the mouse) as pointer 0 in window points, WASD / arrows / space / escape as
// keys (a controller's start button as escape: the pause), a game controller's
// left stick as the stick, the window's size, and
// the app's pause (minimised or unfocused) and quit.
#ifdef WS_HAVE_WINDOW
#include <SDL.h>

#include <vector>

namespace ws {
class GameSession;
class Window;
}  // namespace ws

class SdlEvents {
 public:
  // `follow_focus`: losing the focus pauses the game (a player's run; scripted runs with
  // --frames keep going whatever window has the focus, so they always finish).
  SdlEvents(ws::Window& window, ws::GameSession& session, bool follow_focus);
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // Feeds every pending event; `wait_ms` > 0 sleeps until one arrives (while paused).
  void Pump(int wait_ms = 0);
  bool quit() const { return quit_; }
  bool paused() const { return minimised_ || !focused_; }
  // Whether a person pressed the mouse, a key or pushed a stick since the last call.
  bool TakeTouched() {
    bool t = touched_;
    touched_ = false;
    return t;
  }
  // The first connected controller (for rumble), or nullptr.
  SDL_GameController* controller() const;

 private:
  void Handle(const SDL_Event& e);
  void HandleWindow(const SDL_WindowEvent& e);
  void HandleKey(const SDL_KeyboardEvent& e);
  void HandleStick();
  void UpdatePause(bool was_paused);
  void PublishScreenSize();

  ws::Window& window_;
  ws::GameSession& session_;
  std::vector<SDL_GameController*> controllers_;
  bool follow_focus_;
  bool quit_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool touched_ = false;
};
#endif  // WS_HAVE_WINDOW
