/*
 * Expands the function table twice, into null global pointers and then into one lookup per row.
 */
#include "platform/render/Gl.h"

namespace ws::gl {

#define WS_GL_DEFINE(type, name) type name = nullptr;
WS_GL_FUNCTIONS(WS_GL_DEFINE)
#undef WS_GL_DEFINE

bool Load(void* (*lookup)(const char* name), std::string* missing) {
// A failure returns at once, so rows before the missing one are already set and later ones stay
// untouched.
#define WS_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(lookup("gl" #name));            \
  if (!name) {                                                  \
    if (missing) *missing = "gl" #name;                         \
    return false;                                               \
  }
  WS_GL_FUNCTIONS(WS_GL_LOAD)
#undef WS_GL_LOAD
  return true;
}

}  // namespace ws::gl
