#pragma once
// A linked GL program with cached uniform lookups.
#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/render/Gl.h"

namespace ws {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; on failure `error` holds the driver's log with the program's name.
  bool Build(const char* name, const char* vertex_source, const char* fragment_source,
             std::string* error);
  // `source` with `#define name` after its #version line.
  static std::string WithDefine(const char* source, const char* name);
  void Use() const;
  void Set(const char* uniform, int v);
  void Set(const char* uniform, float v);
  void Set(const char* uniform, const Vec2& v);
  void Set(const char* uniform, const Vec3& v);
  void Set(const char* uniform, const Vec4& v);
  void Set(const char* uniform, const Mat4& m);

 private:
  GLint Location(const char* uniform);
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace ws
