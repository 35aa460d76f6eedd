#pragma once
// The game's window: SDL with a GL 3.3 core context, portrait by default,
// resizable and high-DPI aware (the drawable may have more pixels than the
// window has points; pointer events come in window points).
#include <memory>
#include <string>

struct SDL_Window;

namespace ws {

struct WindowOptions {
  int width = 540;  // window points: a phone's portrait screen, halved
  int height = 960;
  std::string title = "Whistlestop";
  bool vsync = true;
};

class Window {
 public:
  // Opens the window and makes its GL context current, with GL loaded; nullptr and a
  // reason when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Size(int* width, int* height) const;          // points (pointer events)
  void DrawableSize(int* width, int* height) const;  // pixels (rendering)
  void Swap();
  SDL_Window* sdl() const { return window_; }
  unsigned id() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace ws
