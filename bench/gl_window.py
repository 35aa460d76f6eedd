"""The benchmarks' bare GL window: a GL 3.3 core context through the same SDL and driver as
the game, swap interval 0. Importing it loads the libraries; open_window() makes the window.
Shared by clear_present.py and gl_floor.py."""
import ctypes
import sys

sdl = ctypes.CDLL("libSDL2-2.0.so.0")
gl = ctypes.CDLL("libGL.so.1")
SDL_INIT_VIDEO = 0x20
SDL_WINDOW_OPENGL = 0x2
GL_CONTEXT_MAJOR, GL_CONTEXT_MINOR, GL_CONTEXT_PROFILE = 17, 18, 21
GL_COLOR_BUFFER_BIT = 0x4000
sdl.SDL_CreateWindow.restype = ctypes.c_void_p
sdl.SDL_CreateWindow.argtypes = [ctypes.c_char_p] + [ctypes.c_int] * 4 + [ctypes.c_uint32]
sdl.SDL_GL_CreateContext.restype = ctypes.c_void_p
sdl.SDL_GL_CreateContext.argtypes = [ctypes.c_void_p]
sdl.SDL_GL_SwapWindow.argtypes = [ctypes.c_void_p]
sdl.SDL_GL_GetProcAddress.restype = ctypes.c_void_p
sdl.SDL_GL_GetProcAddress.argtypes = [ctypes.c_char_p]
gl.glClearColor.argtypes = [ctypes.c_float] * 4


def open_window(title, width, height):
    """The window (its GL context current), or the process exits saying why."""
    if sdl.SDL_Init(SDL_INIT_VIDEO) != 0:
        sys.exit("no video")
    sdl.SDL_GL_SetAttribute(GL_CONTEXT_MAJOR, 3)
    sdl.SDL_GL_SetAttribute(GL_CONTEXT_MINOR, 3)
    sdl.SDL_GL_SetAttribute(GL_CONTEXT_PROFILE, 1)  # core
    window = sdl.SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL)
    context = sdl.SDL_GL_CreateContext(window)
    if not window or not context:
        sys.exit("no GL window")
    sdl.SDL_GL_SetSwapInterval(0)
    return window


def clear_and_present(window):
    gl.glClearColor(0.5, 0.6, 0.7, 1.0)
    gl.glClear(GL_COLOR_BUFFER_BIT)
    sdl.SDL_GL_SwapWindow(window)
