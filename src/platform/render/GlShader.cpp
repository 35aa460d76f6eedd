/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. Build compiles
 * both stages, links them and keeps only the program, which the destructor deletes. The Set
 * overloads go through Location, which asks the driver once per name and then answers from a map.
 * They write to whichever program is current, so Use has to come before Set.
 */
#include "platform/render/GlShader.h"

#include <glm/gtc/type_ptr.hpp>

namespace ws {

namespace {
// Returns 0 on failure, with the shader object already deleted; `error` is written without a null
// check, so it must point to a string.
GLuint Compile(GLenum stage, const char* source, const char* name, std::string* error) {
  GLuint shader = gl::CreateShader(stage);
  gl::ShaderSource(shader, 1, &source, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  // The log is cut to fit the buffer, terminator included.
  gl::GetShaderInfoLog(shader, sizeof(log), nullptr, log);
  *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
           " shader does not compile: " + log;
  gl::DeleteShader(shader);
  return 0;
}
}  // namespace

std::string GlShader::WithDefine(const char* source, const char* name) {
  std::string text(source);
  // GLSL wants #version ahead of everything but comments and blank space, so the define goes in
  // after the first line break: "#version 330\nvoid..." becomes "#version 330\n#define
  // X\nvoid...".
  const size_t line_end = text.find('\n');
  text.insert(line_end == std::string::npos ? text.size() : line_end + 1,
              std::string("#define ") + name + "\n");
  return text;
}

GlShader::~GlShader() {
  if (program_) gl::DeleteProgram(program_);
}

bool GlShader::Build(const char* name, const char* vertex_source, const char* fragment_source,
                     std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, name, error);
  if (!fs) {
    // The vertex shader already compiled and nothing else holds it, so it is released here.
    gl::DeleteShader(vs);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  gl::LinkProgram(program_);
  // Detached, the shaders go with their delete: attached, the driver would keep their
  // compiled forms (up to a megabyte a program) as long as the program lives.
  gl::DetachShader(program_, vs);
  gl::DetachShader(program_, fs);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[2048] = {};
  gl::GetProgramInfoLog(program_, sizeof(log), nullptr, log);
  *error = std::string(name) + " shader does not link: " + log;
  gl::DeleteProgram(program_);
  // Zero keeps the destructor from deleting the program a second time.
  program_ = 0;
  return false;
}

void GlShader::Use() const { gl::UseProgram(program_); }

GLint GlShader::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = gl::GetUniformLocation(program_, uniform);
  // A name the program lacks is stored as -1, which glUniform calls silently ignore.
  locations_.emplace(uniform, loc);
  return loc;
}

void GlShader::Set(const char* uniform, int v) { gl::Uniform1i(Location(uniform), v); }
void GlShader::Set(const char* uniform, float v) { gl::Uniform1f(Location(uniform), v); }
void GlShader::Set(const char* uniform, const Vec2& v) { gl::Uniform2f(Location(uniform), v.x, v.y); }
void GlShader::Set(const char* uniform, const Vec3& v) {
  gl::Uniform3f(Location(uniform), v.x, v.y, v.z);
}
void GlShader::Set(const char* uniform, const Vec4& v) {
  gl::Uniform4f(Location(uniform), v.x, v.y, v.z, v.w);
}
void GlShader::Set(const char* uniform, const Mat4& m) {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace ws
