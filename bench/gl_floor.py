#!/usr/bin/env python3
"""What a window costs in memory before any game is in it, through the same SDL and GL
driver as the game, at the given size. Prints the process's peak resident memory in KB.
  python3 bench/gl_floor.py MODE WIDTH HEIGHT FRAMES
MODE: "none"  - the libraries loaded, no window (Python's own share of the figures below)
      "clear" - a GL 3.3 core window that clears and presents
      "shade" - the same, drawing one triangle with a one-line shader every frame (the
                driver's shader compiler and its code generator come in with the first draw)"""
import ctypes
import sys

from gl_window import GL_COLOR_BUFFER_BIT, gl, open_window, sdl

mode = sys.argv[1]
width, height, frames = (int(a) for a in sys.argv[2:5])


def peak_kb():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


if mode == "none":
    print(peak_kb())
    sys.exit(0)

GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_TRIANGLES = 0x8B31, 0x8B30, 0x0004
window = open_window(b"floor", width, height)


def proc(name, restype, *argtypes):
    return ctypes.CFUNCTYPE(restype, *argtypes)(sdl.SDL_GL_GetProcAddress(name))


if mode == "shade":
    u, i, p = ctypes.c_uint, ctypes.c_int, ctypes.c_void_p
    create_shader = proc(b"glCreateShader", u, u)
    shader_source = proc(b"glShaderSource", None, u, i, ctypes.POINTER(ctypes.c_char_p), p)
    compile_shader = proc(b"glCompileShader", None, u)
    create_program = proc(b"glCreateProgram", u)
    attach = proc(b"glAttachShader", None, u, u)
    link = proc(b"glLinkProgram", None, u)
    use = proc(b"glUseProgram", None, u)
    gen_vaos = proc(b"glGenVertexArrays", None, i, ctypes.POINTER(u))
    bind_vao = proc(b"glBindVertexArray", None, u)
    draw_arrays = proc(b"glDrawArrays", None, u, i, i)
    sources = {
        GL_VERTEX_SHADER: b"#version 330 core\nvoid main() { vec2 p = vec2(gl_VertexID % 2, "
                          b"gl_VertexID / 2) * 2.0 - 1.0; gl_Position = vec4(p, 0.0, 1.0); }\n",
        GL_FRAGMENT_SHADER: b"#version 330 core\nout vec4 o;\nvoid main() { o = vec4(0.5, 0.6, "
                            b"0.7, 1.0); }\n",
    }
    program = create_program()
    for stage, text in sources.items():
        shader = create_shader(stage)
        shader_source(shader, 1, ctypes.byref(ctypes.c_char_p(text)), None)
        compile_shader(shader)
        attach(program, shader)
    link(program)
    vao = u(0)
    gen_vaos(1, ctypes.byref(vao))
for _ in range(frames):
    gl.glClearColor(0.5, 0.6, 0.7, 1.0)
    gl.glClear(GL_COLOR_BUFFER_BIT)
    if mode == "shade":
        use(program)
        bind_vao(vao)
        draw_arrays(GL_TRIANGLES, 0, 3)
    sdl.SDL_GL_SwapWindow(window)
print(peak_kb())
