/*
 * One macro table lists the GL functions, and the rest is made by expanding it with different row
 * macros. Here it becomes extern declarations; Gl.cpp expands it again into the pointers
 * themselves and into the lookups in Load. The pointers are globals shared by all code that
 * includes this header, and they start out null, so Load has to return true before anything is
 * called through them. Since `lookup` is passed in as a plain function pointer, this code does not
 * depend on the windowing library itself.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded at run time through
// SDL_GL_GetProcAddress (no GL library is linked). Call them as gl::Clear(...).
#include <GL/glcorearb.h>

#include <string>

// Each row pairs a pointer type from glcorearb.h with the function's name without its "gl" prefix,
// which Load puts back: X(PFNGLCLEARPROC, Clear) gives the pointer gl::Clear and the lookup string
// "glClear". Adding a row is enough to declare, define and load a function. The type must belong
// to the name, because Load casts the address with reinterpret_cast and a mismatched pair would
// still compile. Every row is required, since one failed lookup makes Load return false. Rows are
// looked up from top to bottom, so the first missing one is the name reported. Every line but the
// last needs its trailing backslash.
#define WS_GL_FUNCTIONS(X)                                                          \
  X(PFNGLGETSTRINGPROC, GetString)                                                  \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                              \
  X(PFNGLGETERRORPROC, GetError)                                                    \
  X(PFNGLVIEWPORTPROC, Viewport)                                                    \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                \
  X(PFNGLCLEARPROC, Clear)                                                          \
  X(PFNGLENABLEPROC, Enable)                                                        \
  X(PFNGLDISABLEPROC, Disable)                                                      \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                                  \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                  \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)                          \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                  \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                  \
  X(PFNGLCOLORMASKPROC, ColorMask)                                                  \
  X(PFNGLCULLFACEPROC, CullFace)                                                    \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                  \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                          \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                                \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                      \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                          \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                              \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                              \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                      \
  X(PFNGLCREATESHADERPROC, CreateShader)                                            \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                            \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                          \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                    \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                            \
  X(PFNGLDETACHSHADERPROC, DetachShader)                                            \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                            \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                  \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                          \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                  \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                  \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                                  \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                  \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                  \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                              \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                          \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                      \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                         \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                        \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                    \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                    \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                              \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)        \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                      \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                              \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                            \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)

namespace ws::gl {

// The row for Clear turns into `extern PFNGLCLEARPROC Clear;`. The extern makes it a declaration
// only, so many source files can include this header while Gl.cpp holds the single definition;
// without it each of them would define the same global and the link would fail on duplicates. The
// semicolon sits inside the row macro because the table puts nothing between its rows.
#define WS_GL_DECLARE(type, name) extern type name;
// Expanded inside ws::gl, so short names such as Enable, Clear and Viewport stay out of the global
// namespace and callers write gl::Clear. The row macro is dropped right after use, but
// WS_GL_FUNCTIONS has to stay defined, as Gl.cpp expands it twice more after including this
// header. Macros ignore namespaces, which is why the table carries the WS_GL_ prefix.
WS_GL_FUNCTIONS(WS_GL_DECLARE)
#undef WS_GL_DECLARE

// Fills every pointer above from `lookup` ("glClear" -> address). Returns false
// and names the first missing function when the driver lacks one.
bool Load(void* (*lookup)(const char* name), std::string* missing);

}  // namespace ws::gl
