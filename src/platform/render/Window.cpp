/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps its size, buffer swap and
 * teardown. Open works in a fixed order, since each step needs the one before: video subsystem,
 * context attributes, window, context, then the GL function pointers. A failure after the Window
 * object exists returns null with a reason, and the destructor undoes whatever had been made by
 * then. The code is compiled only where WS_HAVE_WINDOW is defined.
 */
#ifdef WS_HAVE_WINDOW
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/render/Gl.h"
#include "platform/services/Log.h"

namespace ws {

namespace {
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kWindowDepthBits = 16;  // two values are all it holds

// Adapts SDL's lookup to the callback gl::Load takes; Open passes it on only once a context is
// current.
void* Lookup(const char* name) { return SDL_GL_GetProcAddress(name); }
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    // No Window exists yet, so the destructor does not run and the failed start is not matched by
    // a quit.
    return nullptr;
  }
  // SDL reads these attributes while creating the window and the context, so setting them
  // afterwards would have no effect on either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D passes draw off screen with their own depth; the window's small one holds the
  // edge smoothing's mark of which pixels lie on an edge (see Renderer::Impl::Present).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kWindowDepthBits);
  // Created only after the video subsystem has started, so the quit in the destructor always has a
  // start to match. The constructor is private, which rules out std::make_unique.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    // The message was copied above before the half-built Window is destroyed, so SDL calls made
    // during cleanup cannot replace it.
    return nullptr;
  }
  // SDL also makes the new context current, which gl::Load and the GetString calls below depend
  // on.
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  std::string missing;
  if (!gl::Load(&Lookup, &missing)) {
    *error = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  // An interval of -1 asks for adaptive sync, where a late frame is shown at once instead of
  // waiting for the next refresh. Drivers without it return an error, and plain sync is used.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // GetString can return null, and building a std::string from null is undefined, hence the
  // question marks below.
  const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  Log::Info(std::string("Render: ") + (renderer ? renderer : "?") + ", OpenGL " +
            (version ? version : "?"));
  return w;
}

// The context goes before the window it was made for, and the subsystem last. The null checks
// serve the early returns in Open.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int* width, int* height) const { SDL_GetWindowSize(window_, width, height); }
void Window::DrawableSize(int* width, int* height) const {
  SDL_GL_GetDrawableSize(window_, width, height);
}
void Window::Swap() { SDL_GL_SwapWindow(window_); }
// SDL events carry this same id, which lets a caller tell whether an event belongs to this window.
unsigned Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace ws
#endif  // WS_HAVE_WINDOW
