/*
 * Puts a mesh into static vertex and index buffers, plus a third buffer that is refilled with
 * instance data on each draw. Build records the whole layout in one vertex array, so Draw only
 * binds that, streams the instances and issues a single call. Build must run first, and the shader
 * has to be in use by then.
 */
#include "platform/render/GpuMesh.h"

#include <cstdint>

#include "platform/render/DrawList.h"

namespace ws {

namespace {
constexpr GLuint kFirstInstanceAttribute = 3;  // after position, normal, uv
// Assumes MeshInstance is made up of whole Vec4s; one of 80 bytes would take five attributes,
// locations 3 to 7.
constexpr GLuint kInstanceVec4s = sizeof(MeshInstance) / sizeof(Vec4);

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

void StreamBuffer(GLenum target, GLuint buffer, const void* data, size_t bytes) {
  gl::BindBuffer(target, buffer);
  // Orphan the old storage so the driver never waits for last frame's draw.
  gl::BufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

GpuMesh::~GpuMesh() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  GLuint buffers[3] = {vertices_, indices_, instances_};
  // Build creates the three buffers together, so one nonzero name stands for all.
  if (vertices_) gl::DeleteBuffers(3, buffers);
}

void GpuMesh::Build(const MeshData& data) {
  two_sided_ = data.two_sided;
  index_count_ = static_cast<GLsizei>(data.indices.size());
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vertices_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
  gl::GenBuffers(1, &indices_);
  // The index buffer binding is stored in the bound vertex array, so Draw need not bind it again.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  gl::GenBuffers(1, &instances_);
  // Attribute pointers capture the array buffer bound at the time, so this bind must precede the
  // loop.
  gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
  for (GLuint i = 0; i < kInstanceVec4s; ++i) {
    GLuint loc = kFirstInstanceAttribute + i;
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            Offset(i * sizeof(Vec4)));
    // Divisor 1 steps the attribute once per instance instead of once per vertex.
    gl::VertexAttribDivisor(loc, 1);
  }
  gl::BindVertexArray(0);
}

int GpuMesh::Draw(const MeshInstance* instances, size_t count) {
  if (count == 0) return 0;
  gl::BindVertexArray(vao_);
  // Refilling keeps the buffer's name, so the pointers recorded in Build stay valid.
  StreamBuffer(GL_ARRAY_BUFFER, instances_, instances, count * sizeof(MeshInstance));
  gl::DrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  return 1;
}

}  // namespace ws
