#!/usr/bin/env python3
"""The floor under any frame: a GL 3.3 core window of the given size that only clears
and presents, through the same SDL and driver as the game. Prints ms a frame.
  python3 bench/clear_present.py WIDTH HEIGHT FRAMES"""
import ctypes
import sys
import time

width, height, frames = (int(a) for a in sys.argv[1:4])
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
gl.glClearColor.argtypes = [ctypes.c_float] * 4
if sdl.SDL_Init(SDL_INIT_VIDEO) != 0:
    sys.exit("no video")
sdl.SDL_GL_SetAttribute(GL_CONTEXT_MAJOR, 3)
sdl.SDL_GL_SetAttribute(GL_CONTEXT_MINOR, 3)
sdl.SDL_GL_SetAttribute(GL_CONTEXT_PROFILE, 1)  # core
window = sdl.SDL_CreateWindow(b"clear", 0, 0, width, height, SDL_WINDOW_OPENGL)
context = sdl.SDL_GL_CreateContext(window)
if not window or not context:
    sys.exit("no GL window")
sdl.SDL_GL_SetSwapInterval(0)
for i in range(frames + 30):  # the first frames warm the driver up
    if i == 30:
        start = time.perf_counter()
    gl.glClearColor(0.5, 0.6, 0.7, 1.0)
    gl.glClear(GL_COLOR_BUFFER_BIT)
    sdl.SDL_GL_SwapWindow(window)
print("%.3f" % ((time.perf_counter() - start) * 1000.0 / frames))
