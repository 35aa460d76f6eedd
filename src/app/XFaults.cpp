#ifdef WS_HAVE_WINDOW
#include "app/XFaults.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/services/Log.h"

namespace x_faults {

namespace {
constexpr const char* kXlib = "libX11.so.6";  // already loaded by SDL's X11 video driver
constexpr const char* kX11Driver = "x11";

// Xlib's handler types, declared here so the game does not link Xlib itself (SDL loads it).
using ErrorHandler = int (*)(void* display, void* event);
using IoErrorHandler = int (*)(void* display);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

std::atomic<bool> g_window_lost{false};
std::function<void()> g_save_and_quit;

int OnError(void*, void*) {
  if (!g_window_lost.exchange(true)) ws::Log::Info("window: X request failed (the window is gone); saving and quitting");
  return 0;
}

[[noreturn]] int OnIoError(void*) {
  ws::Log::Info("window: the X connection is gone; saving and quitting");
  if (std::function<void()> save = std::move(g_save_and_quit)) save();
  // Xlib cannot go on without its connection, and exit()'s clean-up would talk to it again.
  std::_Exit(0);
}
}  // namespace

void Install(std::function<void()> save_and_quit) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, kX11Driver) != 0) return;
  void* xlib = dlopen(kXlib, RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  auto set_error = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  auto set_io_error = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (!set_error || !set_io_error) {
    dlclose(xlib);
    return;
  }
  // The library stays loaded (SDL's reference and this one) while our handlers are in it.
  g_save_and_quit = std::move(save_and_quit);
  set_error(&OnError);
  set_io_error(&OnIoError);
}

void Disarm() { g_save_and_quit = nullptr; }

bool WindowLost() { return g_window_lost.load(); }

}  // namespace x_faults
#endif  // WS_HAVE_WINDOW
